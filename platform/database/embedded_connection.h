// The embedded database: one SQLite file that several workstation processes can share.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/database/login.h"
#include "runtime/connection.h"

namespace store::platform {

// A file that is missing or has no tables gets those of a new installation; any other is left as
// it is. The connection offers what the statements expect of a SQL Server: getdate(), sysobjects,
// master.dbo.sysprocesses and master.dbo.sysdatabases. It waits some seconds for a busy database.
// Throws SqlError, naming the file, if that cannot be opened or is damaged.
std::unique_ptr<Connection> open_embedded(const std::filesystem::path& file, const Login& login);

}  // namespace store::platform
