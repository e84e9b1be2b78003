/*
 * Calls the probe's external declarations through their slots to check how values are converted
 * for C functions and back. The fixture loads the class and makes the object; the functions in
 * probe_native.cpp then do small changes whose outcome shows whether each argument arrived intact.
 */
#include "tests/runtime/probe_fixture.h"

namespace store::testing {
namespace {

using ExternalCall = ProbeFixture;

TEST_F(ExternalCall, NumbersArriveWithTheirSignAndNullAsZero) {
  // 0.5 - 1 + 65535 - 100000 + 4000000000 + 65 gives 3999965599.5. With the wrong sign, 65535
  // would count as -1 and 4000000000 as -294967296.
  EXPECT_EQ(object.call(probe::sum, {-1, 65535, -100000, 4000000000, 0.5, 'A'}), 3999965599.5);
  EXPECT_EQ(object.call(probe::sum, {null, null, null, null, null, null}), 0);
}

TEST_F(ExternalCall, ABooleanIsFourBytesAndAnythingButZeroIsTrue) {
  // The one set bit is in the highest of the four bytes, so a narrower reading would give false.
  EXPECT_TRUE(object.call(probe::to_boolean, {0x1000000}));
  EXPECT_FALSE(object.call(probe::to_boolean, {0}));
  Long number = 70000;
  Boolean truth = null;
  // The null arrives as 0, which negate turns into 0x10000. Its low two bytes are zero, so the
  // answer is true only if four bytes are read back.
  EXPECT_EQ(object.call(probe::negate, {number, truth}), -2);
  EXPECT_EQ(number, -70000);
  EXPECT_TRUE(truth);
}

TEST_F(ExternalCall, OnlyATextPassedByReferenceComesBackAndEndsAtItsFirstZero) {
  String word = "quiet words";
  EXPECT_EQ(object.call(probe::shout_copy, {word, 5}), 11);
  EXPECT_EQ(word, "quiet words");
  object.call(probe::shout, {word, 11});
  EXPECT_EQ(word, "QUIET WORDS");
  object.call(probe::shout, {word, 5});
  EXPECT_EQ(word, "QUIET");
  word = null;
  EXPECT_EQ(object.call(probe::shout, {word, 0}), -1);
  EXPECT_THAT(word, IsNullValue());
}

TEST_F(ExternalCall, ANestedStructureHasTheCompilersLayout) {
  // The false comes back as 1 and the null, sent as 0, as 1 too. Of the letters just the last
  // changes, which shows where the array ends.
  outer record{'a', {-5, 'p'}, {'x', 'y', 'A'}, false, null};
  object.call(probe::count_up, {record});
  EXPECT_THAT(record, FieldsAre(Is('b'), FieldsAre(Is(-4), Is('q')), ValuesAre('x', 'y', 'B'),
                                Is(true), Is(UInt(1))));
}

TEST_F(ExternalCall, WhatCannotBeLoadedIsNamed) {
  EXPECT_THAT([&] { object.call(probe::no_entry); }, FailsWith("no entry point absent"));
  EXPECT_THAT([&] { object.call(probe::no_library); }, FailsWith("cannot load libnowhere.so"));
}

}  // namespace
}  // namespace store::testing
