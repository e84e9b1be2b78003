/*
 * Passes each operation on to the clock, message box or registry of the current Workstation, and
 * does nothing where an operand it tests is null.
 */
#include "runtime/workstation.h"

#include "runtime/calendar.h"

namespace store {

Date rt_today() { return rt_date(workstation().clock.now()); }

void rt_messagebox(const String& title, const String& text) {
  if (!title.is_null() && !text.is_null()) workstation().message_box.show(*title, *text);
}

void rt_registryget(const String& key, const String& name, Nullable<RegistryKind> kind,
                    String& value) {
  if (key.is_null() || name.is_null() || kind.is_null()) return;
  // Assigns only a text that was found, so a caller can put a default in `value` beforehand.
  if (const auto found = workstation().registry.text(*key, *name)) value = *found;
}

}  // namespace store
