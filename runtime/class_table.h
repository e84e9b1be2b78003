// Writing a class. Its header lists the slots once, as a table of rows:
//
//   #define NVO_X_TABLE(EXTERNAL, FUNCTION, OVERLOAD)
//     EXTERNAL(21, closehandle, kernel32("CloseHandle"), Boolean(ULong hobject))
//     FUNCTION(22, of_twice, Long(ReadOnly<Long> al_value))
//     OVERLOAD(23, of_show_long, of_show, String(Long al_value))
//
// RT_DECLARE_SLOTS makes each row a constant of the class, which callers name in a slot call:
// `self.call(nvo_x::of_twice, {21})`. (An overload's row first gives the constant's name, then the
// function's.) RT_EXPORT_CLASS makes the same rows into the exported routines, the function table
// and the registration entry. It expects RT_CLASS_NUMBER to be defined, and for each function a
// body of its name: `Long of_twice(This<nvo_x> self, ReadOnly<Long> al_value)`.
//
// These are macros only because export names have to be spelt out for the linker.
#pragma once

#include <cstdint>
#include <string_view>

#include "runtime/definition.h"
#include "runtime/export.h"
#include "runtime/object.h"
#include "runtime/registration.h"
#include "runtime/routine.h"

namespace store {

constexpr EntryPoint kernel32(std::string_view name) { return {"kernel32.dll", name}; }

namespace detail {

// Fixed by the class's first registration.
template <class C>
inline GroupNumber group_of = no_group;

}  // namespace detail
}  // namespace store

// Inside the class.
#define RT_DECLARE_SLOTS(Class, TABLE) \
  using Owner = Class;                 \
  TABLE(RT_DECLARE_EXTERNAL, RT_DECLARE_FUNCTION, RT_DECLARE_OVERLOAD)

// For a class whose bodies are spread over several files: declares them all.
#define RT_DECLARE_BODIES(Class, TABLE) \
  using Self = This<Class>;             \
  using Declared = Class;               \
  TABLE(RT_NO_BODY, RT_FUNCTION_BODY, RT_OVERLOAD_BODY)

// Behind the bodies, in their namespace.
#define RT_EXPORT_CLASS(Class, TABLE)                                     \
  using Exported = Class;                                                 \
  TABLE(RT_EXPORT_EXTERNAL, RT_EXPORT_FUNCTION, RT_EXPORT_OVERLOAD)       \
  RT_ROUTINE(0, run_create(*context, group, nonvisualobject::type.name))  \
  RT_ROUTINE(1, run_destroy(*context, group, nonvisualobject::type.name)) \
  RT_REGISTRATION_ENTRY(                                                  \
      Class, class_kind,                                                  \
      {&type_of<Class>(),                                                 \
       nonvisualobject::type.name,                                        \
       {TABLE(RT_DEFINITION, RT_DEFINITION, RT_DEFINITION)}},             \
      {TABLE(RT_ENTRY, RT_ENTRY, RT_ENTRY) RT_ENTRY(0, create) RT_ENTRY(1, destroy)})

#define RT_EXPORT_STRUCTURE(Structure) \
  RT_REGISTRATION_ENTRY(Structure, structure_kind, {&type_of<Structure>(), "structure", {}}, {})

// What a row becomes in each of those.

#define RT_SPELLING(Signature) #Signature
#define RT_DECLARE_EXTERNAL(slot, name, entry, Signature) \
  static constexpr Slot<Owner, Signature> name{slot, #name, RT_SPELLING(Signature), entry};
#define RT_DECLARE_FUNCTION(slot, name, Signature) RT_DECLARE_OVERLOAD(slot, name, name, Signature)
#define RT_DECLARE_OVERLOAD(slot, constant, name, Signature) \
  static constexpr Slot<Owner, Signature> constant{slot, #name, RT_SPELLING(Signature)};

#define RT_NO_BODY(...)
#define RT_FUNCTION_BODY(slot, name, Signature) RT_OVERLOAD_BODY(slot, name, name, Signature)
#define RT_OVERLOAD_BODY(slot, constant, name, Signature) Body<Declared::constant> name;

#define RT_EXPORT_EXTERNAL(slot, name, entry, Signature) \
  RT_ROUTINE(slot, run_external(*context, group, Exported::name, extra))
#define RT_EXPORT_FUNCTION(slot, name, Signature) RT_EXPORT_OVERLOAD(slot, name, name, Signature)
#define RT_EXPORT_OVERLOAD(slot, constant, name, Signature)                                    \
  RT_ROUTINE(slot, run_function<static_cast<Body<Exported::constant>*>(name)>(*context, group, \
                                                                              Exported::constant))

#define RT_DEFINITION(slot, constant, ...) &Exported::constant,
#define RT_ENTRY(slot, ...) {slot, RT_ROUTINE_NAME(RT_CLASS_NUMBER, slot)},

// The exports themselves. 32770 is class_kind.

#define RT_ROUTINE_NAME(class_number, slot) RT_PASTE_ROUTINE_NAME(class_number, slot)
#define RT_PASTE_ROUTINE_NAME(class_number, slot) _fn_##class_number##_32770_##slot

#define RT_ROUTINE(slot, ...)                                             \
  RT_EXPORT int RT_ROUTINE_NAME(RT_CLASS_NUMBER, slot)(                   \
      Context * context, [[maybe_unused]] std::uint32_t extra) noexcept { \
    const GroupNumber group = detail::group_of<Exported>;                 \
    return __VA_ARGS__;                                                   \
  }

#define RT_REGISTRATION_ENTRY(Named, ...)                                               \
  RT_EXPORT int getVtableInfo_##Named(RegistrationContext* context, std::uint32_t word, \
                                      const RegistrationRecord** record) noexcept {     \
    static const ClassExport exported(__VA_ARGS__);                                     \
    return exported.hand_over(detail::group_of<Named>, *context, word, *record);        \
  }
