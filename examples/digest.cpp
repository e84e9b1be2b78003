// Loads the library, creates an nvo_mps and calls its slot 40.
#include <array>
#include <iostream>

#include "digest/nvo_mps.h"
#include "platform/clocks.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "runtime/runtime.h"
#include "runtime/shared_library.h"

int main() try {
  using namespace store;
  platform::PrivateClock clock;
  platform::TextRegistry registry;
  platform::ConsoleMessageBox message_box(CodePage::chinese);
  Runtime runtime({".", CodePage::chinese, clock, registry, message_box});
  runtime.load(program_folder() / "libstoreservices.so",
               std::array{nvo_dnum::type.name, nvo_mps::type.name});

  const auto mps = ObjectRef<nvo_mps>::create();
  const String digest = mps.call(nvo_mps::of_es, {"abc"});
  std::cout << (*digest).bytes() << '\n';
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
