/*
 * Carries both sides of registering a class. A ClassExport packs a definition and its routines
 * into flat records that point at one another, and the rt_ functions note on a RegistrationContext
 * whether the class was claimed. hand_over ties the two together in a fixed order: open, settle
 * the group, register, close. The receiver of the record turns its table back into rows with
 * entries().
 */
#include "runtime/registration.h"

#include <algorithm>
#include <utility>

namespace store {
namespace {

std::vector<std::byte> pack(std::vector<TableEntry> entries) {
  // Slots below the first function wrap round to the end.
  std::ranges::sort(entries, {}, [](const TableEntry& entry) {
    // With 21 as the first function slot, slot 21 sorts as 0 and 22 as 1, while slots 0 and 1 wrap
    // to the top of the range.
    return static_cast<SlotNumber>(entry.slot - first_function_slot);
  });
  const auto bytes = std::as_bytes(std::span(entries));
  std::vector<std::byte> table(function_table_lead + bytes.size());
  std::ranges::copy(bytes, table.begin() + function_table_lead);
  return table;
}

}  // namespace

std::vector<TableEntry> RegistrationRecord::entries() const {
  // The table does not hold its own length, so the count has to come from the summary.
  std::vector<TableEntry> unpacked(summary->entry_count);
  const auto bytes = std::as_writable_bytes(std::span(unpacked));
  std::copy_n(function_table + function_table_lead, bytes.size(), bytes.begin());
  return unpacked;
}

void rt_open_registration(RegistrationContext& context) { context.is_open = true; }

GroupNumber rt_group_number(const RegistrationContext& context) { return context.offered_group; }

// A closed context or a wrong word is passed over without an error. The caller notices only
// because registered_group stays unset and closing answers 0.
void rt_register_class(RegistrationContext& context, GroupNumber group, const std::uint32_t* word) {
  if (context.is_open && *word == context.word) context.registered_group = group;
}

int rt_close_registration(RegistrationContext& context) {
  context.is_open = false;
  return context.registered_group != no_group ? 1 : 0;
}

// The summary and the record point into the members before them, so the declaration order matters
// and a copy would point into its source.
ClassExport::ClassExport(std::uint16_t kind, ClassDefinition definition,
                         const std::vector<TableEntry>& entries)
    : definition_(std::move(definition)),
      table_(pack(entries)),
      summary_{.kind = kind,
               .entry_count = static_cast<std::uint32_t>(entries.size()),
               .one = 1,
               .entry_count_plus_one = static_cast<std::uint32_t>(entries.size() + 1),
               .definition = &definition_},
      record_{table_.data(), &summary_} {}

int ClassExport::hand_over(GroupNumber& group, RegistrationContext& context, std::uint32_t word,
                           const RegistrationRecord*& record) const {
  rt_open_registration(context);
  record = &record_;
  if (group == no_group) group = rt_group_number(context);
  rt_register_class(context, group, &word);
  return rt_close_registration(context);
}

}  // namespace store
