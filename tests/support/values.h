// Runtime values in expectations.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>

#include "runtime/calendar.h"
#include "runtime/error.h"
#include "runtime/nullable.h"

namespace store {

// Stands in store and not in testing, so that GoogleTest finds it through the argument's namespace
// when it prints a failed expectation.
template <class T>
void PrintTo(const Nullable<T>& value, std::ostream* out) {
  if (value.is_null()) {
    *out << "null";
  } else if constexpr (std::same_as<T, Text>) {
    *out << ::testing::PrintToString(std::string((*value).bytes()));
  } else if constexpr (std::same_as<T, LocalTime>) {
    *out << format_timestamp(*value);
  } else {
    *out << ::testing::PrintToString(*value);
  }
}

namespace testing {

using namespace ::testing;

// Equality under which null equals null.
MATCHER_P(Is, expected, "is " + PrintToString(expected)) {
  // Converting to the type of the actual value lets a test pass a plain literal or null.
  const std::remove_cvref_t<decltype(arg)> wanted = expected;
  // If just one side is null, the comparison fails before either value is read.
  return arg.is_null() == wanted.is_null() && *arg == *wanted;
}

// The number of values and their order must match too.
auto ValuesAre(const auto&... expected) { return ElementsAre(Is(expected)...); }

inline auto IsNullValue() { return Is(null); }

// For a lambda that makes a call.
inline auto FailsWith(const std::string& reason) {
  // The reason may be any part of the message, such as an error number.
  return ThrowsMessage<Failure>(HasSubstr(reason));
}

inline String text(std::string_view bytes) { return Text(bytes); }
inline DateTime at(std::string_view timestamp) { return parse_timestamp(timestamp).value(); }

}  // namespace testing
}  // namespace store
