#include "host/startup.h"

#include <ostream>
#include <stdexcept>
#include <string>

#include "host/notation.h"
#include "sysservices/globals.h"

namespace store::host {
namespace {

// The slots of nvo_qv that the application knows.
enum : SlotNumber {
  of_get_connect_count = 58,
  of_get_serverdate = 60,
  of_time_sync = 70,
  of_get_connect_machine_count = 72,
  of_set_version = 91,
};

}  // namespace

void start_up(Application& application, std::ostream& report) {
  Object& services = application.object_of("nvo_qv");
  const auto ask = [&](SlotNumber slot) { return call_slot(services, slot, {}); };

  if (!ask(of_set_version).get<Boolean>()) {
    throw std::runtime_error("the start-up was refused by the store model check");
  }
  if (!ask(of_time_sync).get<Boolean>()) {
    throw std::runtime_error("the start-up was refused by the clock synchronisation");
  }

  const auto line = [&](const char* name, auto value) {
    report << name << ": " << to_word(Variable::at(value)) << '\n';
  };
  line("is_distributed", gvar->is_distributed);
  line("is_network", gvar->is_network);
  line("remoteaccess", gvar->remoteaccess);
  line("is_branch", gvar->is_branch);
  line("is_distributed_model", gvar->is_distributed_model);
  line("server_time", ask(of_get_serverdate).get<DateTime>());
  line("clock", application.settings().uses_system_clock ? String("system") : String("private"));
  line("connect_count", ask(of_get_connect_count).get<Integer>());
  line("connect_machine_count", ask(of_get_connect_machine_count).get<Integer>());
}

}  // namespace store::host
