/*
 * Checks that of_set_sysvar adds a variable once and then updates it, that of_get_sysvar finds it
 * again, and that a failed write leaves nothing behind. What stored() shows comes through another
 * connection and so has been committed, while get() also sees what is pending on sqlca's own.
 */
#include "tests/sysservices/services_fixture.h"

namespace store::testing {
namespace {

struct SystemVariables : ServicesFixture {
  Boolean set(const String& id, const String& value) {
    return qv.call(nvo_qv::of_set_sysvar, {id, value});
  }
  String get(const String& id) { return qv.call(nvo_qv::of_get_sysvar, {id}); }

  std::string stored() const {
    // ifnull keeps a row whose value is null, which group_concat would otherwise skip. Without any
    // rows the result is null, and query() gives "NULL".
    return query(
        "select group_concat(sys_var_id || '/' || sys_var_name || '=' || ifnull(sys_var_value, "
        "'null')) from t_sys_system where sys_var_id <> 'store_model'");
  }
};

TEST_F(SystemVariables, AreAddedOnceAndFoundWhateverTheirCaseAndBlanks) {
  EXPECT_EQ(get("ABC"), "");
  EXPECT_TRUE(set("ABC", "first"));
  // The id is matched without blanks or case. The value is stored with its blanks, which come off
  // when it is read.
  EXPECT_TRUE(set("  abc ", "  \xB5\xA5\xB5\xEA  "));
  EXPECT_EQ(stored(), "ABC/ABC=  单店  ");
  EXPECT_EQ(get(" Abc"), "\xB5\xA5\xB5\xEA");
  EXPECT_TRUE(set("abc", null));
  EXPECT_EQ(stored(), "ABC/ABC=null");
  EXPECT_EQ(get("abc"), "");
}

TEST_F(SystemVariables, IdsAndValuesAreOnlyData) {
  // Besides quotes and SQL, these hold double-byte characters that end in 'a' or 'A'. 95 61 and 95
  // 41 are different characters, so ignoring case must not make them one id.
  const String awkward[] = {
      "x' OR '1'='1", "' '",          "?",        "select top 1 a.dbo.b", "\x95\x61", "\x95\x41",
      "\xAA\x61\xFF", "\xAA\x41\xFF", "\xD6\xD0", "\xE4\xB8\xAD"};
  // All are stored before the first is read, so two ids that were taken for one would show up as a
  // wrong value.
  for (const String& word : awkward) EXPECT_TRUE(set(word, word));
  for (const String& word : awkward) EXPECT_EQ(get(word), word);
  EXPECT_EQ(get("store_model"), "0");
}

TEST_F(SystemVariables, AnIdWithSeveralRowsIsUpdatedAndNotAddedAgain) {
  execute("insert t_sys_system values ('a', 'a', '1'), ('A', 'A', '2')");
  EXPECT_TRUE(set("a", "3"));
  EXPECT_EQ(stored(), "a/a=3,A/A=3");
}

TEST_F(SystemVariables, AFailedWriteRollsBackTheWholeTransaction) {
  execute(
      "create trigger no_update before update on t_sys_system begin select raise(abort, 'no'); "
      "end");
  TamperedConnection& connection = tamper();
  const auto expect_refusal = [&](const char* failing, const String& id) {
    // Left uncommitted on the connection that set() uses. If get() no longer finds it there, the
    // whole transaction was rolled back and not just the failed statement.
    connection.change("insert t_sys_system values ('pending', 'pending', '1')", {});
    EXPECT_FALSE(set(id, "1")) << failing;
    EXPECT_EQ(get("pending"), "") << failing;
  };
  expect_refusal("UPDATE", "store_model");
  // A null id matches no row, so set() goes on to the insert, and that fails.
  expect_refusal("INSERT", null);
  connection.commit_fails = true;
  expect_refusal("COMMIT", "new");
  EXPECT_EQ(stored(), "NULL");
}

TEST_F(SystemVariables, WithoutATableOrATransaction) {
  execute("drop table t_sys_system");
  EXPECT_EQ(get("store_model"), "");
  EXPECT_FALSE(set("a", "1"));
  *sqlca = null;
  EXPECT_THAT([&] { set("a", "1"); }, FailsWith("20502"));
}

}  // namespace
}  // namespace store::testing
