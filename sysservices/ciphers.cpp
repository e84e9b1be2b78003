// Scrambling, which has no key, and encryption through the cipher library.
#include <cstdint>
#include <string>

#include "runtime/text_operations.h"
#include "sysservices/nvo_qv.h"

namespace store::sysservices {
namespace {

// Stored texts depend on these two.
constexpr std::int32_t step_factor = 37;
constexpr std::int32_t step_offset = 11;

enum class Direction { add = 1, subtract = -1 };

// Shifts each byte of a trimmed text by an amount that depends on its position. A result that a
// trimmed text cannot hold (0, or a blank at either end) is shifted again. That ends, at the
// latest back at the byte it began with, and the other direction retraces the same steps.
String shifted(const String& ls_text, Direction direction) {
  const Long ll_len = rt_lenbyte(ls_text);
  std::string ls_result((*ls_text).bytes());
  Long i = 0;
  for (char& byte : ls_result) {
    i = i + 1;
    const Long shift = step_factor * (ll_len - i - step_offset) * static_cast<int>(direction);
    const bool at_an_end = i == 1 || i == ll_len;
    do {
      byte = *rt_char(shift + static_cast<unsigned char>(byte));
    } while (byte == 0 || (at_an_end && byte == ' '));
  }
  return Text(ls_result);
}

// The empty text if the library reports a failure.
String through_cipher(Self self, decltype(nvo_qv::zrvk12)& entry, String as_source) {
  String ls_temp = rt_space(512);
  const Integer li_ret = self.call(entry, {as_source, ls_temp});
  return li_ret == 0 ? ls_temp : "";
}

}  // namespace

String of_str_encrypt(Self /*self*/, String as_source) {
  return shifted(rt_reverse(rt_trim(as_source)), Direction::add);
}

String of_str_decrypt(Self /*self*/, String as_source) {
  return rt_reverse(shifted(rt_trim(as_source), Direction::subtract));
}

String of_new_encrypt(Self self, String as_source) {
  return through_cipher(self, nvo_qv::zrvk12, as_source);
}

String of_new_decrypt(Self self, String as_source) {
  return through_cipher(self, nvo_qv::zrvk13, as_source);
}

}  // namespace store::sysservices
