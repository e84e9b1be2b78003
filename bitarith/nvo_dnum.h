// nvo_dnum: arithmetic on 32-bit values written as texts of binary digits.
#pragma once

#include <tuple>

#include "runtime/class_table.h"

// clang-format off
#define NVO_DNUM_TABLE(EXTERNAL, FUNCTION, OVERLOAD)                  \
  OVERLOAD(21, of_binary_ulong, of_binary, String(ULong aul_decimal)) \
  OVERLOAD(22, of_binary_long, of_binary, String(Long al_decimal))    \
  FUNCTION(23, of_binarytodecimalunsigned, ULong(String as_binary))   \
  FUNCTION(24, of_decimal, Long(String as_binary))                    \
  FUNCTION(25, of_bitwisenot, String(String as_bitvalue))             \
  FUNCTION(26, of_bitwisefill, String(String as_bitvalue))            \
  FUNCTION(27, of_bitwiseand, Long(Long al_value1, Long al_value2))   \
  FUNCTION(28, of_bitwiseor, Long(Long al_value1, Long al_value2))    \
  FUNCTION(29, of_bitwisexor, Long(Long al_value1, Long al_value2))
// clang-format on

namespace store {

struct nvo_dnum {
  static constexpr NamedType type{"nvo_dnum", 2, NamedType::auto_instantiated};
  static auto fields() { return std::tie(); }

  RT_DECLARE_SLOTS(nvo_dnum, NVO_DNUM_TABLE)
};

}  // namespace store
