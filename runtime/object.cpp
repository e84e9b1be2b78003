#include "runtime/object.h"

#include <array>
#include <charconv>
#include <string>
#include <utility>

namespace store {

Class::Class(const ClassDefinition& definition, const Class* base, GroupNumber group)
    : definition_(&definition), base_(base), group_(group) {
  if (base != nullptr) table_ = base->table_;
  set_routine(create_slot, nullptr);
  set_routine(destroy_slot, nullptr);
}

Routine Class::set_routine(SlotNumber slot, Routine replacement) {
  if (slot >= table_.size()) table_.resize(slot + std::size_t{1});
  return std::exchange(table_[slot], replacement);
}

std::uint32_t CallSite::tag() const {
  // Without the folders, so that the tag does not depend on where the library was built.
  const std::string_view path = file_;
  std::uint32_t hash = 0;
  for (const char letter : path.substr(path.rfind('/') + 1)) {
    hash = hash * 31 + static_cast<unsigned char>(letter);
  }
  return hash << 16 | (line_ & 0xFFFF);
}

int detail::fail_empty_slot(const Object& object, SlotNumber slot) {
  Context& context = Context::current();
  context.result = Value();
  context.pending_error.emplace(std::string(object.variables().type().name) + " has no slot " +
                                std::to_string(slot));
  return -1;
}

Failure detail::take_pending_error() {
  return std::exchange(Context::current().pending_error, std::nullopt)
      .value_or(Failure("a routine failed without giving a reason"));
}

void detail::fail_call(int answer, CallSite site) {
  constexpr int trace_number = 31;
  Context& context = Context::current();
  context.result = Value();
  if (context.trace) {
    std::array<char, 8> tag{};
    char* const end = std::to_chars(tag.begin(), tag.end(), site.tag(), 16).ptr;
    const std::string text = "*** WE HAVE A PROBLEM HERE. Error = " + std::string(tag.data(), end);
    context.trace(trace_number, text + " ***", answer);
  }
  throw take_pending_error();
}

int rt_trigger_event(Object& object, const String& name) {
  return rt_call_slot(object, triggerevent_slot, Arguments<String>(name).values());
}

Value call_slot(Object& object, SlotNumber slot, std::span<Value> arguments, CallSite site) {
  const int answer = rt_call_slot(object, slot, arguments);
  if (answer < 0) detail::fail_call(answer, site);
  return std::exchange(Context::current().result, Value());
}

}  // namespace store
