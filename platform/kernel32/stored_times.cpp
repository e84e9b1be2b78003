#include "platform/kernel32/stored_times.h"

#include <endian.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include <array>
#include <optional>

#include "platform/time_zone.h"

namespace store::platform::kernel32 {
namespace {

// Holds the file time: 8 bytes, the least significant first.
constexpr const char* creation_attribute = "user.storeservices.creation_time";

FileTime from_stamp(statx_timestamp stamp) {
  return to_file_time(std::chrono::sys_seconds(std::chrono::seconds(stamp.tv_sec)),
                      Ticks(stamp.tv_nsec / 100));
}

std::optional<FileTime> stored_creation_time(const Descriptor& file) {
  // By name, because fgetxattr does not take an O_PATH descriptor.
  FileTime stored{};
  if (getxattr(file.path().c_str(), creation_attribute, &stored, sizeof stored) != sizeof stored) {
    return std::nullopt;
  }
  return FileTime{le32toh(stored.low), le32toh(stored.high)};
}

}  // namespace

struct stat status_of(const Descriptor& file) {
  struct stat status {};
  if (fstat(file.get(), &status) != 0) throw system_refusal();
  return status;
}

FileTimes read_times(const Descriptor& file) {
  struct statx status {};
  if (statx(file.get(), "", AT_EMPTY_PATH, STATX_ATIME | STATX_MTIME | STATX_BTIME, &status) != 0) {
    throw system_refusal();
  }
  const bool has_birth_time = (status.stx_mask & STATX_BTIME) != 0;
  const auto stored = stored_creation_time(file);
  return {.creation =
              stored ? *stored : from_stamp(has_birth_time ? status.stx_btime : status.stx_mtime),
          .last_access = from_stamp(status.stx_atime),
          .last_write = from_stamp(status.stx_mtime)};
}

void store_times(const Descriptor& file, const FileTimes& times) {
  const FileTime checked = to_file_time(to_instant(times.creation));
  const FileTime creation{htole32(checked.low), htole32(checked.high)};
  const std::array wanted{to_timespec(to_instant(times.last_access)),
                          to_timespec(to_instant(times.last_write))};
  const struct stat before = status_of(file);

  if (futimens(file.get(), wanted.data()) != 0) throw system_refusal();
  try {
    // A file system silently cuts a time down to the range that it can hold.
    const struct stat after = status_of(file);
    if (after.st_atim.tv_sec != wanted[0].tv_sec || after.st_mtim.tv_sec != wanted[1].tv_sec) {
      throw Refusal{ErrorCode::invalid_parameter};
    }
    if (fsetxattr(file.get(), creation_attribute, &creation, sizeof creation, 0) != 0) {
      throw system_refusal();
    }
  } catch (const Refusal&) {
    futimens(file.get(), std::array{before.st_atim, before.st_mtim}.data());
    throw;
  }
}

}  // namespace store::platform::kernel32
