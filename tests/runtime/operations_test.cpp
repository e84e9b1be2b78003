/*
 * Compares the runtime's number, text, code page and date operations with expected values, mostly
 * in tables that expect_rows walks. Text tests depend on the code page in force: two bytes may
 * form one character, and a Shop built for another page changes how the same bytes are counted. A
 * randomized test grows texts from one another beside a plain list of their characters, which
 * serves as the reference.
 */
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "runtime/calendar.h"
#include "runtime/number_operations.h"
#include "runtime/text_operations.h"
#include "tests/support/shop.h"
#include "tests/support/values.h"

namespace store::testing {
namespace {

template <class T>
struct Row {
  T found, wanted;
};

// Is compares nulls as well, so a row may want null. The row number in a failure is its distance
// from the first and starts at 0.
template <class T>
void expect_rows(std::initializer_list<Row<T>> rows) {
  for (const auto& row : rows)
    EXPECT_THAT(row.found, Is(row.wanted)) << "row " << &row - rows.begin();
}

TEST(Null, AComparisonWithNullIsNotMetAndNeitherIsItsOpposite) {
  const Long unknown = null;
  // A comparison with null gives null, not false, and negating it leaves null. Both checks are
  // needed: a condition treats null as not met, just like false.
  for (const Boolean test : {unknown == 0, unknown != 0, unknown < 1, unknown >= 0, !(unknown == 1),
                             String(null) == "", rt_compare(null, null)}) {
    EXPECT_TRUE(test.is_null());
    EXPECT_FALSE(static_cast<bool>(test));
  }
}

TEST(NumberOperations, WrapAndDropFractions) {
  constexpr std::int32_t least = std::numeric_limits<std::int32_t>::min();
  // Results are cut to their width: 4294967295 becomes -1 in 32 bits, 32768.5 loses its fraction
  // and becomes -32768 in 16 bits, and 65535 * 65535 = 4294836225 keeps 1. A double far out of
  // range gives 0, text that is not wholly a number gives null, and a leading zero does not mean
  // octal.
  expect_rows<Long>({
      {Long(2147483647) + 1, least},
      {Long(least) * -1, least},
      {Long(1) - null, null},
      {rt_long(Double(-2.9)), -2},
      {rt_long(Double(4294967295.0)), -1},
      {rt_long(Double(1e300)), 0},
      {rt_long("000294"), 294},
      {rt_long("2x"), null},
      {convert<Long>(rt_int(Double(32768.5))), -32768},
      {convert<Long>(rt_int("099")), 99},
      {convert<Long>(UInt(65535) * UInt(65535)), 1},
  });
}

// \x95\x61 is one character whose trail byte is an "a".
TEST(TextOperations, CountCharactersOrBytes) {
  const String mixed = "a\x95\x61z";
  // The text has three characters in four bytes. The "a" in the trail byte is no match for
  // rt_lastpos, while rt_posbyte finds "az" at byte 3, inside a character. A lead byte without a
  // valid trail counts as a character by itself, and a zero byte ends the text.
  expect_rows<Long>({
      {rt_len(mixed), 3},
      {rt_lenbyte(mixed), 4},
      {rt_len("a\xD6"), 2},
      {rt_len("\xD6,"), 2},
      {rt_len(text(std::string_view("ab\0c", 4))), 2},
      {rt_len(rt_concat(rt_space(100), mixed)), 103},
      {rt_len(null), null},
      {rt_lastpos(mixed, "a"), 1},
      {rt_lastpos(mixed, "z"), 3},
      {rt_lastpos(mixed, "\x95"), 0},
      {rt_lastpos("abab", "ab"), 3},
      {rt_lastpos("ab", null), null},
      {rt_posbyte(mixed, "az"), 3},
      {rt_posbyte(mixed, ""), 0},
  });
  // Lengths count characters except in the byte variants, so rt_fill to 3 gives five bytes here. A
  // negative length gives empty text and one too large gives what there is. rt_trim takes off
  // spaces but leaves the tab and the line end. rt_char keeps the low byte: -191 becomes 65, "A",
  // and 256 becomes 0, which is empty text.
  expect_rows<String>({
      {rt_mid(mixed, 2, 1), "\x95\x61"},
      {rt_mid(mixed, 3, the_rest), "z"},
      {rt_mid(mixed, the_rest, the_rest), ""},
      {rt_mid(mixed, 1, -1), ""},
      {rt_mid(mixed, null, 1), null},
      {rt_left(mixed, 2), "a\x95\x61"},
      {rt_left(mixed, 0), ""},
      {rt_right(mixed, 2), "\x95\x61z"},
      {rt_right(mixed, 9), mixed},
      {rt_right(mixed, -9), ""},
      {rt_midbyte(mixed, 3), "az"},
      {rt_midbyte(mixed, 2, 1), "\x95"},
      {rt_midbyte(mixed, 5), ""},
      {rt_fill("\x95\x61z", 3), "\x95\x61z\x95\x61"},
      {rt_fill("", 3), ""},
      {rt_space(-1), ""},
      {rt_trim("  \ta b\n "), "\ta b\n"},
      {rt_trim("   "), ""},
      {rt_reverse(mixed), "za\x95\x61"},
      {rt_upper(mixed), "A\x95\x61Z"},
      {rt_lower("@AZ["), "@az["},
      {rt_concat("a", String(null), "b"), null},
      {rt_string(rt_char(-191)), "A"},
      {rt_string(rt_char(256)), ""},
      {rt_string(ULong(4294967295)), "4294967295"},
  });
}

TEST(TextOperations, EveryByteIsACharacterInTheWesternCodePage) {
  const String word = rt_fill("\xE9\xE8", 100);
  EXPECT_EQ(rt_len(word), 100);
  // The same text was just counted as 100 characters. Under the western page it must be counted
  // afresh, as 200, and the 100th byte is the second of a pair.
  const Shop shop(CodePage::western);
  EXPECT_EQ(rt_len(word), 200);
  EXPECT_EQ(rt_mid(word, 100, 1), "\xE8");
}

// Long texts share their buffer and its character marks; none may see another's bytes.
TEST(TextOperations, TextsGrownFromOneAnotherStayApart) {
  const std::vector<std::string> alphabet{"a", "0", "\xD6\xD0", "\x95\x61"};
  // The fixed seed gives the same texts in each run, so a reported step can be repeated.
  std::mt19937 random(1);
  std::vector<std::pair<String, std::vector<std::string>>> texts(1);
  for (int step = 0; step < 2000; ++step) {
    // Grows one of the last three texts, so several often come from the same parent and would
    // clash in a shared buffer. The pair is copied, since emplace_back may move the vector's
    // elements.
    auto [grown, characters] =
        texts[texts.size() - 1 - random() % std::min<std::size_t>(texts.size(), 3)];
    characters.push_back(alphabet[random() % alphabet.size()]);
    texts.emplace_back(rt_concat(grown, text(characters.back())), characters);

    // Even steps check the text just made, odd ones a random one, which finds older texts spoiled
    // by later growth.
    const auto& [sample, expected] = step % 2 == 0 ? texts.back() : texts[random() % texts.size()];
    // Reaches up to 40 characters beyond the end, where rt_mid has to give empty text.
    const std::size_t position = random() % (expected.size() + 40);
    ASSERT_EQ(rt_mid(sample, static_cast<int>(position) + 1, 1),
              text(position < expected.size() ? expected[position] : ""))
        << step;
    ASSERT_EQ(rt_len(sample), static_cast<int>(expected.size())) << step;
  }
}

TEST(CodePages, AnyBytesSurviveStorageAsUtf8) {
  EXPECT_EQ(to_stored_utf8("\xB5\xA5\xB5\xEA", CodePage::chinese), "单店");
  EXPECT_EQ(from_stored_utf8("é单", CodePage::western), "\xE9?");
  for (const CodePage page : {CodePage::chinese, CodePage::western}) {
    // Takes the pairs whether or not they form a character in the page, so bytes without a meaning
    // must come back unchanged too.
    for (int pair = 0x0101; pair <= 0xFFFF; ++pair) {
      const std::string bytes{static_cast<char>(pair >> 8), static_cast<char>(pair)};
      ASSERT_EQ(from_stored_utf8(to_stored_utf8(bytes, page), page), bytes) << pair;
    }
  }
}

TEST(CalendarOperations, ReadAndWriteDatesAndTimes) {
  const DateTime moment = at("2008-03-05 09:05:07.250");
  // The last part of a time is a count of milliseconds, so "12:0:3:7" is 3.007 seconds, not 3.7.
  // 1900 was no leap year, so its 29 February gives null, as do year 10000, trailing text and hour
  // 24.
  expect_rows<DateTime>({
      {DateTime(), at("1900-01-01 00:00:00")},
      {rt_datetime(rt_date("2008-3-5"), rt_time("9:5:7:250")), moment},
      {rt_datetime(rt_date("1899-12-31"), rt_time("12:0:3:7")), at("1899-12-31 12:00:03.007")},
      {rt_datetime(rt_date("1900-2-29"), Time()), null},
      {rt_datetime(rt_date("10000-1-1"), Time()), null},
      {rt_datetime(rt_date("2008-3-5x"), Time()), null},
      {rt_datetime(Date(), rt_time("24:0:0:0")), null},
  });
  // Days count from Sunday as 1: 2 March 2008 was a Sunday, and the 5th gives 4. Seconds are cut
  // off, not rounded, so 59.999 stays 59.
  expect_rows<Integer>({
      {rt_daynumber(rt_date("2008-3-2")), 1},
      {rt_daynumber(rt_date(moment)), 4},
      {rt_second(rt_time(at("1601-01-01 00:00:59.999"))), 59},
      {rt_year(null), null},
  });
  // "mm" means minutes after "hh" and the month elsewhere; the second format uses it in both ways.
  EXPECT_EQ(rt_string(moment, "yyyy-mm-dd hh:mm:ss"), "2008-03-05 09:05:07");
  EXPECT_EQ(rt_string(rt_date(moment), "hh:mm dd/mm"), "00:00 05/03");
}

}  // namespace
}  // namespace store::testing
