// How many connections the application has open: those with its login, program name and database.
#include <cstdint>
#include <limits>
#include <string_view>

#include "runtime/number_operations.h"
#include "runtime/sql.h"
#include "sysservices/globals.h"
#include "sysservices/nvo_qv.h"

namespace store::sysservices {
namespace {

// 0 if the query fails.
Integer count(std::string_view statement) {
  constexpr std::int16_t most = std::numeric_limits<std::int16_t>::max();
  Long li_num;
  const String ls_logid = sqlca->logid;
  rt_sql_select(*sqlca, statement, {ls_logid, gvar->appid, sqlca->database}, li_num);
  return li_num > most ? most : convert<Integer>(li_num);
}

}  // namespace

Integer of_get_connect_count(Self /*self*/) {
  return count(
      "select count ( a.spid ) from master.dbo.sysprocesses a , master.dbo.sysdatabases b where a.dbid =b.dbid and a.loginame =' ' and a.program_name =' ' and b.name =' '");
}

Integer of_get_connect_machine_count(Self /*self*/) {
  return count(
      "select count ( distinct a.net_address ) from master.dbo.sysprocesses a , master.dbo.sysdatabases b where a.dbid =b.dbid and a.loginame =' ' and a.program_name =' ' and b.name =' '");
}

}  // namespace store::sysservices
