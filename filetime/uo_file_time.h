// uo_file_time: a file's creation, last-access and last-write times, as local date-times.
#pragma once

#include <array>
#include <string_view>
#include <tuple>

#include "runtime/class_table.h"

#define UO_FILE_TIME_OF_HANDLE                                                       \
  Boolean(ULong hfile, Ref<filetime> lpcreationtime, Ref<filetime> lplastaccesstime, \
          Ref<filetime> lplastwritetime)

// clang-format off
#define UO_FILE_TIME_TABLE(EXTERNAL, FUNCTION, OVERLOAD)                                    \
  EXTERNAL(21, filetimetosystemtime, kernel32("FileTimeToSystemTime"),                      \
           Boolean(Ref<filetime> lpfiletime, Ref<systemtime> lpsystemtime))                 \
  EXTERNAL(22, systemtimetofiletime, kernel32("SystemTimeToFileTime"),                      \
           Boolean(Ref<systemtime> lpsystemtime, Ref<filetime> lpfiletime))                 \
  EXTERNAL(23, getfiletime, kernel32("GetFileTime"), UO_FILE_TIME_OF_HANDLE)                \
  EXTERNAL(24, setfiletime, kernel32("SetFileTime"), UO_FILE_TIME_OF_HANDLE)                \
  EXTERNAL(25, getlasterror, kernel32("GetLastError"), ULong())                             \
  EXTERNAL(26, createfilea, kernel32("CreateFileA"),                                        \
           Long(Ref<String> lpfilename, ULong dwdesiredaccess, ULong dwsharemode,           \
                Ref<security_attributes> lpsecurityattributes, ULong dwcreationdisposition, \
                ULong dwflagsandattributes, ULong htemplatefile))                           \
  EXTERNAL(27, filetimetolocalfiletime, kernel32("FileTimeToLocalFileTime"),                \
           Boolean(Ref<filetime> lpfiletime, Ref<filetime> lplocalfiletime))                \
  EXTERNAL(28, localfiletimetofiletime, kernel32("LocalFileTimeToFileTime"),                \
           Boolean(Ref<filetime> lplocalfiletime, Ref<filetime> lpfiletime))                \
  EXTERNAL(29, closehandle, kernel32("CloseHandle"), Boolean(ULong hobject))                \
  EXTERNAL(30, findfirstfile, kernel32("FindFirstFileA"),                                   \
           ULong(Ref<String> lpfilename, Ref<win32_find_data> lpfindfiledata))              \
  FUNCTION(31, of_file_get_times,                                                           \
           Boolean(String astr_pathname, Ref<DateTime> adt_creationtime,                    \
                   Ref<DateTime> adt_lastaccesstime, Ref<DateTime> adt_lastwritetime))      \
  FUNCTION(32, of_file_set_times,                                                           \
           Boolean(String astr_pathname, DateTime adt_creationtime,                         \
                   DateTime adt_lastaccesstime, DateTime adt_lastwritetime))
// clang-format on

namespace store {

// The class's own structures, each the operating system's record field for field. They stand in a
// base because the slots need them complete.
struct uo_file_time_structures {
  struct systemtime {
    static constexpr NamedType type{"systemtime", 10, NamedType::structure};

    UInt wyear, wmonth, wdayofweek, wday, whour, wminute, wsecond, wmilliseconds;
    auto fields() {
      return std::tie(wyear, wmonth, wdayofweek, wday, whour, wminute, wsecond, wmilliseconds);
    }
  };

  struct filetime {
    static constexpr NamedType type{"filetime", 11, NamedType::structure};

    ULong dwlowdatetime, dwhighdatetime;
    auto fields() { return std::tie(dwlowdatetime, dwhighdatetime); }
  };

  struct security_attributes {
    static constexpr NamedType type{"security_attributes", 12, NamedType::structure};

    ULong nlength, lpsecuritydescriptor;
    Boolean binherithandle;
    auto fields() { return std::tie(nlength, lpsecuritydescriptor, binherithandle); }
  };

  struct win32_find_data {
    static constexpr NamedType type{"win32_find_data", 13, NamedType::structure};

    ULong dwfileattributes;
    filetime ftcreationtime, ftlastaccesstime, ftlastwritetime;
    ULong nfilesizehigh, nfilesizelow, dwreserved0, dwreserved1;
    std::array<Char, 260> cfilename;
    std::array<Char, 14> calternatefilename;
    auto fields() {
      return std::tie(dwfileattributes, ftcreationtime, ftlastaccesstime, ftlastwritetime,
                      nfilesizehigh, nfilesizelow, dwreserved0, dwreserved1, cfilename,
                      calternatefilename);
    }
  };
};

struct uo_file_time : uo_file_time_structures {
  static constexpr NamedType type{"uo_file_time", 9, NamedType::object};
  static auto fields() { return std::tie(); }

  // For the application; the class does not use them.
  static constexpr std::string_view sdt_removable = "REMOVABLE!";
  static constexpr std::string_view sdt_fixed = "FIXED!";
  static constexpr std::string_view sdt_remote = "REMOTE!";
  static constexpr std::string_view sdt_cdrom = "CDROM!";
  static constexpr std::string_view sdt_ramdisk = "RAMDISK!";

  RT_DECLARE_SLOTS(uo_file_time, UO_FILE_TIME_TABLE)
};

}  // namespace store
