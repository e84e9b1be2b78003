#include "bitarith/nvo_dnum.h"

#include <random>
#include <string>
#include <vector>

#include "tests/support/shop.h"
#include "tests/support/slot_spy.h"
#include "tests/support/values.h"

namespace store::testing {
namespace {

struct BitArithmetic : Test, Shop {
  ObjectRef<nvo_dnum> bits;
  const std::string zeros31 = std::string(31, '0');
  const std::string ones32 = std::string(32, '1');
};

TEST_F(BitArithmetic, NumbersAreWrittenAsSignAndMagnitude) {
  const std::pair<Long, String> cases[] = {{0, "0"},
                                           {5, "101"},
                                           {-5, "-101"},
                                           {INT32_MAX, text(ones32.substr(1))},
                                           {INT32_MIN, text("-1" + zeros31)},
                                           {null, null}};
  for (const auto& [number, digits] : cases) {
    EXPECT_THAT(bits.call(nvo_dnum::of_binary_long, {number}), Is(digits));
  }
  EXPECT_EQ(bits.call(nvo_dnum::of_binary_ulong, {UINT32_MAX}), text(ones32));
  EXPECT_THAT(bits.call(nvo_dnum::of_binary_ulong, {null}), IsNullValue());
}

TEST_F(BitArithmetic, BothReadersGiveTheSameThirtyTwoBits) {
  const struct {
    String digits;
    ULong as_unsigned;
    Long as_signed;
  } cases[] = {
      {"", 0, 0},
      {"000101", 5, 5},
      {text(ones32), UINT32_MAX, -1},
      {text("1" + zeros31), 0x80000000, INT32_MIN},
      {text("11" + zeros31), 0x80000000, INT32_MIN},
      {text("1" + std::string(70000, '0') + "11"), 3, 3},
      {text("2" + std::string(70000, '0')), UINT32_MAX, -1},
      {"-101", UINT32_MAX, -1},
      {"10 ", UINT32_MAX, -1},
      {null, null, null},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    EXPECT_THAT(bits.call(nvo_dnum::of_binarytodecimalunsigned, {row.digits}), Is(row.as_unsigned));
    EXPECT_THAT(bits.call(nvo_dnum::of_decimal, {row.digits}), Is(row.as_signed));
  }
}

TEST_F(BitArithmetic, NotAndFillWorkOnAnyText) {
  const struct {
    String given, complemented, filled;
  } cases[] = {
      {"", "", "1111"},
      {"000", "111", "1111"},
      {"-101", "0010", "1111"},
      {"0000x1", "111100", "0000x1"},
      {"11110110", "00001001", "11111010"},
      {"11110000", "00001111", "111100010000"},
      {"01010011", "10101100", "11111101"},
      {"11111", "00000", "11110001"},
      {"\xD6\xD0"
       "1110\xD6\xD0",
       "000010", "11110011"},
      {text(std::string(40004, '1')), text(std::string(40004, '0')),
       text("1111" + std::string(39999, '0') + "1")},
      {null, null, null},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    EXPECT_THAT(bits.call(nvo_dnum::of_bitwisenot, {row.given}), Is(row.complemented));
    EXPECT_THAT(bits.call(nvo_dnum::of_bitwisefill, {row.given}), Is(row.filled));
  }
}

TEST_F(BitArithmetic, AndOrAndXorAgreeWithTheMachine) {
  std::vector<std::int32_t> operands;
  std::mt19937 random(1);
  for (int place = 0; place < 32; ++place) {
    const std::uint32_t power = 1U << place;
    const auto any = static_cast<std::uint32_t>(random() >> place);
    for (const std::uint32_t word : {power, power - 1, -power, ~power, any, ~any}) {
      operands.push_back(static_cast<std::int32_t>(word));
    }
  }
  for (const std::int32_t a : operands) {
    for (const std::int32_t b : operands) {
      ASSERT_EQ(bits.call(nvo_dnum::of_bitwiseand, {a, b}), a & b) << a << ", " << b;
      ASSERT_EQ(bits.call(nvo_dnum::of_bitwiseor, {a, b}), a | b) << a << ", " << b;
      ASSERT_EQ(bits.call(nvo_dnum::of_bitwisexor, {a, b}), a ^ b) << a << ", " << b;
    }
  }
  EXPECT_THAT(bits.call(nvo_dnum::of_bitwiseand, {0, null}), IsNullValue());
  EXPECT_THAT(bits.call(nvo_dnum::of_bitwiseor, {null, -1}), IsNullValue());
}

TEST_F(BitArithmetic, InnerCallsGoThroughTheFunctionTable) {
  {
    SlotSpy spy({"nvo_dnum"});
    EXPECT_THAT(spy.calls_within([&] {
      bits.call(nvo_dnum::of_bitwisexor, {-1, 15});
    }),
                ElementsAre(22, 22, 26, 26, 26, 23));
    EXPECT_THAT(spy.calls_within([&] { bits.call(nvo_dnum::of_bitwisefill, {"11110110"}); }),
                ElementsAre(25));
  }
  runtime.class_named("nvo_dnum").set_routine(21, [](Context* context, std::uint32_t) {
    context->result.assign(String("111"));
    return 1;
  });
  EXPECT_EQ(bits.call(nvo_dnum::of_binary_long, {-1}), "-111");
  EXPECT_EQ(bits.call(nvo_dnum::of_bitwiseor, {-1, 0}), -7);
}

}  // namespace
}  // namespace store::testing
