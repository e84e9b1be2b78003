#include "platform/database/connection_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <tuple>

#include "runtime/connection.h"

namespace store::platform {
namespace {

// Each field ends at its first byte 0.
using Field = std::array<char, 512>;

struct Record {
  Field name, program, net_address;
};

// A record has two locks, so that nobody reads it between its being claimed and being filled.
enum Lock { claimed, filled };

off_t offset_of(int record) { return record * static_cast<off_t>(sizeof(Record)); }

struct flock lock_of(int record, Lock lock) {
  return {.l_type = F_WRLCK,
          .l_whence = SEEK_SET,
          .l_start = offset_of(record) + lock,
          .l_len = 1,
          .l_pid = 0};
}

[[noreturn]] void fail() {
  throw SqlError(std::string("cannot use its list of connections: ") + std::strerror(errno));
}

// The locks belong to the open file, not to the process, so one process can hold many records.
bool try_lock(const Descriptor& file, int record, Lock lock) {
  struct flock request = lock_of(record, lock);
  if (fcntl(file.get(), F_OFD_SETLK, &request) == 0) return true;
  if (errno != EAGAIN && errno != EACCES) fail();
  return false;
}

bool is_held_by_another(const Descriptor& file, int record) {
  struct flock request = lock_of(record, filled);
  if (fcntl(file.get(), F_OFD_GETLK, &request) != 0) fail();
  return request.l_type != F_UNLCK;
}

Field to_field(const std::string& text) {
  Field field{};
  if (text.size() >= field.size()) throw SqlError("the login, program name or address is too long");
  text.copy(field.data(), text.size());
  return field;
}

std::string from_field(const Field& field) {
  return {field.data(), strnlen(field.data(), field.size())};
}

// Whoever may use the database must be able to use the list, so a new list gets the database's
// group, owner and permissions, as far as this user may give them.
void share_like(const std::filesystem::path& database, const Descriptor& list) {
  struct stat model {};
  if (stat(database.c_str(), &model) != 0) return;
  std::ignore = fchown(list.get(), geteuid() == 0 ? model.st_uid : geteuid(), model.st_gid);
  fchmod(list.get(), (model.st_mode & DEFFILEMODE) | S_IRUSR | S_IWUSR);
}

Descriptor open_list(const std::filesystem::path& database) {
  const std::string name = database.string() + "-connections";
  Descriptor created(open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (created.is_open()) {
    share_like(database, created);
    return created;
  }
  Descriptor existing(errno == EEXIST ? open(name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC) : -1);
  if (!existing.is_open()) throw SqlError(name + ": " + std::strerror(errno));
  return existing;
}

}  // namespace

ConnectionList::ConnectionList(const std::filesystem::path& database, const Login& login)
    : file_(open_list(database)) {
  const Record record{to_field(login.name), to_field(login.program), to_field(login.net_address)};
  while (!try_lock(file_, own_record_, claimed)) ++own_record_;
  if (pwrite(file_.get(), &record, sizeof record, offset_of(own_record_)) != sizeof record ||
      !try_lock(file_, own_record_, filled)) {
    fail();
  }
}

std::vector<ConnectionList::Entry> ConnectionList::entries() const {
  std::vector<Entry> entries;
  for (int number = 0;; ++number) {
    const bool is_open = number == own_record_ || is_held_by_another(file_, number);
    Record record{};
    if (pread(file_.get(), &record, sizeof record, offset_of(number)) != sizeof record) break;
    if (!is_open) continue;
    entries.push_back({number + 1, from_field(record.name), from_field(record.program),
                       from_field(record.net_address)});
  }
  return entries;
}

}  // namespace store::platform
