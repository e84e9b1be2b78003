// What the runtime needs of the machine it runs on, and the operations that use it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "runtime/code_page.h"
#include "runtime/nullable.h"

namespace store {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() const = 0;
  // False, and the clock unchanged, if it is refused.
  virtual bool set(LocalTime time) = 0;
};

class Registry {
 public:
  virtual ~Registry() = default;
  // Nothing if the key or the value is missing.
  virtual std::optional<Text> text(const Text& key, const Text& name) const = 0;
};

class MessageBox {
 public:
  virtual ~MessageBox() = default;
  // Returns when the user has closed the box.
  virtual void show(const Text& title, const Text& text) = 0;
};

struct Workstation {
  std::filesystem::path folder;
  CodePage code_page;
  Clock& clock;
  Registry& registry;
  MessageBox& message_box;
};

// That of the running Runtime. The platform's shared libraries reach it this way too.
const Workstation& workstation();

Date rt_today();

// Shows nothing if the title or the text is null.
void rt_messagebox(const String& title, const String& text);

enum class RegistryKind : std::uint16_t { string };

// Leaves `value` as it is if the registry has no such value.
void rt_registryget(const String& key, const String& name, Nullable<RegistryKind> kind,
                    String& value);

}  // namespace store
