// without_clock_right COMMAND [ARG...]: runs a command that must be unable to set the clock.
#include <unistd.h>

#include <cstdio>

#include "tests/support/clock_right.h"

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  store::testing::give_up_clock_right();
  execvp(argv[1], argv + 1);
  std::perror(argv[1]);
  return 1;
}
