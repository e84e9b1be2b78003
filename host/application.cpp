#include "host/application.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "platform/cipher/key_file.h"
#include "platform/clocks.h"
#include "platform/database/embedded_connection.h"
#include "platform/database/odbc_connection.h"
#include "runtime/shared_library.h"
#include "sysservices/globals.h"

namespace store::host {
namespace {

std::unique_ptr<Clock> clock_for(const Settings& settings) {
  if (settings.uses_system_clock) return std::make_unique<platform::SystemClock>(clock_settime);
  return std::make_unique<platform::PrivateClock>();
}

}  // namespace

Application::Application(Settings settings)
    : settings_(std::move(settings)),
      clock_(clock_for(settings_)),
      runtime_({settings_.folder, settings_.code_page, *clock_, registry_, message_box_}) {
  platform::create_key_once(settings_.folder);
  for (const auto& entry : settings_.registry) registry_.set(entry.key, entry.name, entry.value);

  std::vector<std::string_view> names(class_names.begin(), class_names.end());
  names.push_back(s_sys_oem::type.name);
  runtime_.load(program_folder() / "libstoreservices.so", names);
  define_globals();
}

const ClassDefinition& Application::definition_of(std::string_view class_name) {
  return runtime_.class_named(class_name).definition();
}

Object& Application::object_of(std::string_view class_name) {
  std::shared_ptr<Object>& object = objects_[definition_of(class_name).name()];
  if (!object) {
    const bool is_gqv = class_name == "nvo_qv";
    if (is_gqv) connect();
    object = runtime_.create(class_name);
    if (is_gqv) *gqv = ObjectRef<nonvisualobject>(object);
  }
  return *object;
}

void Application::define_globals() {
  sqlca.define(runtime_.create_plain<transaction>());
  sqlca->database = settings_.database_name;
  sqlca->logid = settings_.login;

  gvar.define(runtime_.create_plain<n_global>());
  gvar->apptitle = settings_.apptitle;
  gvar->appid = settings_.appid;
  gvar->regkey = settings_.regkey;
  gvar->system_init = settings_.system_init;
  gvar->g_branch_no = settings_.g_branch_no;

  s_sys_oem oem;
  oem.flag = settings_.oem_flag;
  gs_oem.define(Array<s_sys_oem>({oem}));
  message.define(runtime_.create_plain<n_message>());
  gqv.define({});
}

void Application::connect() const {
  const auto utf8 = [&](const Text& text) {
    return to_stored_utf8(text.bytes(), settings_.code_page);
  };
  const platform::Login login{.database = utf8(settings_.database_name),
                              .name = utf8(settings_.login),
                              .program = utf8(settings_.appid),
                              .net_address = settings_.net_address};
  if (settings_.dsn.empty()) {
    sqlca->connection = platform::open_embedded(settings_.database_file, login);
  } else {
    const char* const password = std::getenv("STORE_DB_PASSWORD");
    sqlca->connection =
        platform::open_odbc(settings_.dsn, login, password != nullptr ? password : "");
  }
}

}  // namespace store::host
