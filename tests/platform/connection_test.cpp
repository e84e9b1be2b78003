// One set of tests for both connections, through the runtime's SQL operations.
#include <string>

#include "platform/database/odbc_connection.h"
#include "runtime/text_operations.h"
#include "sysservices/globals.h"
#include "tests/support/odbc_source.h"
#include "tests/support/shop.h"
#include "tests/support/values.h"

namespace store::testing {
namespace {

// The connection in sqlca is the one under test and its kind follows the parameter. `other` is a
// second connection to the same database that shows what has really been committed.
struct Connections : TestWithParam<std::string>, Shop {
  Connections() {
    other->change("create table t (word text, number integer, moment timestamp)", {});
    // Without this commit the connection opened next would not see the table.
    other->commit();
    reconnect();
  }

  void reconnect() {
    // The password holds a semicolon and a closing brace, which have a meaning in ODBC connection
    // strings, so connecting at all depends on correct escaping.
    sqlca->connection =
        GetParam() == "odbc" ? platform::open_odbc(source.name(), login, "p;w}d") : connect();
  }
  static void insert(const String& word, Long number = 0, DateTime moment = {}) {
    // Each quoted blank is a placeholder and takes the next value in order.
    rt_sql_insert(*sqlca, "insert into t values ( ' ' , ' ' , ' ' )", {word, number, moment});
  }
  static std::pair<int, int> outcome() { return {*sqlca->sqlcode, *sqlca->sqlnrows}; }
  std::string seen_by_others(const std::string& column) {
    return other->select("select " + column + " from t", {}).value().front().value_or("NULL");
  }

