// Turns typed C++ functions into routines, and holds the routines that all classes share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <utility>

#include "runtime/context.h"
#include "runtime/definition.h"
#include "runtime/object.h"
#include "runtime/scoped.h"

namespace store {
namespace detail {

// Makes the exception being handled the pending error, empties the result slot and answers 0.
int fail_routine(Context& context) noexcept;

// FunctionDefinition::accepts for one argument, which the compiler folds into two comparisons.
template <class P>
bool fits(const Value& argument) {
  const Type& type = type_of<std::remove_cvref_t<P>>();
  return passing_of<P> == Passing::by_reference ? argument.refers_to(type) : argument.holds(type);
}

template <class P>
decltype(auto) receive(const Value& argument) {
  if constexpr (passing_of<P> == Passing::by_reference) {
    return argument.variable().as<std::remove_cvref_t<P>>();
  } else {
    return argument.get<std::remove_cvref_t<P>>();
  }
}

template <class C, class Result, class... P>
auto body_of(const Slot<C, Result(P...)>&) -> Result (*)(This<C>, P...);

}  // namespace detail

// The C++ function that does a slot's work: the slot's signature, with the object in front.
template <const auto& slot>
using Body = std::remove_pointer_t<decltype(detail::body_of(slot))>;

// The edge of every routine: runs `work` with the class's group current, and lets no exception out.
template <class Work>
int run_routine(Context& context, GroupNumber group, Work work) noexcept {
  const Scoped current(context.group, group);
  try {
    work();
    return 1;
  } catch (...) {
    return detail::fail_routine(context);
  }
}

// The routine of an object function or event.
template <auto body, class C, class Result, class... P>
int run_function(Context& context, GroupNumber group, const Slot<C, Result(P...)>& slot) noexcept {
  const auto call = [&]<std::size_t... I>(std::index_sequence<I...>)->Result {
    const std::span<const Value> arguments = context.arguments;
    if (arguments.size() != sizeof...(P) || !(detail::fits<P>(arguments[I]) && ...)) [[unlikely]] {
      slot.refuse_arguments();
    }
    return body(This<C>(context.self), detail::receive<P>(arguments[I])...);
  };
  return run_routine(context, group, [&] {
    if constexpr (std::is_void_v<Result>) {
      call(std::index_sequence_for<P...>());
      context.result = Value();
    } else {
      context.result.assign(call(std::index_sequence_for<P...>()));
    }
  });
}

// The routine of an external function declaration.
int run_external(Context& context, GroupNumber group, const FunctionDefinition& declaration,
                 std::uint32_t extra) noexcept;

// Slot 0: the base class's create routine, then the constructor event.
int run_create(Context& context, GroupNumber group, std::string_view base,
               CallSite site = {}) noexcept;
// Slot 1: the destructor event, then the base class's destroy routine.
int run_destroy(Context& context, GroupNumber group, std::string_view base,
                CallSite site = {}) noexcept;
// Slot 12, which every class inherits.
int run_triggerevent(Context* context, std::uint32_t extra) noexcept;

}  // namespace store
