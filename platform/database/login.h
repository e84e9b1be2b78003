// Who connects to a database.
#pragma once

#include <string>

namespace store::platform {

// All in UTF-8.
struct Login {
  std::string database;
  std::string name;
  std::string program;
  std::string net_address;
};

}  // namespace store::platform
