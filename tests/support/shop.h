// The real library on the real runtime and platform, in a temporary workstation. Only the message
// box is a double, and the clock is always the private one.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clocks.h"
#include "platform/database/login.h"
#include "platform/registry.h"
#include "runtime/connection.h"
#include "runtime/runtime.h"
#include "tests/support/temporary_folder.h"

namespace store::testing {

class RecordingMessageBox : public MessageBox {
 public:
  void show(const Text& title, const Text& text) override;

  std::vector<std::string> shown;  // "title: text", in UTF-8
  std::function<void()> while_open;
};

class RefusableClock : public platform::PrivateClock {
 public:
  bool set(LocalTime time) override;

  bool refuses = false;
  std::vector<std::string> set_to;
};

class Shop {
 public:
  explicit Shop(CodePage code_page = CodePage::chinese);

  // Opens store.db in the folder for sqlca, and makes the cipher key.
  void open();
  // Another connection to that database.
  std::unique_ptr<Connection> connect(const platform::Login& as = login) const;

  static inline const platform::Login login{"store", "clerk", "till", "counter-1"};

  TemporaryFolder folder;
  RefusableClock clock;
  platform::TextRegistry registry;
  RecordingMessageBox message_box;
  Runtime runtime;
};

}  // namespace store::testing
