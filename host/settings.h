// A workstation's settings, from its workstation.toml.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/code_page.h"
#include "runtime/text.h"

namespace store::host {

// A Text is in the workstation's code page, and a std::string in UTF-8.
struct Settings {
  struct RegistryValue {
    Text key, name, value;
  };

  std::filesystem::path folder;

  Text apptitle, appid, regkey, g_branch_no;
  bool system_init;
  std::int16_t oem_flag;

  CodePage code_page;
  bool uses_system_clock;
  std::string net_address;

  std::filesystem::path database_file;
  std::string dsn;
  Text database_name, login;

  std::vector<RegistryValue> registry;
};

// Makes the folder and the file if they are missing. Throws UsageError, with the line, for a
// setting that is wrong or unknown.
Settings load_settings(const std::filesystem::path& folder);

}  // namespace store::host
