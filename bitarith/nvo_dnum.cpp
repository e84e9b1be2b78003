#include "bitarith/nvo_dnum.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>

#include "bitarith/binary_digits.h"
#include "runtime/number_operations.h"
#include "runtime/text_operations.h"

namespace store::bitarith {
namespace {

using Self = This<nvo_dnum>;

constexpr auto digits_of_byte = [] {
  std::array<std::array<char, 8>, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    for (std::size_t i = 0; i < 8; ++i) table[byte][i] = (byte << i & 0x80) != 0 ? '1' : '0';
  }
  return table;
}();

// No leading zeros, but "0" for zero.
Text digits_of(std::uint32_t number) {
  const auto leading_zeros = static_cast<std::size_t>(std::countl_zero(number | 1));
  number <<= leading_zeros;
  std::array<char, 32> digits{};
  for (std::size_t i = 0; i < digits.size(); i += 8, number <<= 8) {
    std::ranges::copy(digits_of_byte[number >> 24], &digits[i]);
  }
  return Text::of_ascii(digits).prefix(digits.size() - leading_zeros);
}

// Digits beyond the 32nd place add nothing. A bad text gives all ones, which callers know as the
// failure value although 32 ones give it too.
ULong value_of(const String& digits) {
  if (rt_isnull(digits)) return null;
  std::uint32_t value = 0;
  for (const char digit : (*digits).bytes()) {
    if (digit != '0' && digit != '1') return 0xFFFFFFFF;
    value = value << 1 | (digit & 1);
  }
  return value;
}

Long whole_nibbles(Long digit_count) {
  return unless_null<Long>([](std::int32_t n) { return (n + 3) / 4 * 4; }, digit_count);
}

// A marker of four times `sign_digit`, then the digits, padded with zeros to `width`.
String marked(char sign_digit, const String& digits, Long width) {
  return rt_concat(String(Text::repeat(sign_digit, 4)), rt_fill("0", width - rt_len(digits)),
                   digits);
}

String of_binary(Self /*self*/, ULong aul_decimal) {
  return unless_null<String>(digits_of, aul_decimal);
}

// Sign and magnitude, never two's complement.
String of_binary(Self self, Long al_decimal) {
  if (al_decimal < 0) {
    return rt_concat("-", self.call(nvo_dnum::of_binary_ulong, {convert<ULong>(al_decimal * -1)}));
  }
  return unless_null<String>(digits_of, convert<ULong>(al_decimal));
}

ULong of_binarytodecimalunsigned(Self /*self*/, String as_binary) { return value_of(as_binary); }

// Reads 32 digits as two's complement. The "-" that of_binary writes makes a bad text.
Long of_decimal(Self /*self*/, String as_binary) { return convert<Long>(value_of(as_binary)); }

String of_bitwisenot(Self /*self*/, String as_bitvalue) {
  if (rt_isnull(as_bitvalue)) return null;
  return Text::map([](char digit) { return digit == '0' ? '1' : '0'; }, *as_bitvalue);
}

// The digits follow a marker: "0000" for zero or more, anything else for a negative value. Turns a
// negative value's magnitude into its two's complement, and that back into the magnitude.
String of_bitwisefill(Self self, String as_bitvalue) {
  if (rt_isnull(as_bitvalue) || begins_with(as_bitvalue, "0000")) return as_bitvalue;
  const String ls_result =
      incremented(self.call(nvo_dnum::of_bitwisenot, {rt_mid(as_bitvalue, 5, the_rest)}));
  return marked('1', ls_result, whole_nibbles(rt_len(ls_result)));
}

// And, or and xor: writes both operands in two's complement at one width, combines them digit by
// digit, and reads the result back.
template <class Rule>
Long combine(Self self, Long al_value1, Long al_value2) {
  if (rt_isnull(al_value1) || rt_isnull(al_value2)) return null;
  const String magnitude1 = without_sign(self.call(nvo_dnum::of_binary_long, {al_value1}));
  const String magnitude2 = without_sign(self.call(nvo_dnum::of_binary_long, {al_value2}));
  const Long li_len = whole_nibbles(std::max(*rt_len(magnitude1), *rt_len(magnitude2)));

  const auto twos_complement = [&](Long value, const String& magnitude) {
    return self.call(nvo_dnum::of_bitwisefill, {marked(value < 0 ? '1' : '0', magnitude, li_len)});
  };
  const String ls_bitvalue1 = twos_complement(al_value1, magnitude1);
  const String ls_bitvalue2 = twos_complement(al_value2, magnitude2);

  const auto digit_rule = [](char c1, char c2) { return Rule()(c1 == '1', c2 == '1') ? '1' : '0'; };
  const String combined = Text::map(digit_rule, *ls_bitvalue1, *ls_bitvalue2);

  const String ls_return = self.call(nvo_dnum::of_bitwisefill, {combined});
  const Long ll_result = convert<Long>(
      self.call(nvo_dnum::of_binarytodecimalunsigned, {rt_mid(ls_return, 5, the_rest)}));
  return begins_with(ls_return, "1111") ? ll_result * -1 : ll_result;
}

constexpr auto of_bitwiseand = combine<std::bit_and<bool>>;
constexpr auto of_bitwiseor = combine<std::bit_or<bool>>;
constexpr auto of_bitwisexor = combine<std::bit_xor<bool>>;

}  // namespace

#define RT_CLASS_NUMBER 16
RT_EXPORT_CLASS(nvo_dnum, NVO_DNUM_TABLE)

}  // namespace store::bitarith
