// A class that exists to exercise the boundary, built into a class library of its own.
#pragma once

#include <array>
#include <tuple>

#include "runtime/class_table.h"
#include "runtime/runtime.h"

// clang-format off
#define PROBE_TABLE(EXTERNAL, FUNCTION, OVERLOAD)                                                  \
  FUNCTION(19, constructor, void())                                                                \
  FUNCTION(20, destructor, void())                                                                 \
  EXTERNAL(21, sum, native("sum"), Double(Integer a, UInt b, Long c, ULong d, Double e, Char f))   \
  EXTERNAL(22, to_boolean, native("same"), Boolean(Long value))                                    \
  EXTERNAL(23, negate, native("negate"), Integer(Ref<Long> number, Ref<Boolean> truth))            \
  EXTERNAL(24, shout, native("shout"), Long(Ref<String> text, Long cut_at))                        \
  EXTERNAL(25, shout_copy, native("shout"), Long(String text, Long cut_at))                        \
  EXTERNAL(26, count_up, native("count_up"), void(Ref<outer> record))                              \
  EXTERNAL(27, no_entry, native("absent"), void())                                                 \
  EXTERNAL(28, no_library, (EntryPoint{"nowhere.dll", "sum"}), void())                             \
  FUNCTION(29, of_pass, String(String as_copy, ReadOnly<String> as_read, Ref<String> as_variable)) \
  FUNCTION(30, of_relay, Long(ObjectRef<probe> anv_other, Long al_index))                          \
  FUNCTION(31, of_element, Long(Long al_index))                                                    \
  FUNCTION(32, of_group, Long())                                                                   \
  FUNCTION(33, of_throw, void())
// clang-format on

namespace store {

// Has to agree with Inner in probe_native.cpp in order and width: a four-byte number, then one
// byte, padded to eight bytes in all.
struct inner {
  // The number 21 is visible in a Value: a reference to this structure has the type code 0x8000 +
  // 21.
  static constexpr NamedType type{"inner", 21, NamedType::structure};
  Long wide;
  Char narrow;
  // The tie holds references in the order of declaration, so code that walks it can write the
  // members as well as read them.
  auto fields() { return std::tie(wide, narrow); }
};

// Mirrors Outer in probe_native.cpp. In C the parts begin at bytes 0, 4, 12, 16 and 20, and the
// whole takes 24, so the one-byte members force padding before nested and before truth. A change
// to either structure needs the same change in the other.
struct outer {
  static constexpr NamedType type{"outer", 22, NamedType::structure};
  Char first;
  inner nested;
  std::array<Char, 3> letters;
  Boolean truth;
  UInt last;
  auto fields() { return std::tie(first, nested, letters, truth, last); }
};

// The name has the Windows form, but the library is looked for under the platform's: a failure for
// "nowhere.dll" names libnowhere.so.
constexpr EntryPoint native(std::string_view name) { return {"probenative.dll", name}; }

// One table drives both the slots declared here and the export in probe.cpp, so a signature is
// written once. Some tests pass slot numbers such as 22, 26, 29 and 31 directly, so renumbering
// the table means changing them too.
struct probe {
  // Being auto-instantiated, a plainly declared ObjectRef<probe> has its object at once; one set
  // to null has none.
  static constexpr NamedType type{"probe", 20, NamedType::auto_instantiated};
  // A start value other than zero shows that a new object has received its initial values.
  Long il_number = 7;
  auto fields() { return std::tie(il_number); }

  RT_DECLARE_SLOTS(probe, PROBE_TABLE)
};

// The events write their names here.
inline constexpr Global<String> gs_events("gs_events");

}  // namespace store
