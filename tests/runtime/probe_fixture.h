/*
 * Gives each test a shop with the probe's class library loaded and one probe ready for use. The
 * order of the members matters: load_probe must run before object is built, because the class has
 * to be known first, and both rely on the runtime from the Shop base.
 */
#pragma once

#include <array>

#include "runtime/shared_library.h"
#include "tests/runtime/probe.h"
#include "tests/support/shop.h"
#include "tests/support/values.h"

namespace store::testing {

class ProbeFixture : public Test, public Shop {
 protected:
  Class& probe_class = load_probe();
  Context& context = runtime.context();
  ObjectRef<probe> object;

 private:
  Class& load_probe() {
    runtime.load(program_folder() / "libprobe.so", std::array{probe::type.name});
    return runtime.class_named(probe::type.name);
  }
};

}  // namespace store::testing
