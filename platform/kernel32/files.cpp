// Open files and searches, and the handles that stand for them.
#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

#include "platform/descriptor.h"
#include "platform/kernel32/last_error.h"
#include "platform/kernel32/search.h"
#include "platform/kernel32/stored_times.h"
#include "runtime/code_page.h"
#include "runtime/export.h"

namespace store::platform::kernel32 {

using Handle = std::uint32_t;

struct SecurityAttributes {
  std::uint32_t length;
  std::uint32_t descriptor;
  Bool inherit_handle;
};
static_assert(sizeof(SecurityAttributes) == 12);

struct FindData {
  std::uint32_t attributes;
  FileTimes times;
  std::uint32_t size_high, size_low, reserved0, reserved1;
  std::array<char, 260> name;
  std::array<char, 14> alternate_name;
};
static_assert(sizeof(FindData) == 320);

namespace {

namespace fs = std::filesystem;

constexpr Handle invalid_handle = 0xFFFFFFFF;
constexpr std::uint32_t generic_write = 0x40000000;
constexpr std::uint32_t open_existing = 3;
constexpr std::uint32_t attribute_directory = 0x10;
constexpr std::uint32_t attribute_archive = 0x20;

enum class Use { reading, writing, search };

struct Opened {
  Descriptor descriptor;
  Use use;
};

std::map<Handle, Opened> handles;

// The lowest number that is free, from 1.
Handle add_handle(Descriptor descriptor, Use use) {
  Handle handle = 1;
  while (handles.contains(handle)) ++handle;
  handles.emplace(handle, Opened{std::move(descriptor), use});
  return handle;
}

const Opened& file_of(Handle handle) {
  const auto found = handles.find(handle);
  if (found == handles.end() || found->second.use == Use::search) {
    throw Refusal{ErrorCode::invalid_handle};
  }
  return found->second;
}

fs::path to_path(const char* name) {
  if (name == nullptr) throw Refusal{ErrorCode::invalid_parameter};
  const auto utf8 = to_utf8(name, active_code_page());
  if (!utf8) throw Refusal{ErrorCode::invalid_name};
  return *utf8;
}

Descriptor open_path(const fs::path& path, int flags) {
  Descriptor descriptor(open(path.c_str(), flags | O_CLOEXEC));
  if (!descriptor.is_open()) throw system_refusal();
  return descriptor;
}

}  // namespace

// Opens an existing regular file, and nothing else: it never creates, truncates or waits. Linux has
// no share modes, and handles are never inherited.
RT_EXPORT Handle CreateFileA(const char* name, std::uint32_t access, std::uint32_t /*share_mode*/,
                             const SecurityAttributes* /*security*/, std::uint32_t disposition,
                             std::uint32_t /*attributes*/, Handle /*template_file*/) {
  return answer_or(invalid_handle, [&] {
    if (disposition != open_existing) throw Refusal{ErrorCode::not_supported};
    // Look before opening: merely opening a pipe or a device can disturb whoever uses it.
    const Descriptor found = open_path(to_path(name), O_PATH);
    if (!S_ISREG(status_of(found).st_mode)) throw Refusal{ErrorCode::access_denied};
    const bool for_writing = (access & generic_write) != 0;
    return add_handle(open_path(found.path(), (for_writing ? O_WRONLY : O_RDONLY) | O_NONBLOCK),
                      for_writing ? Use::writing : Use::reading);
  });
}

RT_EXPORT Bool GetFileTime(Handle file, FileTime* creation, FileTime* last_access,
                           FileTime* last_write) {
  return succeeds([&] {
    const FileTimes times = read_times(file_of(file).descriptor);
    *creation = times.creation;
    *last_access = times.last_access;
    *last_write = times.last_write;
  });
}

RT_EXPORT Bool SetFileTime(Handle file, const FileTime* creation, const FileTime* last_access,
                           const FileTime* last_write) {
  return succeeds([&] {
    const Opened& opened = file_of(file);
    if (opened.use != Use::writing) throw Refusal{ErrorCode::access_denied};
    store_times(opened.descriptor, {*creation, *last_access, *last_write});
  });
}

RT_EXPORT Bool CloseHandle(Handle file) {
  return succeeds([&] {
    file_of(file);
    handles.erase(file);
  });
}

RT_EXPORT Handle FindFirstFileA(const char* search, FindData* data) {
  return answer_or(invalid_handle, [&] {
    const fs::path path = first_match(to_path(search));
    Descriptor found = open_path(path, O_PATH);
    const struct stat status = status_of(found);
    FindData filled{};
    filled.attributes = S_ISDIR(status.st_mode) ? attribute_directory : attribute_archive;
    filled.times = read_times(found);
    filled.size_high = static_cast<std::uint32_t>(status.st_size >> 32);
    filled.size_low = static_cast<std::uint32_t>(status.st_size);
    from_stored_utf8(path.filename().native(), active_code_page())
        .copy(filled.name.data(), filled.name.size() - 1);
    *data = filled;
    return add_handle(std::move(found), Use::search);
  });
}

RT_EXPORT Bool FindClose(Handle search) {
  return succeeds([&] {
    const auto found = handles.find(search);
    if (found == handles.end() || found->second.use != Use::search) {
      throw Refusal{ErrorCode::invalid_handle};
    }
    handles.erase(found);
  });
}

}  // namespace store::platform::kernel32
