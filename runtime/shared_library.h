// A shared library loaded at run time.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace store {

// The folder of the running program, which is where its libraries are.
std::filesystem::path program_folder();

// Its code stays in the process for good, so nothing that points into it can dangle.
class SharedLibrary {
 public:
  // Fails with the file's name if it cannot be loaded.
  explicit SharedLibrary(const std::filesystem::path& file);

  // Fails with both names if the library has no such entry point.
  template <class FunctionPointer>
  FunctionPointer entry(const std::string& name) const {
    return reinterpret_cast<FunctionPointer>(find(name));
  }

  void* handle() const { return handle_.get(); }

 private:
  void* find(const std::string& name) const;

  std::filesystem::path file_;
  std::unique_ptr<void, int (*)(void*)> handle_;
};

}  // namespace store
