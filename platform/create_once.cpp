#include "platform/create_once.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/descriptor.h"
#include "platform/folder_sync.h"

namespace store::platform {

void create_once(const std::filesystem::path& file, std::string_view content,
                 std::filesystem::perms permissions) {
  if (access(file.c_str(), F_OK) == 0) return;

  std::string draft = file.string() + ".XXXXXX";
  const Descriptor descriptor(mkostemp(draft.data(), O_CLOEXEC));
  const auto require = [&](bool succeeded) {
    if (succeeded) return;
    const int error = errno;
    if (descriptor.is_open()) unlink(draft.c_str());
    throw std::system_error(error, std::generic_category(), "cannot create " + file.string());
  };
  require(descriptor.is_open());
  while (!content.empty()) {
    const ssize_t written = write(descriptor.get(), content.data(), content.size());
    require(written > 0);
    content.remove_prefix(static_cast<std::size_t>(written));
  }
  require(fchmod(descriptor.get(), static_cast<mode_t>(permissions)) == 0);
  require(fsync(descriptor.get()) == 0);
  // Unlike rename, link never replaces a file that has appeared meanwhile.
  require(link(draft.c_str(), file.c_str()) == 0 || errno == EEXIST);
  unlink(draft.c_str());
  sync_folder_of(file);
}

}  // namespace store::platform
