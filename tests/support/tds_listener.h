// A listener on the loopback that speaks just enough TDS 7.1 for FreeTDS to log in and send
// statements. It runs no SQL: it notes what arrives, and answers as the test says.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/descriptor.h"

namespace store::testing {

class TdsListener {
 public:
  struct Heard {
    std::u16string login, password, program, database;
    // Of each request that has one: SELECT, UPDATE, INSERT, COMMIT or ROLLBACK.
    std::vector<std::string> verbs;
  };

  // Answers, by verb or for "LOGIN". A request that has none succeeds, without a row count.
  using Script = std::map<std::string, std::string>;
  static std::string count(std::uint32_t rows);
  static std::string row(const std::u16string& text);
  static std::string error(const std::u16string& message);

  // Serves one connection.
  explicit TdsListener(Script script = {});
  ~TdsListener();

  // The lines of a data source that leads here. They name the version, which the driver would
  // otherwise learn only from a login that succeeds.
  std::string settings() const;
  // Waits until the client has gone.
  const Heard& heard();

 private:
  void serve();
  std::string answer_login(const std::string& request);
  std::string answer_statement(const std::string& request);

  Script script_;
  Heard heard_;
  platform::Descriptor socket_;
  std::uint16_t port_;
  std::thread thread_;
};

}  // namespace store::testing
