// From SQL Server's dialect to SQLite's.
#pragma once

#include <string>
#include <string_view>

namespace store::platform {

// Applies three rules outside quotes, whatever the case of the words:
//   SELECT TOP n ...    becomes  SELECT ... LIMIT n
//   INSERT table ...    becomes  INSERT INTO table ...
//   database.dbo.table  becomes  database.table
std::string to_sqlite_dialect(std::string_view statement);

}  // namespace store::platform