  OdbcSource source{folder};
  std::unique_ptr<Connection> other = connect();
};

TEST_P(Connections, ValuesComeBackAsTheyWereBound) {
  // The first text contains a placeholder, a question mark and a quote, all of which must pass as
  // plain data, and ends in a byte that is no character. The others cover the ends of the number
  // range, a long text, an empty one and null.
  const std::tuple<String, Long, DateTime> cases[] = {
      {"it's ' ' ? \xD6\xD0\xFF", INT32_MIN, at("2008-03-05 09:05:07.007")},
      {rt_fill("\xD6\xD0x", 20001), INT32_MAX, at("1900-01-01 00:00:00")},
      {"", 0, at("9999-12-31 23:59:59.999")},
      {null, null, null},
  };
  for (const auto& [word, number, moment] : cases) {
    rt_sql_update(*sqlca, "delete from t", {});
    insert(word, number, moment);
    // These starting values occur in none of the cases, so a select that writes nothing is
    // noticed.
    std::tuple<String, Long, DateTime> read{"unread", 1, at("2000-01-01 00:00:00")};
    rt_sql_select(*sqlca, "select word from t", {}, std::get<0>(read));
    rt_sql_select(*sqlca, "select number from t", {}, std::get<1>(read));
    rt_sql_select(*sqlca, "select moment from t", {}, std::get<2>(read));
    EXPECT_THAT(read, FieldsAre(Is(word), Is(number), Is(moment)));
  }
}

TEST_P(Connections, EveryStatementSetsTheCodeAndTheCountAfresh) {
  insert("a");
  insert("b");
  rt_sql_update(*sqlca, "update t set number = ' '", {Long(5)});
  EXPECT_THAT(outcome(), Pair(0, 2));
  rt_sql_update(*sqlca, "update missing set number = 1", {});
  EXPECT_THAT(outcome(), Pair(-1, 0));
  EXPECT_THAT(PrintToString(sqlca->sqlerrtext), HasSubstr("missing"));
  // The doubled quotes make one literal, it's' ', whose inner quoted blank is not a placeholder.
  // An update that matches no row gives code 0, whereas a select without a row gives 100.
  rt_sql_update(*sqlca, "update t set number = 1 where word = 'it''s'' '''", {});
  EXPECT_THAT(outcome(), Pair(0, 0));

  Long output = 9;
  rt_sql_select(*sqlca, "select number from t where word = ' '", {String("c")}, output);
  EXPECT_THAT(outcome(), Pair(100, 0));
  // The column holds text and the variable is a number: the statement fails with -1 and the
  // variable keeps its 9.
  rt_sql_select(*sqlca, "select word from t", {}, output);
  EXPECT_THAT(outcome(), Pair(-1, 0));
  EXPECT_EQ(output, 9);
  // One placeholder but no value is a runtime failure, not an error code in sqlca.
  EXPECT_THAT([&] { rt_sql_select(*sqlca, "select ' '", {}, output); }, FailsWith("do not match"));
}

TEST_P(Connections, OnlyCommittedChangesLast) {
  // These four bytes are 单店 in the Chinese code page; the other connection must read them back as
  // UTF-8.
  insert("\xB5\xA5\xB5\xEA");
  Long count;
  rt_sql_select(*sqlca, "select count(*) from t", {}, count);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(seen_by_others("count(*)"), "0");
  rt_commit(*sqlca);
  insert("rolled back");
  rt_rollback(*sqlca);
  // After the rollback there is nothing left to store, so this commit must not bring the row back.
  rt_commit(*sqlca);
  insert("abandoned");
  // Replaces the connection while its insert is uncommitted, which must discard that row.
  reconnect();
  EXPECT_EQ(seen_by_others("group_concat(word)"), "单店");
}

TEST_P(Connections, ACommitThatTheDatabaseRefusesIsAnError) {
  // A deferred key is checked only at the commit. Row 1 refers to a missing row 2, so the insert
  // succeeds and the commit is refused.
  other->change(
      "create table part (id primary key, whole references part deferrable initially deferred)",
      {});
  other->commit();
  // SQLite enforces foreign keys only on connections that ask for it.
  if (GetParam() == "embedded") sqlca->connection->select("pragma foreign_keys = on", {});
  rt_sql_insert(*sqlca, "insert into part values (1, 2)", {});
  ASSERT_THAT(outcome(), Pair(0, 1));
  rt_commit(*sqlca);
  EXPECT_THAT(outcome(), Pair(-1, 0));
}

TEST_P(Connections, ASelectGivesTheFirstRowAndLeavesNoLock) {
  insert("b");
  insert("a");
  rt_commit(*sqlca);
  String word;
  rt_sql_select(*sqlca, "select word from t order by word", {}, word);
  EXPECT_EQ(word, "a");
  // If the finished select still held its read lock, this change could not be committed.
  other->change("delete from t", {});
  EXPECT_NO_THROW(other->commit());
}

INSTANTIATE_TEST_SUITE_P(Both, Connections, Values("embedded", "odbc"),
                         [](const auto& kind) { return kind.param; });

TEST(Odbc, AValueCannotEndItsAttribute) {
  // A plain value stays as it is. One with special characters or a leading blank is put in braces
  // and each closing brace inside is doubled, so {a};b} becomes {{a}};b}}}.
  EXPECT_EQ(platform::odbc_escaped("store"), "store");
  EXPECT_EQ(platform::odbc_escaped("x;UID=sa"), "{x;UID=sa}");
  EXPECT_EQ(platform::odbc_escaped("{a};b}"), "{{a}};b}}}");
  EXPECT_EQ(platform::odbc_escaped(" a"), "{ a}");
}

TEST(Odbc, AnErrorNeverShowsThePassword) {
  const TemporaryFolder folder;
  const OdbcSource source(folder);
  // The driver manager's own message has this word in it.
  EXPECT_THAT([] { platform::open_odbc("nowhere", Shop::login, "Manager"); },
              ThrowsMessage<SqlError>(
                  AllOf(HasSubstr("nowhere"), HasSubstr("withheld"), Not(HasSubstr("Manager")))));
}

}  // namespace
}  // namespace store::testing
