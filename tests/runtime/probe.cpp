/*
 * Bodies of the probe's routines, each small enough to show one trait of a call: copied and
 * referenced arguments, a nested call, an array bound, the current group or an exception. The two
 * events report through gs_events, while the other routines answer by their result or their
 * failure. The table in probe.h supplies the signatures for the export at the end.
 */
#include "tests/runtime/probe.h"

#include <stdexcept>

#include "runtime/text_operations.h"

namespace store::probing {
namespace {

using Self = This<probe>;

// Stays silent until a test defines gs_events, since many tests create probes without it.
void note(const String& event) {
  if (gs_events.is_defined()) *gs_events = rt_concat(*gs_events, event, " ");
}

void constructor(Self /*self*/) { note("constructor"); }
void destructor(Self /*self*/) { note("destructor"); }

String of_pass(Self /*self*/, String as_copy, ReadOnly<String> as_read, Ref<String> as_variable) {
  as_copy = rt_concat(as_copy, "!");
  as_variable = "changed";
  return rt_concat(as_copy, as_read);
}

// The first call leaves 10 as the last result. If anv_other is null and that error is skipped,
// this 10 is what the caller gets.
Long of_relay(Self self, ObjectRef<probe> anv_other, Long al_index) {
  self.call(probe::of_element, {1});
  return anv_other.call(probe::of_element, {al_index});
}

// Valid indexes are 1 and 2; the tests use 0, 3 and null to provoke the other outcomes.
Long of_element(Self /*self*/, Long al_index) { return Array<Long>({10, 20}).get(al_index); }

Long of_group(Self /*self*/) { return Context::current().group; }

void of_throw(Self /*self*/) { throw std::length_error("too long"); }

}  // namespace

#define RT_CLASS_NUMBER 99
RT_EXPORT_CLASS(probe, PROBE_TABLE)

}  // namespace store::probing
