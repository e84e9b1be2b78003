// The ODBC connection through the real FreeTDS driver, seen from the server's end of the wire.
#include <string>

#include "platform/database/odbc_connection.h"
#include "sysservices/globals.h"
#include "sysservices/nvo_qv.h"
#include "tests/host/host_process.h"
#include "tests/support/odbc_source.h"
#include "tests/support/shop.h"
#include "tests/support/tds_listener.h"
#include "tests/support/values.h"

namespace store::testing {
namespace {

// Pairs a listener with a data source that leads to it, so a connection passes through the driver
// manager and the driver before it meets the scripted answers.
struct Server : TdsListener {
  using TdsListener::TdsListener;

  std::unique_ptr<Connection> connect(const std::string& password = "") const {
    return platform::open_odbc(source.name(), Shop::login, password);
  }

  TemporaryFolder folder;
  // Has to follow folder: members are built in the order of declaration, and the source writes its
  // odbc.ini there.
  OdbcSource source{folder, settings()};
};

TEST(FreeTds, TheHostsLoginArrivesAsWritten) {
  Server server;
  server.folder.write("workstation.toml",
                      "application.appid = '商店 (v2)'\n[database]\nname = '总店'\nlogin = '店员'\n"
                      "dsn = '" +
                          server.source.name() + "'");
  // The semicolon would end a value in an unquoted connection string, and the emoji takes two
  // UTF-16 units, so faulty quoting or conversion would show in what the server hears.
  const ScopedEnvironment password("STORE_DB_PASSWORD", "密码;😀");
  EXPECT_THAT(HostProcess(server.folder, {"call", "nvo_qv", "of_str_encrypt", ""}).finish(),
              FieldsAre(0, "\n", ""));
  EXPECT_THAT(server.heard(), FieldsAre(u"店员", u"密码;😀", u"商店 (v2)", u"[总店]", _));
}

TEST(FreeTds, ARefusedLoginIsReadableUnlessItMightShowThePassword) {
  // The second message repeats the whole password. In the third its last characters have become
  // question marks, so a search for the exact password would miss it, yet the text must still be
  // withheld.
  const std::pair<std::u16string, std::string> cases[] = {
      {u"店员 may not log in", "店员 may not log in"},
      {u"secret密码 is wrong", "withheld"},
      {u"cannot read UID=clerk;PWD=secret??", "withheld"},
  };
  for (const auto& [message, shown] : cases) {
    const Server server({{"LOGIN", Server::error(message)}});
    EXPECT_THAT([&] { server.connect("secret密码"); },
                ThrowsMessage<SqlError>(AllOf(HasSubstr(shown), Not(HasSubstr("secret")))));
  }
}

TEST(FreeTds, AVariableIsAddedOnlyWhenTheServerCountsNoRow) {
  // An UPDATE that counts one row is committed, and a count of 0 leads to an INSERT first. Without
  // a scripted answer the call is false and rolls back, with no attempt to insert.
  const struct {
    Server::Script script;
    bool answer;
    std::vector<std::string> verbs;  // closing the connection adds the last ROLLBACK
  } cases[] = {
      {{{"UPDATE", Server::count(1)}}, true, {"UPDATE", "COMMIT", "ROLLBACK"}},
      {{{"UPDATE", Server::count(0)}, {"INSERT", Server::count(1)}},
       true,
       {"UPDATE", "INSERT", "COMMIT", "ROLLBACK"}},
      {{}, false, {"UPDATE", "ROLLBACK", "ROLLBACK"}},
  };
  const Shop shop;
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    Server server(row.script);
    sqlca->connection = server.connect();
    EXPECT_EQ(ObjectRef<nvo_qv>::create().call(nvo_qv::of_set_sysvar, {"a", "1"}), row.answer);
    // Gives up the connection while its server still exists, so the last ROLLBACK has been sent
    // when the verbs are read.
    sqlca->connection = nullptr;
    EXPECT_EQ(server.heard().verbs, row.verbs);
  }
}

TEST(FreeTds, AQueryKeepsItsRowOrItsErrorWhenTheRollbackAfterItFails) {
  // The rollback is answered with an error in both uses. A row that was read must still be
  // returned, and after a failed SELECT the message must be "no table", not the later "no
  // transaction".
  const auto query = [](const std::string& answer) {
    const Server server({{"SELECT", answer}, {"ROLLBACK", Server::error(u"no transaction")}});
    return server.connect()->select("select word from t", {});
  };
  EXPECT_EQ(query(Server::row(u"单店")), SqlRow{"单店"});
  EXPECT_THAT([&] { query(Server::error(u"no table")); },
              ThrowsMessage<SqlError>(HasSubstr("no table")));
}

}  // namespace
}  // namespace store::testing
