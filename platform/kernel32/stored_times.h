// Where a file's three times are kept.
//
// Linux cannot set a birth time, so a creation time that was set goes into an extended attribute.
// Reading takes that attribute, else the birth time, else the last-write time.
#pragma once

#include <sys/stat.h>

#include "platform/descriptor.h"
#include "platform/kernel32/file_time.h"

namespace store::platform::kernel32 {

struct FileTimes {
  FileTime creation;
  FileTime last_access;
  FileTime last_write;
};

// For these two, the descriptor need only designate the file (O_PATH).
struct stat status_of(const Descriptor& file);
FileTimes read_times(const Descriptor& file);

// Stores all three, or refuses and leaves the file's times as they were.
void store_times(const Descriptor& file, const FileTimes& times);

}  // namespace store::platform::kernel32
