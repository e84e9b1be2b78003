#include "platform/message_box.h"

#include <unistd.h>

#include <iostream>
#include <string>

namespace store::platform {

void ConsoleMessageBox::show(const Text& title, const Text& text) {
  std::string lines = to_stored_utf8(text.bytes(), wording_);
  std::erase(lines, '\r');
  std::cerr << '[' << to_stored_utf8(title.bytes(), active_code_page()) << "]\n" << lines << '\n';
  if (isatty(STDIN_FILENO) != 0) {
    std::cerr << "Press Enter to go on. ";
    std::string ignored;
    std::getline(std::cin, ignored);
  }
}

}  // namespace store::platform
