/*
 * Checks how nvo_qv decodes its messages from digits, and what its constructor does with the
 * global message object.
 */
#include "runtime/text_operations.h"
#include "tests/sysservices/services_fixture.h"

namespace store::testing {
namespace {

using MessageLists = ServicesFixture;

TEST_F(MessageLists, OnlyWellFormedDigitsWithTheRightSumDecode) {
  // Three digits make a byte and the last six their sum: 099, 097 and 098 are c, a and b, together
  // 294, and the last letter stands first. 341 letters still decode; 342 do not, although their
  // sum, 16416, is right.
  const std::pair<String, String> cases[] = {
      {"099097098000294", "abc"},
      {"065000065", "A"},
      {rt_concat(rt_fill("048", 1023), "016368"), rt_fill("0", 341)},
      {rt_concat(rt_fill("048", 1026), "016416"), ""},
      {"099097098000295", ""},
      {"65000065", ""},
      {"0650000065", ""},
      {"321000321", ""},
      {" 65000065", ""},
      {null, ""},
  };
  for (const auto& [code, wording] : cases) {
    EXPECT_EQ(qv.call(nvo_qv::of_msg, {code}), wording) << PrintToString(code);
  }
}

TEST_F(MessageLists, TheConstructorFillsBothListsAndGivesTheMessagesResult) {
  EXPECT_EQ(rt_upperbound(qv->pro_msg_ts), 8);
  EXPECT_EQ(rt_upperbound(qv->pro_msg_vt), 5);
  // The event already ran when the fixture created qv; it is called again here for its result.
  EXPECT_EQ(qv.call(nvo_qv::constructor), 0) << "no global";
  message.define({});
  EXPECT_EQ(qv.call(nvo_qv::constructor), 0) << "no object";
  *message = runtime.create_plain<n_message>();
  message->result = 42;
  EXPECT_EQ(qv.call(nvo_qv::constructor), 42);
  *message = null;
  EXPECT_THAT([] { ObjectRef<nvo_qv>::create(); }, FailsWith("20502"));
}

}  // namespace
}  // namespace store::testing
