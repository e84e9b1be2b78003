/*
 * Takes the right to set the clock away from the calling process by direct system calls. It first
 * closes the ways by which a started program could regain the right, then clears the bit in the
 * process's own sets if it is still held. Where a step must succeed, its failure becomes a
 * std::system_error.
 */
#include "tests/support/clock_right.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace store::testing {
namespace {

constexpr unsigned clock_right = 1U << CAP_SYS_TIME;

// Must come straight after the system call, because it reads errno.
void require(bool succeeded) {
  if (succeeded) return;
  throw std::system_error(errno, std::generic_category(), "cannot rule out setting the clock");
}

// Version 3 of the interface spreads the capabilities over two 32-bit sets. CAP_SYS_TIME is below
// 32, so its bit is in sets[0].
struct Capabilities {
  explicit Capabilities(pid_t process) : header{_LINUX_CAPABILITY_VERSION_3, process} {
    require(syscall(SYS_capget, &header, sets.data()) == 0);
  }

  __user_cap_header_struct header;
  std::array<__user_cap_data_struct, _LINUX_CAPABILITY_U32S_3> sets{};
};

}  // namespace

void give_up_clock_right() {
  // Either keeps a program that root starts from getting it back. Not everyone may do the first.
  prctl(PR_CAPBSET_DROP, CAP_SYS_TIME, 0L, 0L, 0L);
  require(prctl(PR_SET_NO_NEW_PRIVS, 1L, 0L, 0L, 0L) == 0);
  if (!has_clock_right(getpid())) return;

  // Starts from the current sets, so the other capabilities stay as they are. capset affects just
  // the calling thread, hence the rule to call this before others exist.
  Capabilities own(getpid());
  own.sets[0].effective &= ~clock_right;
  own.sets[0].permitted &= ~clock_right;
  own.sets[0].inheritable &= ~clock_right;
  require(syscall(SYS_capset, &own.header, own.sets.data()) == 0);
}

// Looks at the permitted set, since a process can make a permitted right effective again by
// itself.
bool has_clock_right(pid_t process) {
  return (Capabilities(process).sets[0].permitted & clock_right) != 0;
}

}  // namespace store::testing
