// The server's clock, and setting the workstation's by it. The server's time is taken as local
// time: there are no time zones here.
#include "runtime/calendar.h"
#include "runtime/number_operations.h"
#include "runtime/sql.h"
#include "runtime/text_operations.h"
#include "runtime/workstation.h"
#include "sysservices/globals.h"
#include "sysservices/message_lists.h"
#include "sysservices/nvo_qv.h"

namespace store::sysservices {
namespace {

// `fallback` if the query fails.
DateTime server_time_or(DateTime fallback) {
  rt_sql_select(*sqlca, "select top 1 getdate ( ) from sysobjects", {}, fallback);
  return fallback;
}

String displayed(Self self, auto moment) {
  return rt_string(moment, text_of(self, ClockMessage::display_format));
}

String date_mismatch_notice(Self self, DateTime server_time) {
  // One piece at a time, so that the entries are decoded in the order in which they appear.
  String notice = rt_concat(text_of(self, ClockMessage::mismatch_heading), "\r\n\n");
  notice = rt_concat(notice, text_of(self, ClockMessage::server_time_label));
  notice = rt_concat(notice, displayed(self, server_time), "\r\n");
  notice = rt_concat(notice, text_of(self, ClockMessage::workstation_date_label));
  notice = rt_concat(notice, displayed(self, rt_today()), "\r\n\n");
  return rt_concat(notice, text_of(self, ClockMessage::mismatch_closing));
}

Boolean refuse(Self self, ClockMessage notice) {
  const String text = text_of(self, notice);
  rt_messagebox(gvar->apptitle, text);
  return false;
}

}  // namespace

// A failed query gives a datetime's initial value, which callers may test for.
DateTime of_get_serverdate(Self /*self*/) {
  DateTime ldt_servertime;
  rt_sql_select(*sqlca, "select getdate ( ) from t_sys_system", {}, ldt_servertime);
  return ldt_servertime;
}

// False, after a notice, if the start-up must not go on.
Boolean of_time_sync(Self self) {
  // The rejected time is a datetime's initial value, so a failed query never reaches the clock.
  DateTime ldt_servertime = server_time_or(DateTime());
  const String ls_servertime = displayed(self, ldt_servertime);
  if (ls_servertime == text_of(self, ClockMessage::rejected_time)) {
    return refuse(self, ClockMessage::rejected_time_notice);
  }
  if (rt_isnull(ldt_servertime)) return true;

  if (rt_compare_date(rt_date(ldt_servertime), rt_today()) != 0) {
    const String notice = date_mismatch_notice(self, ldt_servertime);
    rt_messagebox(gvar->apptitle, notice);
    // The notice may have stood open for a long time.
    if (const DateTime later = server_time_or(null); !rt_isnull(later)) ldt_servertime = later;
  }

  if (!self.call(nvo_qv::of_settime, {ldt_servertime})) {
    return refuse(self, ClockMessage::not_set_notice);
  }
  return true;
}

// Whole seconds only. A null time arrives as zero fields, which the system refuses.
Boolean of_settime(Self self, DateTime adt_datetime) {
  const Date lddate = rt_date(adt_datetime);
  const Time lttime = rt_time(adt_datetime);
  s_systemtime lsystemtime;
  lsystemtime.wyear = convert<UInt>(rt_year(lddate));
  lsystemtime.wmonth = convert<UInt>(rt_month(lddate));
  lsystemtime.wday = convert<UInt>(rt_day(lddate));
  lsystemtime.whour = convert<UInt>(rt_hour(lttime));
  lsystemtime.wminute = convert<UInt>(rt_minute(lttime));
  lsystemtime.wsecond = convert<UInt>(rt_second(lttime));
  return self.call(nvo_qv::setlocaltime, {lsystemtime}) != 0;
}

}  // namespace store::sysservices
