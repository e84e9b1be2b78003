#include "digest/nvo_mps.h"

#include <bit>
#include <vector>

#include "runtime/text_operations.h"
#include "tests/support/shop.h"
#include "tests/support/slot_spy.h"
#include "tests/support/values.h"

namespace store::testing {
namespace {

struct Digest : Test, Shop {
  ObjectRef<nvo_mps> mps = ObjectRef<nvo_mps>::create();
};

Long word(std::uint32_t bits) { return static_cast<std::int32_t>(bits); }

TEST_F(Digest, IsStandardMd5ForNarrowCharacters) {
  const std::pair<String, String> cases[] = {
      // RFC 1321, appendix A.5
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {rt_fill("1234567890", 80), "57edf4a22be3c955ac49da2e2107b67a"},
      // The padding boundaries, and more words than 16 bits can count.
      {rt_fill("a", 55), "ef1772b6dff9a122358552954ad0df65"},
      {rt_fill("a", 56), "3b0c8ac703f828b04c6c197006d17218"},
      {rt_fill("a", 63), "b06521f39153d618550606be297466d5"},
      {rt_fill("a", 64), "014842d480b571495a4a0363793f7367"},
      {rt_fill("a", 119), "8a7bd0732ed6a28ce75f6dabc90e1613"},
      {rt_fill("a", 120), "5f61c0ccad4cac44c75ff505e1f1e537"},
      {rt_fill("a", 140000), "b4a8a751d65343138391d243acf95e4d"},
      {"caf\xA8\xA6", "961f50f6282239d09e48f812c1ca7276"},  // café, with a two-byte é
      {null, "0123456789abcdeffedcba9876543210"},
  };
  for (const auto& [given, digest] : cases) {
    EXPECT_EQ(mps.call(nvo_mps::of_es, {given}), digest) << *rt_len(given) << " characters";
  }
}

TEST(DigestInTheWesternCodePage, ReadsEachByteAsACharacter) {
  const Shop shop(CodePage::western);
  const auto mps = ObjectRef<nvo_mps>::create();
  EXPECT_EQ(mps.call(nvo_mps::of_es, {"caf\xE9"}), "961f50f6282239d09e48f812c1ca7276");
  EXPECT_EQ(mps.call(nvo_mps::of_getunicode, {"\x80"}), 0x20AC);
}

TEST_F(Digest, StoredDigestsStayValid) {
  EXPECT_EQ(mps.call(nvo_mps::of_em, {"abc"}), "644c620968aa77ddafd75fb6bfeda220");
  EXPECT_EQ(mps.call(nvo_mps::of_es, {"\xD6\xD0"
                                      "a\xC2\xED"}),
            "7bdb7c47e61ed5999439bb12da09de49");
}

// \xD6\xD0 is U+4E2D, and \xC2\xED is U+9A6C.
TEST_F(Digest, WideCharactersSpillIntoTheirNeighbours) {
  const struct {
    String given;
    std::uint32_t first, second, bit_length;
  } cases[] = {
      {"\xD6\xD0"
       "a",
       0x00806F2D, 0, 16},
      {"a\xC2\xED", 0xFF9A6C61, 0, 16},
      {"\xC2\xED", 0xFFFF9A6C, 0, 8},
      {"abc\xD6\xD0"
       "d",
       0x2D636261, 0x00008064, 40},
      {"a\xD6", 0x00800061, 0, 16},
  };
  Array<Long> words(std::vector<Long>(20, 9));
  for (const auto& row : cases) {
    std::vector<Long> expected(16);
    expected[0] = word(row.first);
    expected[1] = word(row.second);
    expected[14] = word(row.bit_length);
    EXPECT_EQ(mps.call(nvo_mps::of_converttowordarray, {row.given, words}), 1);
    EXPECT_EQ(words.elements(), expected) << &row - cases;
  }
  EXPECT_EQ(mps.call(nvo_mps::of_converttowordarray, {null, words}), 1);
  EXPECT_THAT(words.elements(), IsEmpty());
}

TEST_F(Digest, OnlyTheFirstCharacterIsConverted) {
  const std::pair<String, std::int16_t> cases[] = {
      {"abcdefgh", 'a'}, {"\xC2\xED\xD6\xD0\xFF", -0x6594}, {"\xD6", 0}, {"", 0}, {null, 0}};
  for (const auto& [given, unit] : cases)
    EXPECT_EQ(mps.call(nvo_mps::of_getunicode, {given}), unit);
}

TEST_F(Digest, AConversionThatDoesNotFitWritesNothing) {
  String three = "abc";
  Long units = -1;
  EXPECT_EQ(mps.call(nvo_mps::multibytetowidechar, {0, 0, three, 3, units, 2}), 0);
  EXPECT_EQ(units, -1);
  EXPECT_EQ(mps.call(nvo_mps::multibytetowidechar, {0, 0, three, 2, units, 2}), 2);
  EXPECT_EQ(units, 0x00620061);
}

TEST_F(Digest, ShiftsAgreeWithTheMachineForCountsUpToThirty) {
  for (const std::uint32_t x : {0U, 1U, 0x12345678U, 0x80000000U, 0x80000001U, 0xFFFF0000U, ~0U}) {
    for (int n = 0; n <= 30; ++n) {
      SCOPED_TRACE(Message() << x << " by " << n);
      EXPECT_EQ(mps.call(nvo_mps::of_lshift, {word(x), n}), word(x << n));
      EXPECT_EQ(mps.call(nvo_mps::of_rshift, {word(x), n}), word(x >> n));
      EXPECT_EQ(mps.call(nvo_mps::of_monbits, {n}), word((2U << n) - 1));
      if (n >= 2) {
        EXPECT_EQ(mps.call(nvo_mps::of_rotateleft, {word(x), n}), word(std::rotl(x, n)));
      }
    }
  }
}

TEST_F(Digest, OtherCountsGiveZeroOrDivideByZero) {
  for (const Long n : {Long(-1), Long(31), Long(null)}) {
    EXPECT_EQ(mps.call(nvo_mps::of_monbits, {n}), 0);
    EXPECT_EQ(mps.call(nvo_mps::of_lshift, {-1, n}), 0);
    EXPECT_THAT([&] { mps.call(nvo_mps::of_rshift, {-1, n}); }, FailsWith("20501"));
  }
  EXPECT_EQ(mps.call(nvo_mps::of_rotateleft, {-1, 31}), INT32_MAX);
  EXPECT_EQ(mps.call(nvo_mps::of_rotateleft, {-5, 32}), -5);
  EXPECT_THAT([&] { mps.call(nvo_mps::of_rotateleft, {5, 1}); }, FailsWith("20501"));
  runtime.context().may_go_on = [](RuntimeError) { return true; };
  EXPECT_EQ(mps.call(nvo_mps::of_rshift, {-1, 31}), 0);
}

TEST_F(Digest, ANullWordSpreads) {
  EXPECT_THAT(mps.call(nvo_mps::of_ii, {1, 2, null, 4, 5, 6, 7}), IsNullValue());
  EXPECT_THAT(mps.call(nvo_mps::of_lshift, {null, null}), IsNullValue());
  EXPECT_EQ(mps.call(nvo_mps::of_wordtohex, {null}), "");
}

TEST_F(Digest, EveryStepIsASlotCall) {
  SlotSpy spy({"nvo_mps", "nvo_dnum"});
  Array<Long> words;
  std::vector<int> whole{23};
  for (const int step : {25, 27, 29, 31}) whole.insert(whole.end(), 16, step);
  whole.insert(whole.end(), {22, 22, 22, 22, 32, 32, 32, 32});
  const std::pair<std::function<void()>, std::vector<int>> cases[] = {
      {[&] { mps.call(nvo_mps::of_es, {"a"}); }, whole},
      {[&] {
         mps.call(nvo_mps::of_converttowordarray, {"a", words});
       },
       {38, 37, 28, 37, 28, 37, 28, 33, 28}},
      {[&] {
         mps.call(nvo_mps::of_gg, {1, 2, 3, 4, 5, 6, 7});
       },
       {26, 22, 22, 22, 34, 22}},
      {[&] {
         mps.call(nvo_mps::of_i, {1, 2, 3});
       },
       {28, 29}},
      {[&] {
         mps.call(nvo_mps::of_rotateleft, {1, 2});
       },
       {37, 33, 28}},
      {[&] {
         mps.call(nvo_mps::of_lshift, {1, 2});
       },
       {22, 36, 27}},
      {[&] {
         mps.call(nvo_mps::of_rshift, {-1, 2});
       },
       {22, 25, 24, 36, 27}},
      {[&] { mps.call(nvo_mps::of_wordtohex, {1}); }, {33, 27, 33, 27, 33, 27, 33, 27}},
  };
  for (const auto& [work, slots] : cases) EXPECT_EQ(spy.calls_within(work), slots);
}

}  // namespace
}  // namespace store::testing
