/*
 * Finds the running program's folder through Linux's /proc and wraps dlopen and dlsym, turning
 * their errors into a Failure that names the file.
 */
#include "runtime/shared_library.h"

#include <dlfcn.h>

#include "runtime/error.h"

namespace store {

std::filesystem::path program_folder() {
  return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// The absolute path keeps dlopen from searching the library path for a bare name. RTLD_NOW makes
// an unresolved function fail here instead of at its first call.
SharedLibrary::SharedLibrary(const std::filesystem::path& file)
    : file_(std::filesystem::absolute(file)),
      handle_(dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE), dlclose) {
  if (!handle_) throw Failure("cannot load " + file_.filename().string() + ": " + dlerror());
}

void* SharedLibrary::find(const std::string& name) const {
  void* const address = dlsym(handle_.get(), name.c_str());
  if (address == nullptr) throw Failure(file_.filename().string() + " has no entry point " + name);
  return address;
}

}  // namespace store
