// An ODBC data source "shop" over an SQLite file, configured inside a test's own folder.
#pragma once

#include "tests/support/process.h"
#include "tests/support/temporary_folder.h"

namespace store::testing {

class OdbcSource {
 public:
  explicit OdbcSource(const TemporaryFolder& folder)
      : system_files_("ODBCSYSINI", folder.path()), user_file_("ODBCINI", folder / "odbc.ini") {
    folder.write("odbcinst.ini", "[SQLite]\nDriver = libsqlite3odbc.so\n");
    folder.write("odbc.ini", "[shop]\nDriver = SQLite\nTimeout = 100\nDatabase = " +
                                 (folder / "store.db").string() + "\n");
  }

 private:
  ScopedEnvironment system_files_;
  ScopedEnvironment user_file_;
};

}  // namespace store::testing
