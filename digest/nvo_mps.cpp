#include "digest/nvo_mps.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "bitarith/binary_digits.h"
#include "digest/md5_schedule.h"
#include "runtime/number_operations.h"
#include "runtime/text_operations.h"

namespace store::digest {
namespace {

using Self = This<nvo_mps>;

constexpr std::int32_t words_per_block = 16;

// Word arithmetic

Long of_addunsigned(Self /*self*/, ReadOnly<Long> al_x, ReadOnly<Long> al_y) { return al_x + al_y; }

Long complement(Long word) { return (word + 1) * -1; }

// Outside 0 to 30 the two powers are 0. Callers may rely on what that does to the shifts.
bool is_exponent(Long n) { return n >= 0 && n <= 30; }

Long of_m2power(Self /*self*/, ReadOnly<Long> al_oldvalue) {
  return is_exponent(al_oldvalue) ? 1 << *al_oldvalue : 0;
}

Long of_monbits(Self /*self*/, ReadOnly<Long> al_oldvalue) {
  return is_exponent(al_oldvalue) ? 0x7FFFFFFF >> (30 - *al_oldvalue) : 0;
}

// The word's 32 bits as an unsigned number; a negative word goes by way of its two's complement.
ULong unsigned_reading(Self self, Long word) {
  const auto& bits = self->inv_numerical;
  const String ls_value = bits.call(nvo_dnum::of_binary_long, {word});
  if (word < 0) {
    // A magnitude begins with "1", so adding one to its complement never carries out.
    const String digits = incremented(bits.call(nvo_dnum::of_bitwisenot, {without_sign(ls_value)}));
    word = bits.call(nvo_dnum::of_decimal, {rt_concat(rt_fill("1", 32 - rt_len(digits)), digits)});
  }
  return convert<ULong>(word);
}

// 0 for a count outside 0 to 30.
Long of_lshift(Self self, ReadOnly<Long> al_oldvalue, ReadOnly<Long> al_shiftbits) {
  const ULong ll_return = unsigned_reading(self, al_oldvalue);
  const Long product = convert<Long>(ll_return) * self.call(nvo_mps::of_m2power, {al_shiftbits});
  return self->inv_numerical.call(nvo_dnum::of_bitwiseand, {product, -1});
}

// Zeros enter at the top. A count outside 0 to 30 divides by zero.
Long of_rshift(Self self, ReadOnly<Long> al_oldvalue, ReadOnly<Long> al_shiftbits) {
  const ULong ll_return = unsigned_reading(self, al_oldvalue);
  const Long divisor = self.call(nvo_mps::of_m2power, {al_shiftbits});
  const Long quotient = rt_long(convert<Double>(ll_return) / convert<Double>(divisor));
  return self->inv_numerical.call(nvo_dnum::of_bitwiseand, {quotient, -1});
}

Long of_rotateleft(Self self, ReadOnly<Long> al_oldvalue, ReadOnly<Long> al_shiftbits) {
  const Long high = self.call(nvo_mps::of_lshift, {al_oldvalue, al_shiftbits});
  const Long low = self.call(nvo_mps::of_rshift, {al_oldvalue, 32 - al_shiftbits});
  return self->inv_numerical.call(nvo_dnum::of_bitwiseor, {high, low});
}

// Round and step functions

// The bits of y where x is set, the bits of z elsewhere.
Long of_f(Self self, ReadOnly<Long> al_x, ReadOnly<Long> al_y, ReadOnly<Long> al_z) {
  const auto& bits = self->inv_numerical;
  const Long from_y = bits.call(nvo_dnum::of_bitwiseand, {al_x, al_y});
  const Long from_z = bits.call(nvo_dnum::of_bitwiseand, {complement(al_x), al_z});
  return bits.call(nvo_dnum::of_bitwiseor, {from_y, from_z});
}

// The bits of x where z is set, the bits of y elsewhere.
Long of_g(Self self, ReadOnly<Long> al_x, ReadOnly<Long> al_y, ReadOnly<Long> al_z) {
  const auto& bits = self->inv_numerical;
  const Long from_x = bits.call(nvo_dnum::of_bitwiseand, {al_x, al_z});
  const Long from_y = bits.call(nvo_dnum::of_bitwiseand, {al_y, complement(al_z)});
  return bits.call(nvo_dnum::of_bitwiseor, {from_x, from_y});
}

Long of_h(Self self, ReadOnly<Long> al_x, ReadOnly<Long> al_y, ReadOnly<Long> al_z) {
  const auto& bits = self->inv_numerical;
  const Long x_xor_y = bits.call(nvo_dnum::of_bitwisexor, {al_x, al_y});
  return bits.call(nvo_dnum::of_bitwisexor, {x_xor_y, al_z});
}

Long of_i(Self self, ReadOnly<Long> al_x, ReadOnly<Long> al_y, ReadOnly<Long> al_z) {
  const auto& bits = self->inv_numerical;
  const Long x_or_not_z = bits.call(nvo_dnum::of_bitwiseor, {al_x, complement(al_z)});
  return bits.call(nvo_dnum::of_bitwisexor, {al_y, x_or_not_z});
}

// The new value of a: b + ((a + round_function(b, c, d) + x + ac) rotated left by s).
template <const auto& round_function>
Long step(Self self, ReadOnly<Long> al_a, ReadOnly<Long> al_b, ReadOnly<Long> al_c,
          ReadOnly<Long> al_d, ReadOnly<Long> al_x, ReadOnly<Long> al_s, ReadOnly<Long> al_ac) {
  Long ll_return = self.call(round_function, {al_b, al_c, al_d});
  ll_return = self.call(nvo_mps::of_addunsigned, {ll_return, al_x});
  ll_return = self.call(nvo_mps::of_addunsigned, {ll_return, al_ac});
  ll_return = self.call(nvo_mps::of_addunsigned, {al_a, ll_return});
  ll_return = self.call(nvo_mps::of_rotateleft, {ll_return, al_s});
  return self.call(nvo_mps::of_addunsigned, {ll_return, al_b});
}

constexpr auto of_ff = step<nvo_mps::of_f>;
constexpr auto of_gg = step<nvo_mps::of_g>;
constexpr auto of_hh = step<nvo_mps::of_h>;
constexpr auto of_ii = step<nvo_mps::of_i>;

// From text to words

// The first UTF-16 code unit of the text. Stored digests rely on a failed conversion giving 0.
Integer of_getunicode(Self self, String as_char) {
  constexpr std::uint16_t system_code_page = 0;
  constexpr std::int16_t units_in_a_long = 2;
  String character = rt_left(as_char, 1);
  const auto size = convert<Integer>(rt_lenbyte(character));
  Long units = 0;
  self.call(nvo_mps::multibytetowidechar,
            {system_code_page, 0, character, size, units, size > 0 ? units_in_a_long : Integer(0)});
  return convert<Integer>(units);
}

// Whole blocks, with room behind the characters for the marker and the 64-bit length.
Long padded_word_count(Long characters) {
  return (rt_long(convert<Double>(convert<ULong>(characters + 8)) * 0.015625) + 1) *
         words_per_block;
}

// Each character takes one byte's place. A code unit from U+0100 on spills into its neighbours,
// sign extension included: stored digests depend on that.
Long of_converttowordarray(Self self, ReadOnly<String> as_origmess, Ref<Array<Long>> al_word) {
  const Long ll_lenofmess = rt_len(as_origmess);
  const Long ll_wordarraylen = padded_word_count(ll_lenofmess);
  Array<Long> ll_word_list;
  for (Long index = 1; index <= ll_wordarraylen; index = index + 1) ll_word_list.set(index, 0);

  const auto merge = [&](Long index, Long bits) {
    const Long word = ll_word_list.get(index);
    ll_word_list.set(index, self->inv_numerical.call(nvo_dnum::of_bitwiseor, {word, bits}));
  };
  const auto place = [&](std::int32_t position, Long code) {
    merge(position / 4 + 1, self.call(nvo_mps::of_lshift, {code, position % 4 * 8}));
  };

  if (!rt_isnull(as_origmess)) {
    for (std::int32_t position = 0; position < ll_lenofmess; ++position) {
      const String ls_char = rt_mid(as_origmess, position + 1, 1);
      place(position, convert<Long>(self.call(nvo_mps::of_getunicode, {ls_char})));
    }
    place(*ll_lenofmess, 0x80);
    merge(ll_wordarraylen - 1, self.call(nvo_mps::of_lshift, {ll_lenofmess, 3}));
    merge(ll_wordarraylen, self.call(nvo_mps::of_rshift, {ll_lenofmess, 29}));
  }
  al_word = std::move(ll_word_list);
  return 1;
}

// From words to the digest

// The four bytes, the least significant first. A null word gives the empty text.
String of_wordtohex(Self self, ReadOnly<Long> al_value) {
  const auto hex_digit = [](std::int32_t digit) {
    return rt_mid("0123456789abcdef", digit + 1, 1);
  };
  String ls_return;
  for (std::int32_t ll_count = 0; ll_count < 4; ++ll_count) {
    const Long shifted = self.call(nvo_mps::of_rshift, {al_value, ll_count * 8});
    const Long ll_temp = self->inv_numerical.call(nvo_dnum::of_bitwiseand, {shifted, 255});
    if (rt_isnull(ll_temp)) continue;
    ls_return = rt_concat(ls_return, hex_digit(*ll_temp / 16), hex_digit(*ll_temp % 16));
  }
  return ls_return;
}

using State = std::array<Long, 4>;

constexpr Long word(std::uint32_t bits) { return convert<Long>(ULong(bits)); }

// Runs the 64 steps over the block that follows the first `words_done` words.
void absorb_block(Self self, State& state, const Array<Long>& words, Long words_done) {
  const State before = state;
  for (const Round& round : rounds) {
    for (std::size_t j = 0; j < round.additive_constants.size(); ++j) {
      const std::int32_t k =
          (round.first_word + round.word_stride * static_cast<std::int32_t>(j)) % words_per_block;
      const Long index = words_done + 1 + k;
      if (index > rt_upperbound(words)) continue;
      // The words take turns at being a: abcd, dabc, cdab, bcda.
      const auto in_turn = [&](std::size_t role) -> Long& { return state[(role - j) % 4]; };
      in_turn(0) = self.call(round.step_function,
                             {in_turn(0), in_turn(1), in_turn(2), in_turn(3), words.get(index),
                              round.rotate_counts[j % 4], word(round.additive_constants[j])});
    }
  }
  for (std::size_t i = 0; i < state.size(); ++i) {
    state[i] = self.call(nvo_mps::of_addunsigned, {state[i], before[i]});
  }
}

// A null text has no block, and so gives the initial state. Callers may rely on that.
String digest(Self self, const String& text, State state) {
  Array<Long> ll_temp;
  self.call(nvo_mps::of_converttowordarray, {text, ll_temp});
  const Long ll_wordarraylen = padded_word_count(rt_len(text));
  for (Long done = 0; done < ll_wordarraylen; done = done + words_per_block) {
    absorb_block(self, state, ll_temp, done);
  }
  String ls_return;
  for (const Long value : state) {
    ls_return = rt_concat(ls_return, self.call(nvo_mps::of_wordtohex, {value}));
  }
  return rt_lower(ls_return);
}

// MD5 from an initial state of our own. Stored digests depend on these four words.
String of_em(Self self, ReadOnly<String> as_origmess) {
  return digest(self, as_origmess,
                {word(0x5c3e91a7), word(0xd2486f0b), word(0x8b17e4c9), word(0x36f0a25d)});
}

String of_es(Self self, ReadOnly<String> as_origmess) {
  return digest(self, as_origmess,
                {word(0x67452301), word(0xefcdab89), word(0x98badcfe), word(0x10325476)});
}

}  // namespace

#define RT_CLASS_NUMBER 15
RT_EXPORT_CLASS(nvo_mps, NVO_MPS_TABLE)

}  // namespace store::digest
