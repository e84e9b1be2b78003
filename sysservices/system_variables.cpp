// Settings of the whole installation, one row each in t_sys_system. An id is found whatever its
// case and the blanks around it.
#include "runtime/sql.h"
#include "runtime/text_operations.h"
#include "sysservices/globals.h"
#include "sysservices/nvo_qv.h"

namespace store::sysservices {

// True only once the value is committed. Callers rely on the COMMIT and the ROLLBACK ending the
// whole transaction, their own changes included.
Boolean of_set_sysvar(Self /*self*/, String ls_varcode, String ls_varvalue) {
  const auto succeeded = [] { return sqlca->sqlcode == sql_ok; };
  rt_sql_update(
      *sqlca,
      "update t_sys_system SET sys_var_value =' ' WHERE ( Upper ( LTRIM ( RTRIM ( sys_var_id ) ) ) =Upper ( LTRIM ( RTRIM ( ' ' ) ) ) )",
      {ls_varvalue, ls_varcode});
  if (succeeded() && sqlca->sqlnrows == 0) {
    rt_sql_insert(
        *sqlca,
        "INSERT t_sys_system ( sys_var_id , sys_var_name , sys_var_value ) VALUES ( ' ' , ' ' , ' ' )",
        {ls_varcode, ls_varcode, ls_varvalue});
  }
  if (succeeded()) rt_commit(*sqlca);
  if (succeeded()) return true;
  rt_rollback(*sqlca);
  return false;
}

// A missing variable, a null value and a failed query all give the empty text.
String of_get_sysvar(Self /*self*/, String ls_varcode) {
  String ls_var_value;
  rt_sql_select(
      *sqlca,
      "SELECT sys_var_value FROM t_sys_system WHERE Upper ( LTRIM ( RTRIM ( sys_var_id ) ) ) =Upper ( LTRIM ( RTRIM ( ' ' ) ) )",
      {ls_varcode}, ls_var_value);
  return rt_isnull(ls_var_value) ? "" : rt_trim(ls_var_value);
}

}  // namespace store::sysservices
