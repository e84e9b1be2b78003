// An ODBC data source, configured inside a test's own folder.
#pragma once

#include <string>

#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"

namespace store::testing {

// The driver manager remembers where it first looked for drivers, and what it has read of a source.
// So each source names its driver's library itself, and has a name of its own.
class OdbcSource {
 public:
  // Over the folder's SQLite file.
  explicit OdbcSource(const TemporaryFolder& folder)
      : OdbcSource(folder, "Driver = " SQLITE_DRIVER
                           "\nTimeout = 100\nFKSupport = yes\nDatabase = " +
                               (folder / "store.db").string()) {}

  OdbcSource(const TemporaryFolder& folder, const std::string& settings)
      : name_(folder.path().filename()),
        system_files_("ODBCSYSINI", folder.path()),
        user_file_("ODBCINI", folder / "odbc.ini") {
    folder.write("odbc.ini", "[" + name_ + "]\n" + settings + "\n");
  }

  const std::string& name() const { return name_; }

 private:
  std::string name_;
  ScopedEnvironment system_files_;
  ScopedEnvironment user_file_;
};

}  // namespace store::testing
