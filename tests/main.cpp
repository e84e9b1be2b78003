/*
 * Gives up the clock right before GoogleTest runs the tests.
 */
#include <gmock/gmock.h>

#include "tests/support/clock_right.h"

int main(int argc, char** argv) {
  store::testing::give_up_clock_right();
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
