// The connections that are open on an embedded database, from any process.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/database/login.h"
#include "platform/descriptor.h"

namespace store::platform {

// The list is a file of fixed-size records beside the database. A record counts only while its
// connection holds a lock on it, and the system drops that lock however the process ends.
class ConnectionList {
 public:
  // The file is one database, whatever a client calls it, so an entry names none.
  struct Entry {
    int spid;
    std::string login, program, net_address;
  };

  // Enters `login`, for as long as this object lives. Throws SqlError if it cannot.
  ConnectionList(const std::filesystem::path& database, const Login& login);

  std::vector<Entry> entries() const;

 private:
  Descriptor file_;
  int own_record_ = 0;
};

}  // namespace store::platform
