// Stands in every slot of a class, to record the calls or to make one fail.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "runtime/runtime.h"

namespace store::testing {

class SlotSpy {
 public:
  explicit SlotSpy(const std::vector<std::string_view>& class_names) {
    active = this;
    for (const std::string_view name : class_names) {
      Class& spied = Runtime::current().class_named(name);
      for (const FunctionDefinition* function : spied.definition().functions) {
        originals_[{&spied, function->slot}] = spied.set_routine(function->slot, intercept);
      }
    }
  }
  ~SlotSpy() {
    for (const auto& [at, routine] : originals_) at.first->set_routine(at.second, routine);
    active = nullptr;
  }
  SlotSpy(const SlotSpy&) = delete;
  SlotSpy& operator=(const SlotSpy&) = delete;

  // The slots that the outermost routine of `work` calls itself, in order.
  std::vector<int> calls_within(const std::function<void()>& work) {
    direct_calls_.clear();
    work();
    return direct_calls_;
  }

  // Makes the n-th call from now fail, at whatever depth.
  void fail_call(int n) { until_failure_ = n; }
  bool has_failed() const { return until_failure_ <= 0; }

 private:
  static int intercept(Context* context, std::uint32_t extra) {
    const auto slot = static_cast<SlotNumber>(extra);
    if (active->depth_ == 1) active->direct_calls_.push_back(slot);
    if (--active->until_failure_ == 0) return 0;
    const Scoped deeper(active->depth_, active->depth_ + 1);
    Class& called = Runtime::current().class_named(context->self->of_class().definition().name());
    return active->originals_.at({&called, slot})(context, extra);
  }

  static inline SlotSpy* active = nullptr;
  std::map<std::pair<Class*, SlotNumber>, Routine> originals_;
  std::vector<int> direct_calls_;
  int depth_ = 0;
  int until_failure_ = 0;
};

}  // namespace store::testing
