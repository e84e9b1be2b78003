// From code-page bytes to UTF-16.
#include <algorithm>
#include <cstdint>

#include "platform/kernel32/last_error.h"
#include "runtime/code_page.h"
#include "runtime/export.h"

namespace store::platform::kernel32 {

// Answers the number of code units written. Writes all of them or, answering 0, none. Code page 0
// is the workstation's.
RT_EXPORT std::int16_t MultiByteToWideChar(std::uint16_t code_page, std::uint32_t flags,
                                           const char* bytes, std::int16_t byte_count,
                                           char16_t* units, std::int16_t room) {
  // A text of broken characters fails here once for each of them, so this entry throws no refusal.
  const auto refuse = [](ErrorCode code) -> std::int16_t {
    set_last_error(code);
    return 0;
  };
  return answer_or<std::int16_t>(0, [&] {
    const CodePage page = code_page == 0 ? active_code_page() : static_cast<CodePage>(code_page);
    const bool is_known = page == CodePage::chinese || page == CodePage::western;
    if (!is_known || flags != 0 || bytes == nullptr || byte_count <= 0) {
      return refuse(ErrorCode::invalid_parameter);
    }
    const auto converted = to_utf16({bytes, static_cast<std::size_t>(byte_count)}, page);
    if (!converted) return refuse(ErrorCode::no_translation);
    if (std::ssize(*converted) > room) return refuse(ErrorCode::insufficient_buffer);
    std::ranges::copy(*converted, units);
    return static_cast<std::int16_t>(converted->size());
  });
}

}  // namespace store::platform::kernel32
