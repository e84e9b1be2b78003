/*
 * Runs SQL text through the dialect translation and compares the result, then uses a Shop to see
 * how a SQLite file is opened. The database tests work on store.db in the shop's own folder: a
 * test writes or damages the file, calls connect, and looks at the error or at what is now on
 * disk.
 */
#include <string>

#include "platform/database/dialect.h"
#include "tests/support/shop.h"
#include "tests/support/values.h"

namespace store::testing {
namespace {

TEST(Dialect, RulesApplyEverywhereButInQuotes) {
  // A TOP count becomes a LIMIT at the end of its own select, so the inner "top 1" lands before
  // the closing parenthesis, not at the end of the text. Quoted and bracketed text stays as given,
  // and so does text with a stray parenthesis or an unclosed quote.
  const std::pair<const char*, const char*> cases[] = {
      {"SELECT TOP 2 a FROM t ORDER BY a", "SELECT a FROM t ORDER BY a LIMIT 2"},
      {"select (select top 1 f(a) from t), top from u",
       "select (select f(a) from t LIMIT 1), top from u"},
      {" Insert t values (?)", " Insert INTO t values (?)"},
      {"insert into t select * from master.DBO.x", "insert into t select * from master.x"},
      {"select 'insert ''a.dbo.b', [select top 1]", "select 'insert ''a.dbo.b', [select top 1]"},
      {"select ) 'open", "select ) 'open"},
  };
  for (const auto& [given, adapted] : cases) EXPECT_EQ(platform::to_sqlite_dialect(given), adapted);
}

TEST(EmbeddedDatabase, ADamagedFileIsRefusedAndLeftAsItIs) {
  const Shop shop;
  shop.connect();
  const std::string sound = shop.folder.read("store.db");
  // The damage runs from a single byte, through a file cut inside its second 4096-byte block and
  // one with that block overwritten behind an intact start, to one changed letter in a name.
  for (const std::string& damaged :
       {std::string("x"), std::string(5000, 'x'), sound.substr(0, 6000),
        std::string(sound).replace(4096, 4096, 4096, '\x7F'),
        std::string(sound).replace(sound.find("STORE_MODEL"), 1, "X")}) {
    shop.folder.write("store.db", damaged);
    EXPECT_THAT([&] { shop.connect(); }, ThrowsMessage<SqlError>(HasSubstr("store.db")))
        << damaged.size();
    // Compared as a truth value, so that a failure prints the size and not the file's bytes.
    EXPECT_TRUE(shop.folder.read("store.db") == damaged) << damaged.size();
  }
}

TEST(EmbeddedDatabase, ANewConnectionListHasTheDatabasesPermissions) {
  const Shop shop;
  // With the common umask of 022 a new file would get 0644, so 0660 cannot come about by default.
  const std::filesystem::perms shared{0660};
  permissions(shop.folder.write("store.db"), shared);
  shop.connect();
  EXPECT_EQ(status(shop.folder / "store.db-connections").permissions(), shared);
}

}  // namespace
}  // namespace store::testing
