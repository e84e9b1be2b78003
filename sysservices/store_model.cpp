// The start-up check that this workstation and the server are set up for the same kind of store.
#include <array>
#include <string_view>

#include "runtime/sql.h"
#include "runtime/text_operations.h"
#include "runtime/workstation.h"
#include "sysservices/globals.h"
#include "sysservices/message_lists.h"
#include "sysservices/nvo_qv.h"

namespace store::sysservices {
namespace {

struct StoreModel {
  std::string_view code;
  std::string_view name;

  bool operator==(const StoreModel&) const = default;
};

constexpr StoreModel single_store{"0", "单店"};
constexpr StoreModel headquarters{"1", "连锁总部"};
constexpr StoreModel branch{"2", "连锁分部"};

constexpr std::int16_t oem_always_networked = 5;

// The empty text if the value is missing.
String registry_value(Self self, ModelMessage name) {
  String ls_value;
  const String key = gvar->regkey;
  rt_registryget(key, text_of(self, name), RegistryKind::string, ls_value);
  return ls_value;
}

// Only the first two values are trimmed, and a missing network value means "on": installed
// workstations depend on both.
void read_flags(Self self) {
  gvar->is_distributed = is_met(rt_trim(registry_value(self, ModelMessage::chain_value)) == "1");
  if (gvar->is_distributed) {
    gvar->is_network = true;
  } else {
    gvar->is_network = is_met(rt_trim(registry_value(self, ModelMessage::network_value)) != "0");
    if ((*gs_oem).get(1)->flag == oem_always_networked) gvar->is_network = true;
  }
  gvar->remoteaccess = is_met(registry_value(self, ModelMessage::remote_access_value) == "1");
  gvar->is_branch = gvar->is_distributed && registry_value(self, ModelMessage::branch_value) == "1";
}

StoreModel workstation_model() {
  if (gvar->is_distributed) return gvar->is_branch ? branch : headquarters;
  return single_store;
}

// A server without a known model is a single store.
StoreModel server_model(Self self) {
  const String ls_dis =
      self.call(nvo_qv::of_get_sysvar, {text_of(self, ModelMessage::store_model_variable)});
  for (const StoreModel& model : {headquarters, branch}) {
    if (ls_dis == Text(model.code)) return model;
  }
  return single_store;
}

// "The workstation's chain setting differs from the server's. ... Install the client for ..."
String mismatch_notice(const StoreModel& server, const StoreModel& client) {
  const String ls_server_chain = chinese(server.name);
  const String ls_client_chain = chinese(client.name);
  return rt_concat(chinese("客户端连锁属性与服务器不一致！"), "\n",  //
                   chinese("服务器是["), ls_server_chain, chinese("]，客户端是["), ls_client_chain,
                   chinese("]。"), "\n",  //
                   chinese("请安装["), ls_server_chain, chinese("]客户端"));
}

void read_trade_type() {
  String ls_trade;
  rt_sql_select(*sqlca, "select trade_type from t_bd_branch_info where branch_no =' '",
                {gvar->g_branch_no}, ls_trade);
  if (sqlca->sqlcode == sql_ok) {
    gvar->is_distributed_model = rt_isnull(ls_trade) || rt_trim(ls_trade) == "" ? "1" : ls_trade;
  }
}

}  // namespace

// False, after a notice, if the start-up must not go on. The flags in gvar are set either way.
Boolean of_set_version(Self self) {
  read_flags(self);
  const StoreModel client = workstation_model();
  const StoreModel server = server_model(self);

  if (!gvar->system_init) {
    // A failed write is no reason to stop the first start-up.
    self.call(nvo_qv::of_set_sysvar,
              {text_of(self, ModelMessage::store_model_variable), Text(client.code)});
  } else if (server != client) {
    rt_messagebox(gvar->apptitle, mismatch_notice(server, client));
    return false;
  }

  if (client == branch) {
    if (gvar->g_branch_no == "00" && gvar->system_init) {
      // "A branch's number cannot be 00."
      rt_messagebox(gvar->apptitle, chinese("分部机构代码不能为00！"));
      return false;
    }
    read_trade_type();
  }
  return true;
}

}  // namespace store::sysservices
