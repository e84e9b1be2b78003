// Calls of declared external functions.
//
// "name.dll" is the file libname.so beside the program. Numbers and chars are passed at their own
// width, a boolean as 4 bytes, and null as 0. A text is the address of its bytes and a closing 0,
// and a null text a null address. Structures are passed by reference, in the C layout.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "runtime/context.h"
#include "runtime/definition.h"
#include "runtime/object.h"

namespace store {

// Calls `entry_point` as `declaration` describes it, puts its result into the result slot and
// brings back what it wrote through references. Answers 1, or 0 with an error pending.
int rt_call_external(GroupNumber group, std::uint16_t kind, std::string_view entry_point,
                     std::span<Value> arguments, std::uint32_t extra,
                     const FunctionDefinition& declaration) noexcept;

// For a declaration that no function table lists.
inline constexpr SlotNumber no_slot = 0xFFFF;

// An external call from within a routine that does not go through the function table.
template <class C, class Result, class... P>
Result call_external(const Slot<C, Result(P...)>& declaration,
                     std::type_identity_t<Arguments<P...>>&& arguments) {
  Context& context = Context::current();
  if (rt_call_external(context.group, class_kind, declaration.entry.name, arguments.values(),
                       declaration.slot, declaration) == 0) {
    throw detail::take_pending_error();
  }
  return context.result.get<Result>();
}

}  // namespace store
