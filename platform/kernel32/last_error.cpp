#include "platform/kernel32/last_error.h"

#include <cerrno>

#include "runtime/export.h"

namespace store::platform::kernel32 {
namespace {

ErrorCode last_error = ErrorCode::none;

}  // namespace

Refusal system_refusal() {
  switch (errno) {
    case ENOENT: return {ErrorCode::file_not_found};
    case ENOTDIR: return {ErrorCode::path_not_found};
    case EMFILE: return {ErrorCode::too_many_open_files};
    case EACCES:
    case EPERM:
    case EROFS: return {ErrorCode::access_denied};
    case ENOTSUP: return {ErrorCode::not_supported};
    case ENAMETOOLONG: return {ErrorCode::invalid_name};
    default: return {ErrorCode::general_failure};
  }
}

void set_last_error(ErrorCode code) { last_error = code; }

RT_EXPORT std::uint32_t GetLastError() { return static_cast<std::uint32_t>(last_error); }

}  // namespace store::platform::kernel32
