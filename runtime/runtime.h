// The object runtime: it loads class libraries, makes objects and holds the application's globals.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "runtime/context.h"
#include "runtime/object.h"
#include "runtime/workstation.h"

namespace store {

// A process has one at a time, which must outlive its objects.
class Runtime {
 public:
  explicit Runtime(Workstation workstation);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // Fails if there is none.
  static Runtime& current();

  Context& context() { return context_; }
  const Workstation& workstation() const { return workstation_; }

  // Loads a class library and registers the named classes and structures through its exports.
  void load(const std::filesystem::path& library, std::span<const std::string_view> names);

  // Fails if the class is not registered.
  Class& class_named(std::string_view name);

  // Builds an object and runs its create routine. The last reference runs its destroy routine.
  std::shared_ptr<Object> create(std::string_view class_name);

  // An object of one of the application's own classes, which have fields and no functions.
  template <Record C>
  ObjectRef<C> create_plain() {
    return ObjectRef<C>(
        std::make_shared<Object>(class_named(nonvisualobject::type.name), type_of<C>()));
  }

  // Globals, by name. Global<T> is the typed way to them.
  void define_global(std::string_view name, const Variable& variable);
  const Variable* find_global(std::string_view name) const;

 private:
  friend Variable& detail::scratch_variable(const Type& type);

  Workstation workstation_;
  Context context_;
  std::map<std::string_view, Class> classes_;
  std::map<std::string, Variable, std::less<>> globals_;
  std::map<const Type*, Variable> scratch_;
};

// The name and type of a global variable of the application: `gvar->apptitle`.
template <class T>
class Global {
 public:
  explicit constexpr Global(std::string_view name) : name_(name) {}

  void define(const T& value) const {
    Runtime::current().define_global(name_, Variable::holding(value));
  }
  bool is_defined() const { return Runtime::current().find_global(name_) != nullptr; }

  // Both fail if the application has not defined it.
  T& operator*() const {
    const Variable* const variable = Runtime::current().find_global(name_);
    if (variable == nullptr) throw Failure("the global " + std::string(name_) + " is not defined");
    return variable->as<T>();
  }
  T& operator->() const { return **this; }

 private:
  std::string_view name_;
};

}  // namespace store
