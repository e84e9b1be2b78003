/*
 * Checks what the service library tells a host about its classes. The first test calls the
 * exported registration entries directly and compares the raw function table with one rebuilt from
 * the exported routines. The second goes through a Shop's runtime and compares the prototypes and
 * signatures of chosen functions.
 */
#include "runtime/registration.h"

#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "runtime/shared_library.h"
#include "tests/support/shop.h"
#include "tests/support/values.h"

namespace store::testing {
namespace {

// Gives 21 to last_slot, followed by 0 and 1. For 29 that is nine slots and the two at the end, 11
// in all; last_slot must be at least 20.
std::vector<int> up_to(int last_slot) {
  std::vector<int> slots(static_cast<std::size_t>(last_slot - 20));
  std::iota(slots.begin(), slots.end(), 21);
  slots.insert(slots.end(), {0, 1});
  return slots;
}

TEST(Registration, EachRecordListsTheExportedRoutinesInOrder) {
  const SharedLibrary library(program_folder() / "libstoreservices.so");
  // The order of the slots matters, because the table is compared byte by byte. s_sys_oem has
  // none, so its table is just the leading zero bytes and its entry count is 0.
  const struct {
    std::string name, number;
    int kind;
    std::vector<int> slots;
  } cases[] = {
      {"nvo_dnum", "16", 0x8002, up_to(29)},
      {"nvo_mps", "15", 0x8002, up_to(40)},
      {"uo_file_time", "14", 0x8002, up_to(32)},
      {"nvo_qv", "2", 0x8002, {28, 48, 49, 52, 53, 54, 58, 60, 68, 69, 70,
                               71, 72, 76, 77, 78, 79, 91, 0,  1,  19}},
      {"s_sys_oem", "", 0x8001, {}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto entry = library.entry<RegistrationEntry>("getVtableInfo_" + row.name);
    RegistrationContext first{.offered_group = 500, .word = 7};
    // Offers another group than the first call did. Registering again must still report the group
    // from the first time.
    RegistrationContext second{.offered_group = 501, .word = 7};
    const RegistrationRecord* record = nullptr;
    ASSERT_NE(entry(&first, 7, &record), 0);
    ASSERT_NE(entry(&second, 7, &record), 0);
    EXPECT_EQ(second.registered_group, first.registered_group);

    // Built as bytes because an entry is a two-byte number followed directly by an address; a C++
    // struct would put padding between them. After six zero bytes each entry takes ten bytes with
    // 64-bit addresses, so the 11 slots of nvo_dnum make 116.
    std::string table(6, '\0');
    for (const int slot : row.slots) {
      const auto number = static_cast<std::uint16_t>(slot);
      // The name joins class number, kind and slot: slot 21 of nvo_dnum is _fn_16_32770_21, where
      // 32770 is 0x8002.
      const auto* const routine =
          library.entry<void*>("_fn_" + row.number + "_32770_" + std::to_string(slot));
      table.append(reinterpret_cast<const char*>(&number), sizeof number);
      table.append(reinterpret_cast<const char*>(&routine), sizeof routine);
    }
    // Compares as many bytes as were expected and would not notice further entries; the entry
    // count in the summary covers those.
    EXPECT_EQ(std::memcmp(record->function_table, table.data(), table.size()), 0);
    const ClassSummary summary = *record->summary;
    EXPECT_THAT((std::vector<std::size_t>{summary.kind, summary.entry_count, summary.one,
                                          summary.entry_count_plus_one}),
                ElementsAre(row.kind, row.slots.size(), 1, row.slots.size() + 1));
  }
}

TEST(Registration, PrototypesAndArgumentNamesComeFromTheSignatures) {
  Shop shop;
  // The first letter of a prototype is the result and the rest are the arguments. R marks a
  // reference, X a readonly argument, [] an array, and C with a name and a dot a structure. So
  // LXSRL[] is a long result, a readonly string and a long array by reference. Argument names may
  // repeat, as in slot 48.
  const struct {
    std::string_view class_name;
    SlotNumber slot;
    std::string prototype, signature;
  } cases[] = {
      {"nvo_dnum", 21, "SU", "string of_binary(ulong aul_decimal)"},
      {"nvo_mps", 23, "LXSRL[]", "(readonly string as_origmess, ref long[] al_word)"},
      {"nvo_mps", 21, "INURSIRLI", "ref long lpwidecharstr, integer cchwidechar)"},
      {"nvo_mps", 34, "LXLXL", "(readonly long al_oldvalue, readonly long al_shiftbits)"},
      {"nvo_qv", 48, "IRSRS", "integer zrvk12(ref string as_source, ref string as_source)"},
      {"nvo_qv", 52, "SSHI", "string of_xsubs(string s, char c, integer n)"},
      {"uo_file_time", 21, "BRCfiletime.RCsystemtime.", "(ref filetime lpfiletime, ref systemtime"},
      {"uo_file_time", 25, "U", "ulong getlasterror()"},
      {"uo_file_time", 26, "LRSUURCsecurity_attributes.UUU", "createfilea"},
      {"uo_file_time", 31, "BSRWRWRW", "of_file_get_times"},
  };
  for (const auto& row : cases) {
    const auto& functions = shop.runtime.class_named(row.class_name).definition().functions;
    const auto found = std::ranges::find(functions, row.slot, &FunctionDefinition::slot);
    // Has to stop the test, since found is dereferenced next.
    ASSERT_NE(found, functions.end()) << row.signature;
    EXPECT_EQ((*found)->prototype(), row.prototype);
    EXPECT_THAT((*found)->signature(), HasSubstr(row.signature));
  }
}

}  // namespace
}  // namespace store::testing
