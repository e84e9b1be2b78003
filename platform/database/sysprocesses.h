// SQL Server's table of connections, as an SQLite virtual table.
#pragma once

#include <sqlite3.h>

namespace store::platform {

// The id of the one database that an embedded file holds.
inline constexpr int embedded_dbid = 1;

// Its client data is the ConnectionList that it shows.
const sqlite3_module& sysprocesses_module();

}  // namespace store::platform
