/*
 * Plays a database server for one client, on a thread of its own. serve() reads one packet at a
 * time, chooses an answer by the packet's type and sends it back as a single packet. The answer
 * functions write what they learn to heard_ and look for the test's own answer in script_. No lock
 * guards heard_; heard() joins the thread before it hands the notes out.
 */
#include "tests/support/tds_listener.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <stdexcept>
#include <utility>

namespace store::testing {
namespace {

using namespace std::string_literals;

enum Packet : char { reply = 4, attention = 6, login = 16, prelogin = 18 };
enum Status : std::uint16_t { succeeded = 0, failed = 0x02, counted = 0x10, cancelled = 0x20 };

constexpr std::size_t header_size = 8;

// Everything is little-endian, except a packet's size.
std::string number(std::size_t value, int size) {
  std::string bytes;
  // The low byte goes first and the shift brings down the next: number(300, 2) gives 2C 01.
  for (; size > 0; --size, value >>= 8) bytes += static_cast<char>(value);
  return bytes;
}

std::size_t number_from(char low, char high) {
  // A char may be signed, so without the casts a byte such as FF would count as -1.
  return static_cast<std::uint8_t>(high) * 256U + static_cast<std::uint8_t>(low);
}

std::string encoded(const std::u16string& text) {
  std::string bytes;
  for (const char16_t unit : text) bytes += number(unit, 2);
  return bytes;
}

std::u16string decoded(const std::string& bytes) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text += static_cast<char16_t>(number_from(bytes[i], bytes[i + 1]));
  }
  return text;
}

std::string sized(const std::string& bytes) { return number(bytes.size(), 2) + bytes; }

std::string done(Status status, std::uint32_t rows = 0) {
  return '\xFD' + number(status, 2) + number(0, 2) + number(rows, 4);
}

// Empty if the client has gone.
std::string receive(const platform::Descriptor& client, std::size_t size) {
  std::string bytes(size, 0);
  // MSG_WAITALL blocks until the full size has come, so a shorter count means an end or an error.
  // A size of 0 gives an empty string too, which serve() accepts for a body but not for a header.
  if (size > 0 && recv(client.get(), bytes.data(), size, MSG_WAITALL) != std::ssize(bytes))
    bytes.clear();
  return bytes;
}

}  // namespace

std::string TdsListener::count(std::uint32_t rows) { return done(counted, rows); }

std::string TdsListener::row(const std::u16string& text) {
  // The s suffix keeps the zero byte, at which a plain literal would end.
  const std::string collation = "\x09\x04\xD0\x00\x34"s;
  const std::string nameless_nvarchar = number(0, 4) + '\xE7' + number(8000, 2) + collation + '\0';
  return '\x81' + number(1, 2) + nameless_nvarchar + '\xD1' + sized(encoded(text)) + count(1);
}

std::string TdsListener::error(const std::u16string& message) {
  const std::string code_state_and_severity = number(50000, 4) + "\x01\x10";
  const std::string no_origin = number(0, 4);
  return '\xAA' +
         sized(code_state_and_severity + number(message.size(), 2) + encoded(message) + no_origin) +
         done(failed);
}

