// The least application that can run the library: a workstation, the globals and the objects.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string_view>

#include "host/settings.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "runtime/runtime.h"

namespace store::host {

inline constexpr std::array<std::string_view, 4> class_names{"nvo_dnum", "nvo_mps", "nvo_qv",
                                                             "uo_file_time"};

class Application {
 public:
  // Loads the library from beside the program, and defines the globals.
  explicit Application(Settings settings);

  const Settings& settings() const { return settings_; }
  const ClassDefinition& definition_of(std::string_view class_name);

  // The one object of a class, made when it is first needed. For nvo_qv that opens the database.
  Object& object_of(std::string_view class_name);

 private:
  void define_globals();
  void connect() const;

  Settings settings_;
  std::unique_ptr<Clock> clock_;
  platform::TextRegistry registry_;
  // The library's notices are Chinese on every workstation.
  platform::ConsoleMessageBox message_box_{CodePage::chinese};
  Runtime runtime_;
  std::map<std::string_view, std::shared_ptr<Object>> objects_;
};

}  // namespace store::host
