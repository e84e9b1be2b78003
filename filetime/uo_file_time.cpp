#include "filetime/uo_file_time.h"

#include <cstdint>
#include <exception>

#include "runtime/calendar.h"
#include "runtime/external.h"
#include "runtime/number_operations.h"
#include "runtime/text_operations.h"

namespace store::filetimes {
namespace {

using Self = This<uo_file_time>;
using filetime = uo_file_time::filetime;
using systemtime = uo_file_time::systemtime;

constexpr std::uint32_t invalid_handle = 0xFFFFFFFF;
constexpr std::uint32_t generic_write = 0x40000000;
constexpr std::uint32_t file_share_read = 1;
constexpr std::uint32_t file_share_write = 2;
constexpr std::uint32_t open_existing = 3;
constexpr std::uint32_t file_attribute_archive = 0x20;

constexpr Slot<uo_file_time, Boolean(ULong)> findclose{
    no_slot, "findclose", "Boolean(ULong hfindfile)", kernel32("FindClose")};

// Owns a file handle, so that it is closed even when a slot call fails, closehandle's included.
class OpenFile {
 public:
  explicit OpenFile(ULong handle) : handle_(handle) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  ~OpenFile() {
    try {
      if (!rt_isnull(handle_)) call_external(uo_file_time::closehandle, {handle_});
    } catch (const std::exception&) {
      // The call is failing already, and its first reason is the one to report.
    }
  }

  ULong handle() const { return handle_; }

  void close(Self self) {
    self.call(uo_file_time::closehandle, {handle_});
    rt_setnull(handle_);
  }

 private:
  ULong handle_;
};

// Null if the system cannot convert the time, or a date cannot hold it.
DateTime to_local_datetime(Self self, filetime& utc) {
  filetime lft_temp;
  systemtime local;
  if (!self.call(uo_file_time::filetimetolocalfiletime, {utc, lft_temp}) ||
      !self.call(uo_file_time::filetimetosystemtime, {lft_temp, local})) {
    return null;
  }
  const String date =
      rt_concat(rt_string(local.wyear), "-", rt_string(local.wmonth), "-", rt_string(local.wday));
  const String time = rt_concat(rt_string(local.whour), ":", rt_string(local.wminute), ":",
                                rt_string(local.wsecond), ":", rt_string(local.wmilliseconds));
  return rt_datetime(rt_date(date), rt_time(time));
}

// Whole seconds only. A null time arrives as zero fields, which the system refuses.
Boolean to_filetime(Self self, DateTime moment, filetime& utc) {
  const Date date = rt_date(moment);
  const Time time = rt_time(moment);
  systemtime local{.wyear = convert<UInt>(rt_year(date)),
                   .wmonth = convert<UInt>(rt_month(date)),
                   .wdayofweek = convert<UInt>(rt_daynumber(date)),
                   .wday = convert<UInt>(rt_day(date)),
                   .whour = convert<UInt>(rt_hour(time)),
                   .wminute = convert<UInt>(rt_minute(time)),
                   .wsecond = convert<UInt>(rt_second(time)),
                   .wmilliseconds = 0};
  filetime lft_temp;
  if (!self.call(uo_file_time::systemtimetofiletime, {local, lft_temp})) return false;
  return self.call(uo_file_time::localfiletimetofiletime, {lft_temp, utc});
}

// The times of the first file that matches the path. False leaves all three arguments untouched.
Boolean of_file_get_times(Self self, String astr_pathname, Ref<DateTime> adt_creationtime,
                          Ref<DateTime> adt_lastaccesstime, Ref<DateTime> adt_lastwritetime) {
  uo_file_time::win32_find_data wfd;
  const ULong ll_find = self.call(uo_file_time::findfirstfile, {astr_pathname, wfd});
  if (ll_find == invalid_handle) return false;
  call_external(findclose, {ll_find});

  const DateTime created = to_local_datetime(self, wfd.ftcreationtime);
  if (rt_isnull(created)) return false;
  const DateTime accessed = to_local_datetime(self, wfd.ftlastaccesstime);
  if (rt_isnull(accessed)) return false;
  const DateTime written = to_local_datetime(self, wfd.ftlastwritetime);
  if (rt_isnull(written)) return false;

  adt_creationtime = created;
  adt_lastaccesstime = accessed;
  adt_lastwritetime = written;
  return true;
}

// Sets all three times of an existing file, or none.
Boolean of_file_set_times(Self self, String astr_pathname, DateTime adt_creationtime,
                          DateTime adt_lastaccesstime, DateTime adt_lastwritetime) {
  filetime lft_creationtime;
  filetime lft_lastaccesstime;
  filetime lft_lastwritetime;
  if (!to_filetime(self, adt_creationtime, lft_creationtime) ||
      !to_filetime(self, adt_lastaccesstime, lft_lastaccesstime) ||
      !to_filetime(self, adt_lastwritetime, lft_lastwritetime)) {
    return false;
  }

  const ULong lul_null = null;
  uo_file_time::security_attributes lsa_temp{
      .nlength = 12, .lpsecuritydescriptor = lul_null, .binherithandle = false};
  const Long ll_handle = self.call(
      uo_file_time::createfilea, {astr_pathname, generic_write, file_share_read + file_share_write,
                                  lsa_temp, open_existing, file_attribute_archive, lul_null});
  if (ll_handle < 1) return false;

  OpenFile file(convert<ULong>(ll_handle));
  const Boolean accepted =
      self.call(uo_file_time::setfiletime,
                {file.handle(), lft_creationtime, lft_lastaccesstime, lft_lastwritetime});
  file.close(self);
  return accepted;
}

}  // namespace

#define RT_CLASS_NUMBER 14
RT_EXPORT_CLASS(uo_file_time, UO_FILE_TIME_TABLE)

}  // namespace store::filetimes
