// A connection through an ODBC data source: the road to a SQL Server.
#pragma once

#include <memory>
#include <string>

#include "platform/database/login.h"
#include "runtime/connection.h"

namespace store::platform {

// Statements go to the driver unchanged, and nothing is committed until commit(). Throws SqlError,
// naming the data source, if it cannot connect. The password is neither kept nor put in an error.
std::unique_ptr<Connection> open_odbc(const std::string& data_source, const Login& login,
                                      const std::string& password);

// A value as it must stand in a connection string, where it cannot end its attribute.
std::string odbc_escaped(const std::string& value);

}  // namespace store::platform
