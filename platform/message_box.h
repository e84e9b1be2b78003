// A message box on the console.
#pragma once

#include "runtime/workstation.h"

namespace store::platform {

// Prints to standard error, and waits for Enter if standard input is a terminal.
class ConsoleMessageBox : public MessageBox {
 public:
  // The title is in the workstation's code page, and the text in `wording`.
  explicit ConsoleMessageBox(CodePage wording) : wording_(wording) {}

  void show(const Text& title, const Text& text) override;

 private:
  CodePage wording_;
};

}  // namespace store::platform
