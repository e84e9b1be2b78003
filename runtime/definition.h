// Class definitions: what the runtime is told about a class and its functions.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "runtime/context.h"
#include "runtime/type_of.h"

namespace store {

inline constexpr SlotNumber create_slot = 0;
inline constexpr SlotNumber destroy_slot = 1;
inline constexpr SlotNumber triggerevent_slot = 12;
inline constexpr SlotNumber first_function_slot = 21;  // events lie below it

// The kinds of definition.
inline constexpr std::uint16_t structure_kind = 0x8001;
inline constexpr std::uint16_t class_kind = 0x8002;

// How a signature says that an argument is not simply passed by value.
template <class T>
using ReadOnly = const T&;
template <class T>
using Ref = T&;

enum class Passing { by_value, read_only, by_reference };

template <class P>
inline constexpr Passing passing_of =
    !std::is_reference_v<P>                       ? Passing::by_value
    : std::is_const_v<std::remove_reference_t<P>> ? Passing::read_only
                                                  : Passing::by_reference;

struct Parameter {
  const Type* type;
  Passing passing;
};

// Where a declared external function is found.
struct EntryPoint {
  std::string_view library;
  std::string_view name;
};

// An object function, an event or an external function declaration.
struct FunctionDefinition {
  SlotNumber slot;
  std::string_view name;
  const Type* result;  // null if there is none
  std::span<const Parameter> parameters;
  std::string_view spelling;  // the signature as its table row has it, with the argument names
  EntryPoint entry;           // empty unless the function is external

  bool is_external() const { return !entry.name.empty(); }
  bool is_object_function() const { return slot >= first_function_slot && !is_external(); }

  // A second reference argument that is spelt without a name shares the name before it.
  std::vector<std::string_view> parameter_names() const;
  // "LXSRL[]"
  std::string prototype() const;
  // "long of_converttowordarray(readonly string as_origmess, ref long[] al_word)"
  std::string signature() const;
  // The argument array for a call with these variables, one for each parameter.
  std::vector<Value> arguments_from(std::span<const Variable> variables) const;
  // Whether the arguments are those that the prototype asks for.
  bool accepts(std::span<const Value> arguments) const;
  // Fails the call, saying what the function takes.
  [[noreturn]] void refuse_arguments() const;
};

// A function of `Class` whose C++ signature is known, so that calls are checked at compile time.
template <class Class, class Signature>
struct Slot;

template <class Class, class Result, class... P>
struct Slot<Class, Result(P...)> : FunctionDefinition {
  constexpr Slot(SlotNumber number, std::string_view declared_name, std::string_view spelt,
                 EntryPoint found_at = {})
      : FunctionDefinition{number,           declared_name, result_type(),
                           typed_parameters, spelt,         found_at} {}

 private:
  static constexpr std::array<Parameter, sizeof...(P)> typed_parameters{
      Parameter{&type_of<std::remove_cvref_t<P>>(), passing_of<P>}...};

  static constexpr const Type* result_type() {
    if constexpr (std::is_void_v<Result>) {
      return nullptr;
    } else {
      return &type_of<Result>();
    }
  }
};

struct ClassDefinition {
  const Type* variables;  // gives the name, and the instance variables or fields as its members
  std::string_view base;
  std::vector<const FunctionDefinition*> functions;

  std::string_view name() const { return variables->name; }
};

}  // namespace store
