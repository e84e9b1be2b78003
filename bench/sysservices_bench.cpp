#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <memory>
#include <string>

#include "bench/ratio.h"
#include "sysservices/globals.h"
#include "sysservices/nvo_qv.h"
#include "tests/support/shop.h"

namespace store::bench {
namespace {

// Against the same query, prepared once, on the same file.
void of_get_sysvar_vs_sqlite(benchmark::State& state) {
  constexpr int variables = 1000;
  testing::Shop shop;
  shop.open();
  const auto services = ObjectRef<nvo_qv>::create();
  int next = 0;
  const auto next_id = [&] { return "variable_" + std::to_string(next++ % variables); };
  for (int i = 0; i < variables; ++i) {
    sqlca->connection->change("INSERT t_sys_system VALUES (?, 'name', 'value')",
                              std::array<SqlInput, 1>{next_id()});
  }
  sqlca->connection->commit();

  sqlite3* opened = nullptr;
  sqlite3_open((shop.folder / "store.db").c_str(), &opened);
  const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database(opened, sqlite3_close);
  sqlite3_stmt* query = nullptr;
  sqlite3_prepare_v2(opened,
                     "SELECT sys_var_value FROM t_sys_system WHERE upper(ltrim(rtrim(sys_var_id))) "
                     "= upper(ltrim(rtrim(?)))",
                     -1, &query, nullptr);
  const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> owner(query, sqlite3_finalize);

  const auto direct = [&] {
    sqlite3_bind_text(query, 1, next_id().c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(query);
    std::string value = reinterpret_cast<const char*>(sqlite3_column_text(query, 0));
    sqlite3_reset(query);
    return value;
  };
  const auto by_slot_call = [&] { return services.call(nvo_qv::of_get_sysvar, {Text(next_id())}); };
  report_ratio(
      state, [&] { return seconds_for(variables, by_slot_call); },
      [&] { return seconds_for(variables, direct); });
}
BENCHMARK(of_get_sysvar_vs_sqlite)->UseManualTime()->Iterations(100);

}  // namespace
}  // namespace store::bench
