// How the entries of this library fail: they answer a failure value and leave a code for
// GetLastError.
#pragma once

#include <cstdint>
#include <exception>

namespace store::platform::kernel32 {

using Bool = std::int32_t;

enum class ErrorCode : std::uint32_t {
  none = 0,
  file_not_found = 2,
  path_not_found = 3,
  too_many_open_files = 4,
  access_denied = 5,
  invalid_handle = 6,
  general_failure = 31,
  not_supported = 50,
  invalid_parameter = 87,
  insufficient_buffer = 122,
  invalid_name = 123,
  no_translation = 1113,
};

// Thrown inside the library, and caught by `answer_or`.
struct Refusal {
  ErrorCode code;
};

// The refusal that errno stands for.
Refusal system_refusal();

void set_last_error(ErrorCode code);

// The edge of an entry: what `work` gives, or `failure` with the last error set.
template <class Result, class Work>
Result answer_or(Result failure, Work work) noexcept {
  try {
    return work();
  } catch (const Refusal& refusal) {
    set_last_error(refusal.code);
  } catch (const std::exception&) {
    set_last_error(ErrorCode::general_failure);
  }
  return failure;
}

// The same for an entry that only says whether it succeeded.
template <class Work>
Bool succeeds(Work work) noexcept {
  return answer_or<Bool>(0, [&] {
    work();
    return 1;
  });
}

}  // namespace store::platform::kernel32