TdsListener::TdsListener(Script script)
    : script_(std::move(script)), socket_(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  auto* const generic = reinterpret_cast<sockaddr*>(&address);
  socklen_t size = sizeof address;
  // The port was left at 0, so bind picks a free one and getsockname tells which.
  if (bind(socket_.get(), generic, size) != 0 || listen(socket_.get(), 1) != 0 ||
      getsockname(socket_.get(), generic, &size) != 0) {
    throw std::runtime_error("cannot listen on the loopback");
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread(&TdsListener::serve, this);
}

// Destroying a joinable thread would end the program. The join waits for the client, so a test
// must close its connection before this object goes.
TdsListener::~TdsListener() { heard(); }

std::string TdsListener::settings() const {
  return "Driver = " FREETDS_DRIVER "\nServer = 127.0.0.1\nPort = " + std::to_string(port_) +
         "\nTDS_Version = 7.1\nClientCharset = UTF-8\nTimeout = 30";
}

const TdsListener::Heard& TdsListener::heard() {
  // This wakes accept4. A connection already accepted has its own descriptor and goes on until the
  // client closes it.
  shutdown(socket_.get(), SHUT_RDWR);  // in case no client ever came
  // A second call finds nothing to join and returns the same notes.
  if (thread_.joinable()) thread_.join();
  return heard_;
}

// The tests' requests and answers each fit one packet.
void TdsListener::serve() {
  const platform::Descriptor client(accept4(socket_.get(), nullptr, nullptr, SOCK_CLOEXEC));
  for (std::string header; !(header = receive(client, header_size)).empty();) {
    // The size has its high byte first and counts the header: 00 2F is 47, which leaves 39 bytes
    // to read.
    const std::string request = receive(client, number_from(header[3], header[2]) - header_size);
    std::string answer;
    switch (header[0]) {
      // The option's value stands at offset 6 with length 1. FF ends the list at offset 5, and the
      // 2 follows it.
      case prelogin: answer = "\x01\x00\x06\x00\x01\xFF\x02"s; break;  // one option: no encryption
      case login: answer = answer_login(request); break;
      case attention: answer = done(cancelled); break;
      default: answer = answer_statement(request);
    }
    const std::string size = number(header_size + answer.size(), 2);
    // number() puts the low byte first, so the two bytes of the size are swapped here.
    const std::string packet = std::string{reply, 1, size[1], size[0], 0, 0, 1, 0} + answer;
    // With MSG_NOSIGNAL a client that has gone causes an error and not a SIGPIPE, which would kill
    // the test program.
    send(client.get(), packet.data(), packet.size(), MSG_NOSIGNAL);
  }
}

std::string TdsListener::answer_login(const std::string& request) {
  // At `place` stand the field's offset and its length in characters.
  const auto field = [&](std::size_t place) {
    return request.substr(number_from(request[place], request[place + 1]),
                          2 * number_from(request[place + 2], request[place + 3]));
  };
  std::string password = field(44);
  for (char& byte : password) {
    // The client swaps the halves of each byte and then applies A5, so this goes backwards: 'a' is
    // 61, travels as B3, becomes 16 and then 61 again.
    byte = static_cast<char>(std::rotl(static_cast<std::uint8_t>(byte ^ 0xA5), 4));
  }
  heard_.login = decoded(field(40));
  heard_.password = decoded(password);
  heard_.program = decoded(field(48));

  // Looked up after the fields are noted, so a login that the script rejects can still be
  // examined.
  if (script_.contains("LOGIN")) return script_.at("LOGIN");
  const std::string version = "\x01\x71\x00\x00\x01"s;
  const std::string nameless_server = "\x00\x08\x00\x00\x00"s;
  return '\xAD' + sized(version + nameless_server) + done(succeeded);
}

std::string TdsListener::answer_statement(const std::string& request) {
  if (request.starts_with(encoded(u"USE "))) heard_.database = decoded(request).substr(4);

  std::string letters = request;
  // Without its zero bytes, UTF-16 text in plain ASCII can be searched like a narrow string, even
  // inside a binary request.
  std::erase(letters, '\0');
  std::ranges::transform(letters, letters.begin(),
                         [](unsigned char byte) { return std::toupper(byte); });
  // The order is that of this list, not of the statement. An INSERT with a SELECT in it notes
  // SELECT first, and a scripted SELECT answer returns before INSERT is noted.
  for (const char* const verb : {"SELECT", "UPDATE", "INSERT", "COMMIT", "ROLLBACK"}) {
    if (letters.find(verb) == std::string::npos) continue;
    heard_.verbs.emplace_back(verb);
    if (script_.contains(verb)) return script_.at(verb);
  }
  return done(succeeded);
}

}  // namespace store::testing
