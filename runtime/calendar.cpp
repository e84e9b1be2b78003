#include "runtime/calendar.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>

namespace store {
namespace {

namespace chrono = std::chrono;

constexpr int last_year = 9999;

std::string padded(int number, std::size_t width) {
  const std::string digits = std::to_string(number);
  return std::string(width - std::min(width, digits.size()), '0') + digits;
}

// Reads all of `text` as numbers, with separators[i] between number i and the next.
bool read_numbers(std::string_view text, std::string_view separators,
                  std::initializer_list<int*> numbers) {
  for (int* number : numbers) {
    if (text.empty() || text.front() == '-') return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), *number);
    if (error != std::errc()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    if (separators.empty()) break;
    if (!text.starts_with(separators.front())) return false;
    text.remove_prefix(1);
    separators.remove_prefix(1);
  }
  return text.empty();
}

DateTime to_datetime(const CalendarFields& fields) {
  const auto moment = from_fields(fields);
  if (!moment || fields.year > last_year) return null;
  return *moment;
}

Integer field_of(DateTime moment, int CalendarFields::*field) {
  return unless_null<Integer>(
      [field](LocalTime at) { return static_cast<std::int16_t>(to_fields(at).*field); }, moment);
}

DateTime midnight_of(Date date) { return rt_datetime(date, Time()); }
DateTime on_any_day(Time time) { return rt_datetime(Date(), time); }

std::string format_moment(LocalTime moment, std::string_view format) {
  const CalendarFields fields = to_fields(moment);
  std::string text;
  bool after_hour = false;
  const auto replace = [&](std::string_view token, int number) {
    if (!format.starts_with(token)) return false;
    text += padded(number, token.size());
    format.remove_prefix(token.size());
    after_hour = token == "hh";
    return true;
  };
  while (!format.empty()) {
    if (replace("yyyy", fields.year) || replace("dd", fields.day) || replace("hh", fields.hour) ||
        replace("mm", after_hour ? fields.minute : fields.month) || replace("ss", fields.second)) {
      continue;
    }
    text += format.front();
    format.remove_prefix(1);
  }
  return text;
}

}  // namespace

CalendarFields to_fields(LocalTime moment) {
  const LocalDay day = chrono::floor<chrono::days>(moment);
  const chrono::year_month_day date(day);
  const chrono::hh_mm_ss time(moment - day);
  return {.year = static_cast<int>(date.year()),
          .month = static_cast<int>(static_cast<unsigned>(date.month())),
          .day = static_cast<int>(static_cast<unsigned>(date.day())),
          .hour = static_cast<int>(time.hours().count()),
          .minute = static_cast<int>(time.minutes().count()),
          .second = static_cast<int>(time.seconds().count()),
          .millisecond = static_cast<int>(time.subseconds().count())};
}

std::optional<LocalTime> from_fields(const CalendarFields& fields) {
  const auto within = [](int n, int first, int last) { return n >= first && n <= last; };
  if (!within(fields.year, 1, static_cast<int>(chrono::year::max())) ||
      !within(fields.month, 1, 12) || !within(fields.day, 1, 31) || !within(fields.hour, 0, 23) ||
      !within(fields.minute, 0, 59) || !within(fields.second, 0, 59) ||
      !within(fields.millisecond, 0, 999)) {
    return std::nullopt;
  }
  const chrono::year_month_day date = chrono::year(fields.year) / fields.month / fields.day;
  if (!date.ok()) return std::nullopt;
  return LocalDay(date) + chrono::hours(fields.hour) + chrono::minutes(fields.minute) +
         chrono::seconds(fields.second) + chrono::milliseconds(fields.millisecond);
}

std::string format_timestamp(LocalTime moment) {
  const int millisecond = to_fields(moment).millisecond;
  std::string text = format_moment(moment, "yyyy-mm-dd hh:mm:ss");
  if (millisecond != 0) text.append(".").append(padded(millisecond, 3));
  return text;
}

std::optional<LocalTime> parse_timestamp(std::string_view text) {
  CalendarFields f;
  if (const std::size_t point = text.find('.'); point != std::string_view::npos) {
    std::string fraction(text.substr(point + 1));
    if (fraction.empty() || fraction.find_first_not_of("0123456789") != std::string::npos) {
      return std::nullopt;
    }
    fraction.resize(3, '0');
    f.millisecond = std::stoi(fraction);
    text = text.substr(0, point);
  }
  if (!read_numbers(text, "-- ::", {&f.year, &f.month, &f.day, &f.hour, &f.minute, &f.second}) ||
      f.year > last_year) {
    return std::nullopt;
  }
  return from_fields(f);
}

Date rt_date(DateTime moment) {
  return unless_null<Date>([](LocalTime at) { return chrono::floor<chrono::days>(at); }, moment);
}

Date rt_date(const String& text) {
  CalendarFields f;
  if (!read_numbers((*text).bytes(), "--", {&f.year, &f.month, &f.day})) return null;
  return rt_date(to_datetime(f));
}

Time rt_time(DateTime moment) { return unless_null<Time>(std::minus(), moment, rt_date(moment)); }

Time rt_time(const String& text) {
  CalendarFields f{.year = 1, .month = 1, .day = 1};
  if (!read_numbers((*text).bytes(), ":::", {&f.hour, &f.minute, &f.second, &f.millisecond})) {
    return null;
  }
  return rt_time(to_datetime(f));
}

DateTime rt_datetime(Date date, Time time) {
  return unless_null<DateTime>(std::plus(), date, time);
}

Integer rt_year(Date date) { return field_of(midnight_of(date), &CalendarFields::year); }
Integer rt_month(Date date) { return field_of(midnight_of(date), &CalendarFields::month); }
Integer rt_day(Date date) { return field_of(midnight_of(date), &CalendarFields::day); }
Integer rt_hour(Time time) { return field_of(on_any_day(time), &CalendarFields::hour); }
Integer rt_minute(Time time) { return field_of(on_any_day(time), &CalendarFields::minute); }
Integer rt_second(Time time) { return field_of(on_any_day(time), &CalendarFields::second); }

Integer rt_daynumber(Date date) {
  if (date.is_null()) return null;
  return static_cast<std::int16_t>(chrono::weekday(*date).c_encoding() + 1);
}

Long rt_compare_date(Date a, Date b) {
  if (a.is_null() || b.is_null()) return null;
  return static_cast<std::int32_t>((*a - *b).count());
}

String rt_string(DateTime moment, const String& format) {
  if (moment.is_null() || format.is_null()) return null;
  return Text(format_moment(*moment, (*format).bytes()));
}

String rt_string(Date date, const String& format) { return rt_string(midnight_of(date), format); }

}  // namespace store
