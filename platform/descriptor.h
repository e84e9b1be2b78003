// An open file descriptor, closed with its owner.
#pragma once

#include <unistd.h>

#include <string>
#include <utility>

namespace store::platform {

class Descriptor {
 public:
  // Takes the answer of open(), -1 included.
  explicit Descriptor(int number) : number_(number) {}
  Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}
  ~Descriptor() {
    if (is_open()) close(number_);
  }

  bool is_open() const { return number_ >= 0; }
  int get() const { return number_; }
  // A name for this very file, whatever has become of the one that it was opened by.
  std::string path() const { return "/proc/self/fd/" + std::to_string(number_); }

 private:
  int number_;
};

}  // namespace store::platform
