// Classes and objects at run time, and the slot call.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "runtime/context.h"
#include "runtime/definition.h"
#include "runtime/scoped.h"

namespace store {

// A registered class: its definition and its function table.
class Class {
 public:
  // Starts with the slots of `base` that are inherited: all but create and destroy.
  Class(const ClassDefinition& definition, const Class* base, GroupNumber group);

  const ClassDefinition& definition() const { return *definition_; }
  const Class* base() const { return base_; }
  GroupNumber group() const { return group_; }

  // Null if the slot is empty.
  Routine routine(SlotNumber slot) const { return slot < table_.size() ? table_[slot] : nullptr; }
  // From now on every call of the slot runs `replacement`. Returns the one that it replaces.
  Routine set_routine(SlotNumber slot, Routine replacement);

 private:
  const ClassDefinition* definition_;
  const Class* base_;
  GroupNumber group_;
  std::vector<Routine> table_;
};

class Object {
 public:
  Object(const Class& of_class, const Type& variables) : class_(of_class), variables_(variables) {}

  const Class& of_class() const { return class_; }
  const Variable& variables() const { return variables_; }

 private:
  const Class& class_;
  Variable variables_;
};

// The base of every class. A reference of this type can hold any object.
struct nonvisualobject {
  static constexpr NamedType type{"nonvisualobject", 0, NamedType::object};
  static auto fields() { return std::tie(); }
};

// The tag by which the trace line names a call site: a hash of the file's name, then the line.
class CallSite {
 public:
  constexpr CallSite(const char* file = __builtin_FILE(), std::uint32_t line = __builtin_LINE())
      : file_(file), line_(line) {}
  std::uint32_t tag() const;

 private:
  const char* file_;
  std::uint32_t line_;
};

namespace detail {

int fail_empty_slot(const Object& object, SlotNumber slot);
Failure take_pending_error();
// Writes the trace line for a slot call that answered `answer`, and throws its pending error.
[[noreturn]] void fail_call(int answer, CallSite site);
// A new object of a registered class, its create routine run.
std::shared_ptr<Object> create_object(std::string_view class_name);
Variable& scratch_variable(const Type& type);

}  // namespace detail

// Runs the routine in a slot of the object's class. A negative answer means that it failed;
// otherwise its result is the context's.
[[gnu::always_inline]] inline int rt_call_slot(Object& object, SlotNumber slot,
                                               std::span<Value> arguments) {
  const Routine routine = object.of_class().routine(slot);
  if (routine == nullptr) return detail::fail_empty_slot(object, slot);
  Context& context = Context::current();
  const Scoped self(context.self, &object);
  const Scoped passed(context.arguments, arguments);
  return routine(&context, slot) != 0 ? 0 : -1;
}

// Runs the routine that the object's class has for the event, if any. Answers like rt_call_slot.
int rt_trigger_event(Object& object, const String& name);

// A slot call for a caller that learns the prototype at run time. Throws its Failure.
Value call_slot(Object& object, SlotNumber slot, std::span<Value> arguments, CallSite site = {});

// The argument array of a call, written as a list in braces.
template <class... P>
class Arguments {
  template <class T>
  static constexpr bool is_reference = passing_of<T> == Passing::by_reference;

 public:
  Arguments(std::conditional_t<is_reference<P>, P, const std::remove_cvref_t<P>&>... arguments)
      : values_{pass<P>(arguments)...} {}

  std::span<Value> values() { return values_; }

 private:
  template <class T>
  static Value pass(auto& argument) {
    if constexpr (is_reference<T>) {
      return Value::reference_to(Variable::at(argument));
    } else {
      return Value(argument);
    }
  }

  std::array<Value, sizeof...(P)> values_;
};

// What can be done through a reference to an object of class C. `Reference` supplies `object()`.
template <class C, class Reference>
class ObjectAccess {
 public:
  // A slot call: `bits.call(nvo_dnum::of_bitwiseand, {x, y})`. If the callee fails, so does the
  // caller.
  template <class Result, class... P>
  Result call(const Slot<C, Result(P...)>& slot,
              std::type_identity_t<Arguments<P...>>&& arguments = {}, CallSite site = {}) const {
    if (target() == nullptr) [[unlikely]]
      return skipped_call<Result>();
    const int answer = rt_call_slot(*target(), slot.slot, arguments.values());
    if (answer < 0) [[unlikely]]
      detail::fail_call(answer, site);
    if constexpr (!std::is_void_v<Result>) return Context::current().result.get<Result>();
  }

  // The instance variables.
  C* operator->() const {
    if (target() == nullptr) [[unlikely]]
      return missing_record<C>();
    return &target()->variables().template as<C>();
  }

 private:
  Object* target() const { return static_cast<const Reference&>(*this).object(); }

  // A routine that survives the null reference reads the latest slot call's result, or null.
  template <class Result>
  [[gnu::noinline]] static Result skipped_call() {
    raise_error(RuntimeError::null_object_reference);
    if constexpr (!std::is_void_v<Result>) {
      const Value& last = Context::current().result;
      return last.holds(type_of<Result>()) ? last.get<Result>() : Result(null);
    }
  }
};

// The object whose routine is running.
template <class C>
class This : public ObjectAccess<C, This<C>> {
 public:
  explicit This(Object* object) : object_(object) {}
  Object* object() const { return object_; }

 private:
  Object* object_;
};

// A variable that refers to an object. It may be null, or hold no object yet; using either raises
// the null object reference error. An object is destroyed with the last reference to it.
template <class C>
class ObjectRef : public ObjectAccess<C, ObjectRef<C>> {
 public:
  // A variable of an auto-instantiated class gets its own object at once.
  ObjectRef() {
    if constexpr (C::type.kind == NamedType::auto_instantiated) *this = create();
  }
  ObjectRef(Null) : is_null_(true) {}
  explicit ObjectRef(std::shared_ptr<Object> object) : object_(std::move(object)) {}

  // A new object of the registered class.
  static ObjectRef create() { return ObjectRef(detail::create_object(C::type.name)); }

  bool is_null() const { return is_null_; }
  Object* object() const { return object_.get(); }

 private:
  std::shared_ptr<Object> object_;
  bool is_null_ = false;
};

template <Record R>
[[gnu::noinline]] R* missing_record() {
  raise_error(RuntimeError::null_object_reference);
  R& record = detail::scratch_variable(type_of<R>()).template as<R>();
  const auto blank = []<class Field>(Field& field) {
    if constexpr (std::is_assignable_v<Field&, Null>) {
      field = null;
    } else {
      field = {};
    }
  };
  std::apply([&](auto&... field) { (blank(field), ...); }, record.fields());
  return &record;
}

}  // namespace store
