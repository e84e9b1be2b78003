#include "platform/create_once.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/descriptor.h"

namespace store::platform {

void create_once(const std::filesystem::path& file, std::string_view content,
                 std::filesystem::perms permissions) {
  if (exists(symlink_status(file))) return;

  std::string draft = file.string() + ".XXXXXX";
  const Descriptor descriptor(mkostemp(draft.data(), O_CLOEXEC));
  errno = descriptor.is_open() ? ENOSPC : errno;  // a short write sets none
  // Unlike rename, link never replaces a file that has appeared meanwhile.
  const bool is_there =
      descriptor.is_open() &&
      write(descriptor.get(), content.data(), content.size()) == std::ssize(content) &&
      fchmod(descriptor.get(), static_cast<mode_t>(permissions)) == 0 &&
      fsync(descriptor.get()) == 0 && (link(draft.c_str(), file.c_str()) == 0 || errno == EEXIST);
  const int error = errno;
  if (descriptor.is_open()) unlink(draft.c_str());
  if (!is_there)
    throw std::system_error(error, std::generic_category(), "cannot create " + file.string());
}

}  // namespace store::platform
