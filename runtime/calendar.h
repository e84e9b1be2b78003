// The runtime's operations on dates and times. A null operand gives null.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/nullable.h"

namespace store {

// A moment as a calendar and a clock show it.
struct CalendarFields {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

CalendarFields to_fields(LocalTime moment);
// Nothing if the fields name no moment, as 30 February does not.
std::optional<LocalTime> from_fields(const CalendarFields& fields);

// The written form that the database and the host program share: "2008-03-05 09:05:07", followed
// by ".250" when there are milliseconds.
std::string format_timestamp(LocalTime moment);
std::optional<LocalTime> parse_timestamp(std::string_view text);

Date rt_date(DateTime moment);
// Reads "2008-3-5". Null if that is no date of the years 1 to 9999.
Date rt_date(const String& text);
Time rt_time(DateTime moment);
// Reads "9:5:7:250", whose last field counts milliseconds. Null if that is no time of day.
Time rt_time(const String& text);
DateTime rt_datetime(Date date, Time time);

Integer rt_year(Date date);
Integer rt_month(Date date);
Integer rt_day(Date date);
// The day of the week, 1 for Sunday.
Integer rt_daynumber(Date date);
Integer rt_hour(Time time);
Integer rt_minute(Time time);
Integer rt_second(Time time);

// 0 for the same day; otherwise negative when `a` is the earlier.
Long rt_compare_date(Date a, Date b);

// In `format`, yyyy, mm, dd, hh and ss stand for the fields, mm being the minute when it follows
// hh and the month otherwise. A date is shown as its midnight.
String rt_string(DateTime moment, const String& format);
String rt_string(Date date, const String& format);

}  // namespace store
