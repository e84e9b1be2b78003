/*
 * Keeps the single runtime of the process and the tables behind it: classes by name, globals by
 * name and one scratch variable per type. Loading a library runs its registration exports and
 * copies each record into a Class, which create() later uses to build objects. The free functions
 * reach all of this through the current runtime, so most of them fail when there is none.
 */
#include "runtime/runtime.h"

#include <cstdint>
#include <utility>

#include "runtime/registration.h"
#include "runtime/routine.h"
#include "runtime/shared_library.h"

namespace store {
namespace {

Runtime* running = nullptr;

// An object may go at any moment of another call, whose outcome it must not disturb. Nobody is
// left to tell if its destroy routine fails.
void destroy(Object* created) {
  // Takes ownership first, so the object is deleted whatever its routine answers. The two Scoped
  // values put the caller's result and pending error back before that deletion.
  const std::unique_ptr<Object> object(created);
  Context& context = Context::current();
  const Scoped result(context.result, Value());
  const Scoped error(context.pending_error, std::nullopt);
  rt_call_slot(*object, destroy_slot, {});
}

}  // namespace

Context* Context::installed = nullptr;

Runtime::Runtime(Workstation workstation) : workstation_(std::move(workstation)) {
  // A constructor that throws never has its destructor run, so the runtime already in place stays
  // current.
  if (running != nullptr) throw Failure("this process already has a runtime");
  // The class map is keyed by string_view and owns no characters, so names and definitions must
  // outlive their entries; hence the static.
  static const ClassDefinition root{&type_of<nonvisualobject>(), "", {}};
  Class& base = classes_.try_emplace(root.name(), root, nullptr, no_group).first->second;
  base.set_routine(triggerevent_slot, run_triggerevent);
  running = this;
  Context::installed = &context_;
}

Runtime::~Runtime() {
  // These may hold objects, whose destroy routines still need a runtime.
  std::exchange(globals_, {}).clear();
  // The exchange empties the member before its old contents are destroyed, so a destroy routine
  // that looks here meets a valid, empty map.
  std::exchange(scratch_, {}).clear();
  std::exchange(context_.result, Value());
  Context::installed = nullptr;
  running = nullptr;
}

Runtime& Runtime::current() {
  if (running == nullptr) throw Failure("this process has no runtime");
  return *running;
}

void Runtime::load(const std::filesystem::path& library, std::span<const std::string_view> names) {
  constexpr std::uint32_t attached = 1;
  // Counts across the whole process, so a later runtime does not hand out the same group numbers
  // again.
  static GroupNumber next_group = 0;

  // Closed again when load returns, yet the routines and definitions taken from it stay valid
  // because the library's code is never unloaded.
  const SharedLibrary loaded(library);
  if (loaded.entry<int (*)(void*, std::uint32_t, void*)>("DllMain")(loaded.handle(), attached,
                                                                    nullptr) == 0) {
    throw Failure(library.string() + " refused to be loaded");
  }
  const GroupNumber group = next_group++;
  for (const std::string_view name : names) {
    const auto entry = loaded.entry<RegistrationEntry>("getVtableInfo_" + std::string(name));
    // The word is the number of classes so far: 1 for the first class after the root, then 2. An
    // export has to pass it back to register.
    RegistrationContext registration{group, static_cast<std::uint32_t>(classes_.size())};
    const RegistrationRecord* record = nullptr;
    if (entry(&registration, registration.word, &record) == 0) {
      throw Failure("the registration of " + std::string(name) + " failed");
    }
    const ClassDefinition& definition = *record->summary->definition;
    // The base must be registered already, so `names` has to list a base before the classes
    // derived from it. Entries of a std::map do not move, so the pointer survives later
    // insertions.
    const Class* base =
        record->summary->kind == class_kind ? &class_named(definition.base) : nullptr;
    Class added(definition, base, registration.registered_group);
    for (const TableEntry& row : record->entries()) added.set_routine(row.slot, row.routine);
    // Inserted only once its table is filled, so a failure on the way leaves no half-built class
    // behind. A name that is already present is replaced.
    classes_.insert_or_assign(definition.name(), std::move(added));
  }
}

Class& Runtime::class_named(std::string_view name) {
  const auto found = classes_.find(name);
  if (found == classes_.end()) throw Failure("no class " + std::string(name) + " is registered");
  return found->second;
}

std::shared_ptr<Object> Runtime::create(std::string_view class_name) {
  const Class& of_class = class_named(class_name);
  auto object = std::make_unique<Object>(of_class, *of_class.definition().variables);
  // If the create routine fails, the unique_ptr deletes the object without running its destroy
  // routine. That routine is attached only on the next line, after creation has succeeded.
  call_slot(*object, create_slot, {});
  return {object.release(), destroy};
}

void Runtime::define_global(std::string_view name, const Variable& variable) {
  globals_.insert_or_assign(std::string(name), variable);
}

const Variable* Runtime::find_global(std::string_view name) const {
  const auto found = globals_.find(name);
  return found == globals_.end() ? nullptr : &found->second;
}

std::shared_ptr<Object> detail::create_object(std::string_view class_name) {
  return Runtime::current().create(class_name);
}

// Every request for a type gets the same variable, still holding its last value, so two uses at
// once would overwrite each other.
Variable& detail::scratch_variable(const Type& type) {
  return Runtime::current().scratch_.try_emplace(&type, type).first->second;
}

const Workstation& workstation() { return Runtime::current().workstation(); }

// Falls back instead of failing, so texts can be handled before a runtime exists.
CodePage active_code_page() {
  return running != nullptr ? running->workstation().code_page : CodePage::chinese;
}

}  // namespace store
