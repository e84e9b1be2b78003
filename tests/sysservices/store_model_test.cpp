/*
 * Checks how of_set_version turns four registry entries and the oem flag into the flags in gvar
 * and into a store model: 0 for a single shop, 1 for headquarters, 2 for a branch. At a first
 * start the model is recorded in t_sys_system; later it must match the one there. install() sets
 * the workstation's side and server_has() the server's.
 */
#include <array>

#include "tests/support/slot_spy.h"
#include "tests/sysservices/services_fixture.h"

namespace store::testing {
namespace {

struct StoreModel : ServicesFixture {
  // Chain, Network, RemoteAccess and Branch; a null pointer is a missing value.
  void install(std::array<const char*, 4> values) {
    const std::array names{"chain", "NETWORK", "RemoteAccess", "Branch"};
    // Emptied first, so that a null value is really missing and not left from an earlier install.
    registry = {};
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (values[i] != nullptr) registry.set("SHOP", {names[i]}, {values[i]});
    }
  }
  void server_has(const std::string& model) const {
    execute("update t_sys_system set sys_var_value = '" + model + "'");
  }
  Boolean check() { return qv.call(nvo_qv::of_set_version); }
};

TEST_F(StoreModel, TheRegistryDecidesTheFlagsAndTheFirstStartRecordsTheModel) {
  // Has check() record the model. The shop starts with true, under which the models are compared.
  gvar->system_init = false;
  gvar->g_branch_no = "00";
  // Chain and Network are read without their blanks, but " 1" leaves RemoteAccess and Branch off.
  // Chain turns the network on despite a "0", and so does the oem flag 5. Branch has no effect
  // without Chain, as the fourth row shows.
  const struct {
    std::array<const char*, 4> values;
    std::int16_t oem_flag;
    bool distributed, network, remote, branch;
    std::string model;
  } cases[] = {
      {{"1", "0", "1", "1"}, 0, true, true, true, true, "2"},
      {{}, 0, false, true, false, false, "0"},
      {{" 1 ", "0", " 1", " 1"}, 0, true, true, false, false, "1"},
      {{"0", " 0 ", "1", "1"}, 0, false, false, true, false, "0"},
      {{"0", "0"}, 5, false, true, false, false, "0"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(&row - cases);
    install(row.values);
    (*gs_oem).elements()[0].flag = row.oem_flag;
    EXPECT_TRUE(check());
    EXPECT_THAT(
        (std::array{gvar->is_distributed, gvar->is_network, gvar->remoteaccess, gvar->is_branch}),
        ValuesAre(row.distributed, row.network, row.remote, row.branch));
    EXPECT_EQ(query("select sys_var_value from t_sys_system"), row.model);
  }
  execute("drop table t_sys_system");
  EXPECT_TRUE(check()) << "a failed write does not stop the start-up";
  EXPECT_THAT(message_box.shown, IsEmpty());
}

TEST_F(StoreModel, AMismatchIsRefusedWithBothNames) {
  install({"1"});
  server_has("1");
  EXPECT_TRUE(check());
  // 3 is no known model, and the message names it as a single shop.
  server_has("3");
  EXPECT_FALSE(check());
  server_has("2");
  // A null counts as already initialised: the mismatch is refused, not recorded.
  gvar->system_init = null;
  EXPECT_FALSE(check());
  EXPECT_THAT(message_box.shown, ElementsAre("Shop: "
                                             "客户端连锁属性与服务器不一致！\n服务器是[单店]"
                                             "，客户端是[连锁总部]。\n请安装[单店]客户端",
                                             HasSubstr("服务器是[连锁分部]")));
}

TEST_F(StoreModel, OnlyABranchMayNotBeNumberZeroZero) {
  install({"1", "1", "0", "1"});
  // The models agree, so the refusal can come from the number alone.
  server_has("2");
  gvar->g_branch_no = "00";
  EXPECT_FALSE(check());
  install({"1"});
  server_has("1");
  EXPECT_TRUE(check()) << "headquarters";
  EXPECT_THAT(message_box.shown, ElementsAre("Shop: 分部机构代码不能为00！"));
}

TEST_F(StoreModel, ABranchReadsItsTradeType) {
  install({"1", "1", "0", "1"});
  server_has("2");
  execute("insert t_bd_branch_info values ('02', ' 2'), ('03', '  '), ('04', null)");
  // A stored type keeps its blank, a blank or null one becomes "1", and a branch without a row,
  // 05, leaves the old value.
  const std::pair<String, String> cases[] = {{"02", " 2"}, {"03", "1"}, {"04", "1"}, {"05", "old"}};
  for (const auto& [number, trade_type] : cases) {
    gvar->g_branch_no = number;
    gvar->is_distributed_model = "old";
    EXPECT_TRUE(check());
    EXPECT_EQ(gvar->is_distributed_model, trade_type) << PrintToString(number);
  }
}

TEST_F(StoreModel, EachEntryIsDecodedWhereItIsUsed) {
  gvar->system_init = false;
  // Made after qv, and it puts the routines back when the test ends.
  SlotSpy spy({"nvo_qv"});
  // These are slot numbers of the calls that of_set_version makes itself, in order; deeper calls
  // are not listed.
  EXPECT_THAT(spy.calls_within([&] { check(); }), ElementsAre(78, 78, 78, 78, 77, 78, 76));
}

TEST_F(StoreModel, MissingGlobalsFailTheCall) {
  gs_oem.define({});
  // A missing global leaves the call as an exception, unlike a refused model, which returns false.
  EXPECT_THAT([&] { check(); }, FailsWith("20502"));
  install({"1"});
  *gvar = null;
  EXPECT_THAT([&] { check(); }, FailsWith("20502"));
}

}  // namespace
}  // namespace store::testing
