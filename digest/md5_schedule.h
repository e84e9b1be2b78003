// The 64 steps of MD5, from RFC 1321 section 3.4.
#pragma once

#include <array>
#include <cstdint>

#include "digest/nvo_mps.h"

namespace store::digest {

struct Round {
  decltype(nvo_mps::of_ff)& step_function;
  // Step j takes word (first_word + j * word_stride) mod 16 of the block.
  std::int32_t first_word;
  std::int32_t word_stride;
  std::array<std::int32_t, 4> rotate_counts;
  std::array<std::uint32_t, 16> additive_constants;
};

// clang-format off
inline constexpr std::array<Round, 4> rounds{{
    {nvo_mps::of_ff, 0, 1, {7, 12, 17, 22},
     {0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
      0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821}},
    {nvo_mps::of_gg, 1, 5, {5, 9, 14, 20},
     {0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
      0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a}},
    {nvo_mps::of_hh, 5, 3, {4, 11, 16, 23},
     {0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
      0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665}},
    {nvo_mps::of_ii, 0, 7, {6, 10, 15, 21},
     {0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
      0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391}},
}};
// clang-format on

}  // namespace store::digest
