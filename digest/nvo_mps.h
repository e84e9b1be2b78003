// nvo_mps: the MD5 digest (RFC 1321) of a text. A word is 32 unsigned bits carried in a long.
#pragma once

#include <tuple>

#include "bitarith/nvo_dnum.h"
#include "runtime/class_table.h"

#define NVO_MPS_ROUND Long(ReadOnly<Long> al_x, ReadOnly<Long> al_y, ReadOnly<Long> al_z)
#define NVO_MPS_STEP                                                                       \
  Long(ReadOnly<Long> al_a, ReadOnly<Long> al_b, ReadOnly<Long> al_c, ReadOnly<Long> al_d, \
       ReadOnly<Long> al_x, ReadOnly<Long> al_s, ReadOnly<Long> al_ac)
#define NVO_MPS_SHIFT Long(ReadOnly<Long> al_oldvalue, ReadOnly<Long> al_shiftbits)

// clang-format off
#define NVO_MPS_TABLE(EXTERNAL, FUNCTION, OVERLOAD)                                                 \
  EXTERNAL(21, multibytetowidechar, kernel32("MultiByteToWideChar"),                                \
           Integer(UInt codepage, ULong dwflags, Ref<String> lpmultibytestr, Integer cchmultibyte,  \
                   Ref<Long> lpwidecharstr, Integer cchwidechar))                                   \
  FUNCTION(22, of_addunsigned, Long(ReadOnly<Long> al_x, ReadOnly<Long> al_y))                      \
  FUNCTION(23, of_converttowordarray, Long(ReadOnly<String> as_origmess, Ref<Array<Long>> al_word)) \
  FUNCTION(24, of_f, NVO_MPS_ROUND)                                                                 \
  FUNCTION(25, of_ff, NVO_MPS_STEP)                                                                 \
  FUNCTION(26, of_g, NVO_MPS_ROUND)                                                                 \
  FUNCTION(27, of_gg, NVO_MPS_STEP)                                                                 \
  FUNCTION(28, of_h, NVO_MPS_ROUND)                                                                 \
  FUNCTION(29, of_hh, NVO_MPS_STEP)                                                                 \
  FUNCTION(30, of_i, NVO_MPS_ROUND)                                                                 \
  FUNCTION(31, of_ii, NVO_MPS_STEP)                                                                 \
  FUNCTION(32, of_wordtohex, String(ReadOnly<Long> al_value))                                       \
  FUNCTION(33, of_rshift, NVO_MPS_SHIFT)                                                            \
  FUNCTION(34, of_rotateleft, NVO_MPS_SHIFT)                                                        \
  FUNCTION(35, of_monbits, Long(ReadOnly<Long> al_oldvalue))                                        \
  FUNCTION(36, of_m2power, Long(ReadOnly<Long> al_oldvalue))                                        \
  FUNCTION(37, of_lshift, NVO_MPS_SHIFT)                                                            \
  FUNCTION(38, of_getunicode, Integer(String as_char))                                              \
  FUNCTION(39, of_em, String(ReadOnly<String> as_origmess))                                         \
  FUNCTION(40, of_es, String(ReadOnly<String> as_origmess))
// clang-format on

namespace store {

struct nvo_mps {
  static constexpr NamedType type{"nvo_mps", 3, NamedType::object};

  ObjectRef<nvo_dnum> inv_numerical;
  auto fields() { return std::tie(inv_numerical); }

  RT_DECLARE_SLOTS(nvo_mps, NVO_MPS_TABLE)
};

}  // namespace store
