// The one place where C++ types become runtime types.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <vector>

#include "runtime/array.h"
#include "runtime/nullable.h"
#include "runtime/type.h"
#include "runtime/value.h"

namespace store {

template <class Class>
class ObjectRef;

namespace detail {

// An empty object that carries T, so that overload resolution can pick an identity without making
// a T.
template <class T>
using Tag = std::type_identity<T>;

// clang-format off
constexpr TypeIdentity identify(Tag<Integer>)  { return {"integer",  TypeCode::integer,  flag::narrow, 'I'}; }
// No letter stands for two simple types, and 'C' is left to classes and structures: char has 'H',
// and date has 'A' beside the 'D' of double.
constexpr TypeIdentity identify(Tag<UInt>)     { return {"uint",     TypeCode::uint,     flag::narrow, 'N'}; }
constexpr TypeIdentity identify(Tag<Long>)     { return {"long",     TypeCode::long_,    flag::wide,   'L'}; }
constexpr TypeIdentity identify(Tag<ULong>)    { return {"ulong",    TypeCode::ulong,    flag::wide,   'U'}; }
constexpr TypeIdentity identify(Tag<Double>)   { return {"double",   TypeCode::double_,  flag::handle, 'D'}; }
constexpr TypeIdentity identify(Tag<Boolean>)  { return {"boolean",  TypeCode::boolean,  flag::narrow, 'B'}; }
constexpr TypeIdentity identify(Tag<Char>)     { return {"char",     TypeCode::char_,    flag::narrow, 'H'}; }
constexpr TypeIdentity identify(Tag<String>)   { return {"string",   TypeCode::string,   flag::handle, 'S'}; }
constexpr TypeIdentity identify(Tag<Date>)     { return {"date",     TypeCode::date,     flag::handle, 'A'}; }
constexpr TypeIdentity identify(Tag<Time>)     { return {"time",     TypeCode::time,     flag::handle, 'T'}; }
constexpr TypeIdentity identify(Tag<DateTime>) { return {"datetime", TypeCode::datetime, flag::handle, 'W'}; }
// clang-format on

template <class Enum>
requires std::is_enum_v<Enum>
constexpr TypeIdentity identify(Tag<Nullable<Enum>>) {
  // All enumerations share this identity, so Value::holds does not tell one from another.
  return {"enumerated", TypeCode::enumerated, flag::narrow, 'E'};
}

constexpr TypeIdentity identify(const NamedType& type, Flags flags) {
  // Number 5 gives 0x8005. A number above 0x7FFF would wrap around to a code below first_named,
  // which is_simple() takes for a simple type.
  const auto code = static_cast<TypeCode>(static_cast<int>(TypeCode::first_named) + type.number);
  return {type.name, code, flags, 'C'};
}

// A structure, or the instance variables inside an object.
template <Record R>
constexpr TypeIdentity identify(Tag<R>) {
  return identify(R::type, flag::instance);
}

template <class Class>
constexpr TypeIdentity identify(Tag<ObjectRef<Class>>) {
  const bool makes_its_object = Class::type.kind == NamedType::auto_instantiated;
  // Gives 0x0C04 for a class that makes its object and 0x0C00 for others. Value::holds compares
  // these flags exactly, apart from the null flag.
  return identify(Class::type, makes_its_object ? flag::handle | flag::instance : flag::handle);
}

template <class Element>
constexpr TypeIdentity identify(Tag<Array<Element>>) {
  // Long gives "long" and 'L' with flags 0x1C00 | 0x2000 = 0x3C00; the array flag alone keeps an
  // array's identity apart from its element's.
  TypeIdentity type = identify(Tag<Element>());
  type.flags |= flag::array;
  return type;
}

// An array of fixed bounds, as a field of a structure.
template <class Element, std::size_t Count>
constexpr TypeIdentity identify(Tag<std::array<Element, Count>>) {
  TypeIdentity type = identify(Tag<Array<Element>>());
  // The extent takes part in the comparison of identities, so arrays of 3 and of 4 elements are
  // different types, and both differ from an unbounded one, whose extent is 0.
  type.extent = Count;
  return type;
}

// The result designates the parts of `variable` itself, not copies: storing through a member
// changes the original, which must outlive the result.
template <class T>
std::vector<Variable> members_of(T& variable) {
  std::vector<Variable> members;
  // `auto&` does not bind to temporaries, so fields() has to yield references to the fields.
  const auto add = [&](auto&... member) { (members.push_back(Variable::at(member)), ...); };
  if constexpr (Record<T>) {
    std::apply(add, variable.fields());
  } else if constexpr (requires { variable.elements(); }) {
    for (auto& element : variable.elements()) add(element);
  } else if constexpr (requires { variable.begin(); }) {
    for (auto& element : variable) add(element);
  }
  // Empty for a type that passes none of the three tests above.
  return members;
}

// One constant object per T, whose address gives Variable::is its quick test. The functions stand
// in the order of Type's members: make, load, store, members, resize. In store, get<T>() throws on
// a value of another type before the assignment, so the variable keeps its content.
template <class T>
inline constexpr Type type{
    identify(Tag<T>()),
    []() -> std::shared_ptr<void> { return std::make_shared<T>(); },
    [](const void* variable) { return Value(*static_cast<const T*>(variable)); },
    [](void* variable, const Value& value) { *static_cast<T*>(variable) = value.get<T>(); },
    [](void* variable) { return members_of(*static_cast<T*>(variable)); },
    []([[maybe_unused]] void* variable, [[maybe_unused]] std::size_t count) {
      // A std::array has no elements(), so its body is empty and its size stays fixed.
      if constexpr (requires(T array) { array.elements(); }) {
        static_cast<T*>(variable)->elements().resize(count);
      }
    },
};

}  // namespace detail

// type.h merely declares this, so code that uses Variable::as or Value::get needs the definition
// here.
template <class T>
constexpr const Type& type_of() {
  return detail::type<T>;
}

}  // namespace store
