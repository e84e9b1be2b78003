/*
 * Builds the workstation that the tests run in. The constructor loads the service library into the
 * runtime and fills the globals; open() then adds the cipher key and the database connection, so
 * code that needs either must wait for it.
 */
#include "tests/support/shop.h"

#include <array>

#include "platform/cipher/key_file.h"
#include "platform/database/embedded_connection.h"
#include "runtime/calendar.h"
#include "runtime/shared_library.h"
#include "sysservices/globals.h"

namespace store::testing {

void RecordingMessageBox::show(const Text& title, const Text& text) {
  shown.push_back(std::string(title.bytes()) + ": " +
                  to_stored_utf8(text.bytes(), CodePage::chinese));
  // Comes after the message is noted, so a test can change things while the box would still be
  // open.
  if (while_open) while_open();
}

bool RefusableClock::set(LocalTime time) {
  // A refused time is not noted: set_to holds the accepted ones.
  if (refuses) return false;
  set_to.push_back(format_timestamp(time));
  return PrivateClock::set(time);
}

// runtime is declared last in Shop, so the members handed to it here are built before it and
// destroyed after it.
Shop::Shop(CodePage code_page) : runtime({folder.path(), code_page, clock, registry, message_box}) {
  constexpr std::array<std::string_view, 5> names{"nvo_dnum", "nvo_mps", "nvo_qv", "uo_file_time",
                                                  "s_sys_oem"};
  runtime.load(program_folder() / "libstoreservices.so", names);

  sqlca.define(runtime.create_plain<transaction>());
  sqlca->database = Text(login.database);
  sqlca->logid = Text(login.name);
  gvar.define(runtime.create_plain<n_global>());
  gvar->apptitle = "Shop";
  gvar->appid = Text(login.program);
  gvar->regkey = "Shop";
  gvar->system_init = true;
  gvar->g_branch_no = "01";
  gs_oem.define(Array<s_sys_oem>({s_sys_oem()}));
}

void Shop::open() {
  platform::create_key_once(folder.path());
  sqlca->connection = connect();
}

std::unique_ptr<Connection> Shop::connect(const platform::Login& as) const {
  return platform::open_embedded(folder / "store.db", as);
}

}  // namespace store::testing
