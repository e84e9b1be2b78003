// A running storehost, with pipes to its standard input and output.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/descriptor.h"
#include "runtime/shared_library.h"
#include "tests/support/temporary_folder.h"

namespace store::testing {

// Owns one child from construction until finish or kill has collected it. Use send and read_line
// in turns while it runs, then end it once; the destructor kills a child that is still there.
class HostProcess {
 public:
  struct Outcome {
    int status;
    std::string output, errors;

    friend void PrintTo(const Outcome& outcome, std::ostream* out) {
      *out << "status " << outcome.status << ", output " << outcome.output << ", errors "
           << outcome.errors;
    }
  };

  HostProcess(const TemporaryFolder& home, std::vector<std::string> words) {
    words.insert(words.begin(), {program_folder() / "storehost", "--home", home.path()});
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    // The pointers refer to the strings' own buffers, so `words` must not change from here until
    // the spawn.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    std::array<int, 2> in{};
    std::array<int, 2> out{};
    // Close-on-exec keeps these ends out of other children, where a stray copy would hide the end
    // of input. The copies made by dup2 do not carry the flag.
    if (pipe2(in.data(), O_CLOEXEC) != 0 || pipe2(out.data(), O_CLOEXEC) != 0)
      throw std::runtime_error("no pipe");
    // The parent's copies of the child's ends close when the constructor returns; otherwise
    // read_line would never see the end of the output.
    const platform::Descriptor childs_input(in[0]);
    const platform::Descriptor childs_output(out[1]);
    input_.emplace(in[1]);
    output_.emplace(out[0]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    // Errors go to a file, so they need no reader and cannot block the child on a full pipe.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (log_ / "errors").c_str(),
                                     O_WRONLY | O_CREAT, 0600);
    const int error = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw std::runtime_error("cannot start storehost");
  }
  ~HostProcess() {
    if (pid_ != 0) kill();
  }
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;

  pid_t pid() const { return pid_; }

  void send(const std::string& lines) {
    if (write(input_->get(), lines.data(), lines.size()) != std::ssize(lines))
      throw std::runtime_error("cannot send");
  }

  // With its line feed; empty at the end of the output.
  std::string read_line() {
    std::string line;
    // Reads single bytes so that nothing past the line feed is taken from the next line.
    for (char byte = 0; byte != '\n' && read(output_->get(), &byte, 1) == 1;) line += byte;
    return line;
  }

  Outcome finish() {
    // The order matters: closing the input lets the child end, and draining the output before
    // waiting keeps it from blocking on a full pipe.
    input_.reset();
    std::string output;
    for (std::string line; !(line = read_line()).empty();) output += line;
    int status = 0;
    // Clears pid_, so the destructor does not signal a process that is already collected.
    waitpid(std::exchange(pid_, 0), &status, 0);
    // A child ended by a signal has no exit status and gives -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output, log_.read("errors")};
  }

  Outcome kill() {
    ::kill(pid_, SIGKILL);
    // Output written before the signal is still in the pipe and is collected here.
    return finish();
  }

 private:
  TemporaryFolder log_;
  std::optional<platform::Descriptor> input_;
  std::optional<platform::Descriptor> output_;
  pid_t pid_ = 0;
};

}  // namespace store::testing
