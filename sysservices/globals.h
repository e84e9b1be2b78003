// The globals that the application defines before it calls nvo_qv.
#pragma once

#include <tuple>

#include "runtime/array.h"
#include "runtime/object.h"
#include "runtime/runtime.h"
#include "runtime/sql.h"

namespace store {

// The application's settings.
struct n_global {
  static constexpr NamedType type{"n_global", 4, NamedType::object};

  String regkey;           // the registry key of the store model's values
  Boolean is_distributed;  // the installation belongs to a chain
  Boolean is_network;
  Boolean remoteaccess;
  Boolean is_branch;
  Boolean system_init;  // false: record the store model on the server instead of checking it
  String g_branch_no;
  String is_distributed_model;  // a branch's trade type
  String apptitle;              // the title of every message box
  String appid;                 // the program name of the application's connections

  auto fields() {
    return std::tie(regkey, is_distributed, is_network, remoteaccess, is_branch, system_init,
                    g_branch_no, is_distributed_model, apptitle, appid);
  }
};

// The OEM details.
struct s_sys_oem {
  static constexpr NamedType type{"s_sys_oem", 5, NamedType::structure};

  String company, address, tel, name, pic1, pic2, pic3;
  Integer flag;
  String version, pic4, pic5, ico, homepage;

  auto fields() {
    return std::tie(company, address, tel, name, pic1, pic2, pic3, flag, version, pic4, pic5, ico,
                    homepage);
  }
};

struct n_message {
  static constexpr NamedType type{"message", 6, NamedType::object};

  Long result;
  auto fields() { return std::tie(result); }
};

inline constexpr Global<Transaction> sqlca("sqlca");
inline constexpr Global<ObjectRef<n_global>> gvar("gvar");
inline constexpr Global<Array<s_sys_oem>> gs_oem("gs_oem");
inline constexpr Global<ObjectRef<n_message>> message("message");
// The nvo_qv object. The application knows its class only through the library's exports.
inline constexpr Global<ObjectRef<nonvisualobject>> gqv("gqv");

}  // namespace store
