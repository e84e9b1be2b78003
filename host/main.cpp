// storehost: loads the library and makes slot calls, in place of the application.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/application.h"
#include "host/call.h"
#include "host/startup.h"
#include "host/usage_error.h"

namespace store::host {
namespace {

constexpr std::string_view help = R"(Usage: storehost [--home DIR] startup
       storehost [--home DIR] call CLASS FUNCTION [ARG...]
       storehost [--home DIR] call -
       storehost --help

startup     Check the store model and set the clock, as the application does.
call        Call a function by name or slot number. Prints its result, then its
            by-reference arguments, separated by tabs. The classes are nvo_dnum,
            nvo_mps, nvo_qv and uo_file_time.
call -      Read one call a line from standard input, words separated by tabs.
--home DIR  The workstation's folder, made on first use (default: ./workstation).

Values:  -5   true   '2008-03-05 09:05:07.250'   1,2,3 (an array)   \N (null)
         Texts are UTF-8; \\ is a backslash, and \xNN one byte of the code page.

Exit status: 0 if the call completed, 1 if it failed or the start-up was refused,
2 for bad usage or settings.
)";

void run(std::span<const std::string_view> words) {
  std::filesystem::path home = "workstation";
  if (!words.empty() && words[0] == "--home") {
    if (words.size() < 2 || words[1].empty()) throw UsageError("--home needs a folder");
    home = words[1];
    words = words.subspan(2);
  }
  const std::string command(words.empty() ? "" : words[0]);
  if (command == "--help") {
    std::cout << help;
  } else if (command == "startup") {
    if (words.size() > 1) throw UsageError("startup takes no arguments");
    Application application(load_settings(home));
    start_up(application, std::cout);
  } else if (command == "call" && words.size() == 2 && words[1] == "-") {
    Application application(load_settings(home));
    call_each_line(application, std::cin, std::cout);
    if (std::ferror(stdin) != 0) throw std::runtime_error("cannot read standard input");
  } else if (command == "call") {
    Application application(load_settings(home));
    std::cout << call(application, words.subspan(1)) << '\n';
  } else {
    throw UsageError((words.empty() ? "no command" : "unknown command " + command) +
                     "; expected startup, call or --help");
  }
  if (!std::cout.flush()) throw std::runtime_error("cannot write to standard output");
}

int report(const std::exception& error, int exit_status) {
  std::string line = error.what();
  std::ranges::replace_if(
      line, [](unsigned char byte) { return byte < ' '; }, ' ');
  std::cerr << "storehost: " << line << '\n';
  return exit_status;
}

}  // namespace
}  // namespace store::host

int main(int argc, char** argv) {
  using namespace store::host;
  try {
    run(std::vector<std::string_view>(argv + 1, argv + argc));
    return 0;
  } catch (const UsageError& error) {
    return report(error, 2);
  } catch (const std::exception& error) {
    return report(error, 1);
  }
}
