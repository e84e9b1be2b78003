// How a class library hands its classes to the runtime.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/context.h"
#include "runtime/definition.h"

namespace store {

// A function table is six zero bytes, then these entries: slots 21 upward, 0, 1, the events.
inline constexpr std::size_t function_table_lead = 6;

struct [[gnu::packed]] TableEntry {
  SlotNumber slot;
  Routine routine;
};

struct [[gnu::packed]] ClassSummary {
  std::uint16_t kind;
  std::uint32_t entry_count;
  std::uint32_t one;
  std::uint32_t entry_count_plus_one;
  const ClassDefinition* definition;
};

struct RegistrationRecord {
  const std::byte* function_table;
  const ClassSummary* summary;

  std::vector<TableEntry> entries() const;
};

// The runtime's side of one call of a registration entry.
struct RegistrationContext {
  GroupNumber offered_group;
  std::uint32_t word;
  bool is_open = false;
  GroupNumber registered_group = no_group;
};

// The form of every getVtableInfo_ export. Answers non-zero once the class is registered.
using RegistrationEntry = int (*)(RegistrationContext* context, std::uint32_t word,
                                  const RegistrationRecord** record);

void rt_open_registration(RegistrationContext& context);
GroupNumber rt_group_number(const RegistrationContext& context);
void rt_register_class(RegistrationContext& context, GroupNumber group, const std::uint32_t* word);
int rt_close_registration(RegistrationContext& context);

// The library's side: owns the registration record of one class or structure.
class ClassExport {
 public:
  ClassExport(std::uint16_t kind, ClassDefinition definition,
              const std::vector<TableEntry>& entries);
  ClassExport(const ClassExport&) = delete;
  ClassExport& operator=(const ClassExport&) = delete;

  // The work of the registration entry. The first call fixes `group`.
  int hand_over(GroupNumber& group, RegistrationContext& context, std::uint32_t word,
                const RegistrationRecord*& record) const;

 private:
  ClassDefinition definition_;
  std::vector<std::byte> table_;
  ClassSummary summary_;
  RegistrationRecord record_;
};

}  // namespace store
