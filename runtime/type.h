// What the runtime knows of a type, and variables whose type is known only at run time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/error.h"
#include "runtime/nullable.h"

namespace store {

enum class TypeCode : std::uint16_t {
  none = 0,
  integer = 1,
  long_ = 2,
  double_ = 4,
  string = 6,
  boolean = 7,
  uint = 9,
  ulong = 10,
  date = 12,
  time = 13,
  datetime = 14,
  char_ = 18,
  enumerated = 0x4048,
  first_named = 0x8000,  // plus the number of a class or structure type
};

using Flags = std::uint16_t;

namespace flag {
inline constexpr Flags null = 0x0001;
inline constexpr Flags instance = 0x0004;  // a structure, or an object that its variable made
inline constexpr Flags by_reference = 0x0080;
inline constexpr Flags variable = 0x0100;
inline constexpr Flags array = 0x2000;
// Storage classes.
inline constexpr Flags narrow = 0x0400;
inline constexpr Flags handle = 0x0C00;
inline constexpr Flags wide = 0x1C00;
}  // namespace flag

// How a class or structure introduces itself, in a static member named `type`.
struct NamedType {
  enum Kind { structure, object, auto_instantiated };

  std::string_view name;
  std::uint16_t number;  // for the type code only: types are told apart by name
  Kind kind;
};

// An array has the name, code and letter of its elements.
struct TypeIdentity {
  std::string_view name;
  TypeCode code;
  Flags flags;
  char letter;             // in prototype texts
  std::size_t extent = 0;  // of an array with fixed bounds

  constexpr bool is_array() const { return (flags & flag::array) != 0; }
  constexpr bool is_simple() const { return !is_array() && code < TypeCode::first_named; }
  bool operator==(const TypeIdentity&) const = default;
};

class Value;
class Variable;

// type_of.h makes one for each C++ type that can cross the boundary.
struct Type : TypeIdentity {
  std::shared_ptr<void> (*make)();
  Value (*load)(const void* variable);
  void (*store)(void* variable, const Value& value);
  // The fields of a record or the elements of an array.
  std::vector<Variable> (*members)(void* variable);
  // Has an effect only on an array without fixed bounds.
  void (*resize)(void* variable, std::size_t count);
};

template <class T>
constexpr const Type& type_of();

// "long", or "long[]".
std::string describe(const TypeIdentity& type);

// Designates a variable of any type. Copies designate the same one.
class Variable {
 public:
  // A new variable with the type's initial value.
  explicit Variable(const Type& type) : type_(&type), storage_(type.make()) {}

  // A new variable with a copy of `value`.
  template <class T>
  static Variable holding(const T& value) {
    return {type_of<T>(), std::make_shared<T>(value)};
  }

  // Somebody else's variable, which must outlive this.
  template <class T>
  static Variable at(T& variable) {
    return {type_of<T>(), std::shared_ptr<void>(std::shared_ptr<void>(), &variable)};
  }

  const Type& type() const { return *type_; }

  // Each shared library has its own copy of a Type, so equal types may differ in address.
  bool is(const TypeIdentity& type) const { return type_ == &type || type == *type_; }

  // Fails if the variable is of another type.
  template <class T>
  T& as() const {
    if (!is(type_of<T>())) refuse(describe(type_of<T>()));
    return *static_cast<T*>(storage_.get());
  }

  Value load() const;
  // Fails if the value is of another type.
  void store(const Value& value) const { type_->store(storage_.get(), value); }
  std::vector<Variable> members() const { return type_->members(storage_.get()); }
  void resize(std::size_t count) const { type_->resize(storage_.get(), count); }

  // Hands `visitor` the variable as what it is: a Long&, a String& and so on. Fails for arrays,
  // structures and objects.
  template <class Visitor>
  decltype(auto) visit(Visitor visitor) const {
    switch (type_->is_array() ? TypeCode::none : type_->code) {
      case TypeCode::integer: return visitor(unchecked<Integer>());
      case TypeCode::uint: return visitor(unchecked<UInt>());
      case TypeCode::long_: return visitor(unchecked<Long>());
      case TypeCode::ulong: return visitor(unchecked<ULong>());
      case TypeCode::double_: return visitor(unchecked<Double>());
      case TypeCode::boolean: return visitor(unchecked<Boolean>());
      case TypeCode::char_: return visitor(unchecked<Char>());
      case TypeCode::string: return visitor(unchecked<String>());
      case TypeCode::date: return visitor(unchecked<Date>());
      case TypeCode::time: return visitor(unchecked<Time>());
      case TypeCode::datetime: return visitor(unchecked<DateTime>());
      default: refuse("a simple type");
    }
  }

 private:
  Variable(const Type& type, std::shared_ptr<void> storage)
      : type_(&type), storage_(std::move(storage)) {}

  template <class T>
  T& unchecked() const {
    return *static_cast<T*>(storage_.get());
  }
  [[noreturn]] void refuse(const std::string& expected) const;

  const Type* type_;
  std::shared_ptr<void> storage_;
};

}  // namespace store
