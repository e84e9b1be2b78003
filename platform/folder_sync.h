// Making it last through a power cut that a file was added to its folder, or removed.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "platform/descriptor.h"

namespace store::platform {

// False if that cannot be done, as on some file systems.
inline bool sync_folder_of(const std::filesystem::path& file) {
  const Descriptor folder(open(absolute(file).parent_path().c_str(), O_RDONLY | O_CLOEXEC));
  return folder.is_open() && fsync(folder.get()) == 0;
}

}  // namespace store::platform
