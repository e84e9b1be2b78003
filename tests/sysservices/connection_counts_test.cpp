/*
 * Checks the number of open connections and of the machines behind them, as nvo_qv counts them for
 * the current login.
 */
#include "tests/sysservices/services_fixture.h"

namespace store::testing {
namespace {

struct ConnectionCounts : ServicesFixture {
  std::pair<int, int> counts() {
    return {*qv.call(nvo_qv::of_get_connect_count), *qv.call(nvo_qv::of_get_connect_machine_count)};
  }
};

TEST_F(ConnectionCounts, OnlyTheApplicationsOpenConnectionsCount) {
  {
    // The fixture's own connection and the first two here make 3, on counter-1 and counter-2. The
    // others differ in name or program and are left out.
    const std::array others{connect(), connect({"store", "clerk", "till", "counter-2"}),
                            connect({"store", "owner", "till", "office"}),
                            connect({"store", "clerk", "report", "office"})};
    EXPECT_THAT(counts(), Pair(3, 2));
  }
  EXPECT_THAT(counts(), Pair(1, 1));
  sqlca->database = "another";
  EXPECT_THAT(counts(), Pair(0, 0));
}

TEST_F(ConnectionCounts, ACountThatIsTooLargeOrFailsStaysInRange) {
  // An Integer ends at 32767, so 40000 is held there and does not wrap round to a negative count.
  tamper().query_instead = "select 40000";
  EXPECT_THAT(counts(), Pair(32767, 32767));
  sqlca->connection = nullptr;
  EXPECT_THAT(counts(), Pair(0, 0));
}

}  // namespace
}  // namespace store::testing
