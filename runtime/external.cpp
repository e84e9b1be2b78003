#include "runtime/external.h"

#include <ffi.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/native_form.h"
#include "runtime/routine.h"
#include "runtime/shared_library.h"

namespace store {
namespace {

ffi_type* by_value(const Type& type) {
  switch (type.is_array() ? TypeCode::none : type.code) {
    case TypeCode::integer: return &ffi_type_sint16;
    case TypeCode::uint: return &ffi_type_uint16;
    case TypeCode::long_:
    case TypeCode::boolean: return &ffi_type_sint32;
    case TypeCode::ulong: return &ffi_type_uint32;
    case TypeCode::double_: return &ffi_type_double;
    case TypeCode::char_: return &ffi_type_schar;
    default:
      throw Failure("an external function cannot take or give " + describe(type) + " by value");
  }
}

SharedLibrary load(std::string_view declared) {
  const std::string stem = std::filesystem::path(declared).stem();
  return SharedLibrary(program_folder() / ("lib" + stem + ".so"));
}

// A declaration made ready for calling. It keeps its buffers from call to call, which is safe
// because external functions do not call back into the runtime.
class ExternalFunction {
 public:
  ExternalFunction(const FunctionDefinition& declaration, std::string_view entry_point)
      : declaration_(declaration),
        library_(load(declaration.entry.library)),
        entry_(library_.entry<void (*)()>(std::string(entry_point))),
        addresses_(declaration.parameters.size()) {
    for (const Parameter& parameter : declaration.parameters) {
      const bool by_address =
          parameter.passing == Passing::by_reference || *parameter.type == type_of<String>();
      types_.push_back(by_address ? &ffi_type_pointer : by_value(*parameter.type));
      arguments_.push_back({.copy = Variable(*parameter.type)});
    }
    if (declaration.result != nullptr) result_.emplace(*declaration.result);
    if (ffi_prep_cif(&interface_, FFI_DEFAULT_ABI, static_cast<unsigned>(types_.size()),
                     result_ ? by_value(result_->type()) : &ffi_type_void,
                     types_.data()) != FFI_OK) {
      throw Failure("cannot prepare a call of " + declaration.signature());
    }
  }

  Value call(std::span<const Value> values) {
    if (!declaration_.accepts(values)) declaration_.refuse_arguments();
    for (std::size_t i = 0; i < values.size(); ++i) {
      Argument& argument = arguments_[i];
      if (!values[i].is_reference()) argument.copy.store(values[i]);
      argument.native.copy_from(values[i].is_reference() ? values[i].variable() : argument.copy);
      argument.address = argument.native.address();
      addresses_[i] = types_[i] == &ffi_type_pointer ? &argument.address : argument.address;
    }
    Returned returned{};
    ffi_call(&interface_, entry_, &returned, addresses_.data());
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (values[i].is_reference()) arguments_[i].native.copy_to(values[i].variable());
    }
    return result_ ? to_value(returned) : Value();
  }

 private:
  struct Argument {
    Variable copy;  // of an argument that is passed by value
    NativeForm native{};
    void* address = nullptr;
  };

  // libffi widens a whole number to a register.
  union Returned {
    ffi_sarg whole;
    double fraction;
  };

  Value to_value(Returned returned) const {
    return result_->visit([&]<class Datum>(Nullable<Datum>&) {
      if constexpr (std::is_same_v<Datum, double>) return Value(Double(returned.fraction));
      if constexpr (std::is_integral_v<Datum>)
        return Value(Nullable(static_cast<Datum>(returned.whole)));
      return Value();
    });
  }

  const FunctionDefinition& declaration_;
  SharedLibrary library_;
  void (*entry_)();
  std::vector<ffi_type*> types_;
  ffi_cif interface_{};
  std::vector<Argument> arguments_;
  std::vector<void*> addresses_;
  std::optional<Variable> result_;
};

}  // namespace

int rt_call_external(GroupNumber group, std::uint16_t kind, std::string_view entry_point,
                     std::span<Value> arguments, std::uint32_t extra,
                     const FunctionDefinition& declaration) noexcept {
  // Declarations are constants of libraries that are never unloaded: their addresses stay unique.
  static std::map<const FunctionDefinition*, ExternalFunction> prepared;
  Context& context = Context::current();
  return run_routine(context, group, [&] {
    if (kind != class_kind) throw Failure("slot " + std::to_string(extra) + " belongs to no class");
    auto& function = prepared.try_emplace(&declaration, declaration, entry_point).first->second;
    context.result = function.call(arguments);
  });
}

}  // namespace store
