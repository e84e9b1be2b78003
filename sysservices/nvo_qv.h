// nvo_qv: system services against the database and the workstation.
#pragma once

#include <string_view>
#include <tuple>

#include "runtime/class_table.h"

// The gaps are part of the interface: callers know these numbers.
// clang-format off
#define NVO_QV_TABLE(EXTERNAL, FUNCTION, OVERLOAD)                                              \
  FUNCTION(19, constructor, Long())                                                             \
  EXTERNAL(28, setlocaltime, kernel32("SetLocalTime"), ULong(Ref<s_systemtime> lpsystemtime))   \
  EXTERNAL(48, zrvk12, cipher_library("ZRVK12"), NVO_QV_CIPHER)                                 \
  EXTERNAL(49, zrvk13, cipher_library("ZRVK13"), NVO_QV_CIPHER)                                 \
  FUNCTION(52, of_xsubs, String(String s, Char c, Integer n))                                   \
  FUNCTION(53, of_str_decrypt, String(String as_source))                                        \
  FUNCTION(54, of_str_encrypt, String(String as_source))                                        \
  FUNCTION(58, of_get_connect_count, Integer())                                                 \
  FUNCTION(60, of_get_serverdate, DateTime())                                                   \
  FUNCTION(68, of_new_decrypt, String(String as_source))                                        \
  FUNCTION(69, of_new_encrypt, String(String as_source))                                        \
  FUNCTION(70, of_time_sync, Boolean())                                                         \
  FUNCTION(71, of_settime, Boolean(DateTime adt_datetime))                                      \
  FUNCTION(72, of_get_connect_machine_count, Integer())                                         \
  FUNCTION(76, of_set_sysvar, Boolean(String ls_varcode, String ls_varvalue))                   \
  FUNCTION(77, of_get_sysvar, String(String ls_varcode))                                        \
  FUNCTION(78, of_msg, String(String as_msg))                                                   \
  FUNCTION(79, of_init_pro_msg, void())                                                         \
  FUNCTION(91, of_set_version, Boolean())

// The text, then the result buffer. Both arguments have one name, which C++ allows only to one.
#define NVO_QV_CIPHER Integer(Ref<String> as_source, Ref<String>)
// clang-format on

namespace store {

struct s_systemtime {
  static constexpr NamedType type{"s_systemtime", 8, NamedType::structure};

  UInt wyear, wmonth, wdayofweek, wday, whour, wminute, wsecond, wmilliseconds;
  auto fields() {
    return std::tie(wyear, wmonth, wdayofweek, wday, whour, wminute, wsecond, wmilliseconds);
  }
};

constexpr EntryPoint cipher_library(std::string_view name) { return {"storecipher.dll", name}; }

struct nvo_qv {
  static constexpr NamedType type{"nvo_qv", 7, NamedType::object};

  // The encoded messages of the clock synchronisation and of the store model.
  Array<String> pro_msg_ts;
  Array<String> pro_msg_vt;
  auto fields() { return std::tie(pro_msg_ts, pro_msg_vt); }

  RT_DECLARE_SLOTS(nvo_qv, NVO_QV_TABLE)
};

namespace sysservices {
RT_DECLARE_BODIES(nvo_qv, NVO_QV_TABLE)
}

}  // namespace store
