/*
 * Holds the routines that classes share for creation, destruction, external calls and triggering
 * an event by name. Most of the work runs inside run_routine, which catches what is thrown and
 * lets fail_routine store it as the context's pending error. A failure in a nested routine is
 * thrown again here, so it travels outward one routine at a time.
 */
#include "runtime/routine.h"

#include <exception>

#include "runtime/external.h"
#include "runtime/runtime.h"

namespace store {
namespace {

void trigger(Context& context, const String& event, CallSite site) {
  if (context.self == nullptr) return raise_error(RuntimeError::null_object_reference);
  const int answer = rt_trigger_event(*context.self, event);
  if (answer < 0) detail::fail_call(answer, site);
}

// Calls the base class's routine directly instead of through the object's own class, which would
// start the derived routine again. The context still holds the same object. Arguments are emptied
// for the call and restored afterwards, and a base without a routine in this slot is skipped.
void run_ancestor(Context& context, std::string_view base, SlotNumber slot) {
  const Routine routine = Runtime::current().class_named(base).routine(slot);
  const Scoped no_arguments(context.arguments, {});
  if (routine != nullptr && routine(&context, slot) == 0) throw detail::take_pending_error();
}

// Only slots below first_function_slot count as events, so a function of the same name is not
// called. A name that matches nothing does nothing.
void run_event(This<nonvisualobject> self, String as_event) {
  if (self.object() == nullptr) return raise_error(RuntimeError::null_object_reference);
  for (const FunctionDefinition* event : self.object()->of_class().definition().functions) {
    if (event->slot < first_function_slot && event->name == (*as_event).bytes()) {
      call_slot(*self.object(), event->slot, {});
    }
  }
}

}  // namespace

// Must be called from inside a catch block, because the bare throw needs a current exception and
// ends the process without one. A Failure is stored whole; other standard exceptions keep only
// their message.
int detail::fail_routine(Context& context) noexcept {
  context.result = Value();
  try {
    throw;
  } catch (const Failure& failure) {
    context.pending_error = failure;
  } catch (const std::exception& error) {
    context.pending_error.emplace(error.what());
  } catch (...) {
    context.pending_error.emplace("an unknown exception");
  }
  return 0;
}

int run_external(Context& context, GroupNumber group, const FunctionDefinition& declaration,
                 std::uint32_t extra) noexcept {
  return rt_call_external(group, class_kind, declaration.entry.name, context.arguments, extra,
                          declaration);
}

int run_create(Context& context, GroupNumber group, std::string_view base, CallSite site) noexcept {
  return run_routine(context, group, [&] {
    // The ancestor goes first, so the constructor event finds the base part already set up.
    // run_destroy mirrors this order.
    run_ancestor(context, base, create_slot);
    trigger(context, "constructor", site);
    context.result = Value();
  });
}

int run_destroy(Context& context, GroupNumber group, std::string_view base,
                CallSite site) noexcept {
  return run_routine(context, group, [&] {
    trigger(context, "destructor", site);
    run_ancestor(context, base, destroy_slot);
    // Clears whatever the event or the ancestor left in the result slot.
    context.result = Value();
  });
}

int run_triggerevent(Context* context, std::uint32_t /*extra*/) noexcept {
  static constexpr Slot<nonvisualobject, void(String)> triggerevent{
      triggerevent_slot, "triggerevent", "void(String as_event)"};
  // Passes on the group that is already current, since this routine is registered on the root
  // class, which has no group of its own.
  return run_function<run_event>(*context, context->group, triggerevent);
}

}  // namespace store
