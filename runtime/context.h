// The call context, which every routine is handed, and the form of a routine.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "runtime/error.h"
#include "runtime/value.h"

namespace store {

class Object;

using SlotNumber = std::uint16_t;
using GroupNumber = std::int32_t;
inline constexpr GroupNumber no_group = -1;

// There is one, the Runtime's: calls run one at a time, on the application's thread.
struct Context {
  static Context& current() { return *installed; }

  Object* self = nullptr;
  std::span<Value> arguments;
  GroupNumber group = no_group;
  // The callee's result slot, which is the caller's last result.
  Value result;
  // Why a routine has just answered 0. Its caller takes it.
  std::optional<Failure> pending_error;

  // The application's answer to a runtime error. While it is not set, every error stops the call.
  std::function<bool(RuntimeError)> may_go_on;
  // The trace switch: while it is set, it is given a line for each slot call that fails.
  std::function<void(int number, std::string_view text, int answer)> trace;

 private:
  friend class Runtime;
  static Context* installed;
};

// Answers 1 for success and 0 for failure, and lets no exception out. The runtime passes the slot
// number as the extra word.
using Routine = int (*)(Context* context, std::uint32_t extra);

}  // namespace store
