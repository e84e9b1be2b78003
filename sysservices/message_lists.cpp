#include "sysservices/message_lists.h"

#include <string_view>

#include "runtime/code_page.h"
#include "runtime/number_operations.h"
#include "runtime/text_operations.h"

namespace store::sysservices {
namespace {

constexpr std::int32_t group_size = 3;
constexpr std::int32_t checksum_size = 6;
constexpr std::int32_t longest_code = 1030;

bool is_well_formed(const String& code) {
  const std::int32_t size = *rt_lenbyte(code);
  return size > checksum_size && size <= longest_code && size % group_size == 0 &&
         (*code).bytes().find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

// An encoded message is one three-digit group for each byte, then six digits with their sum. The
// last byte comes out first: from the front while the sum that is left is even, else from the
// back. Anything else gives the empty text.
String of_msg(Self /*self*/, String as_msg) {
  if (!is_well_formed(as_msg)) return "";
  Long ll_checksum = rt_long(rt_right(as_msg, checksum_size));
  String ls_code = rt_left(as_msg, rt_lenbyte(as_msg) - checksum_size);
  String ls_name;
  while (ls_code != "") {
    const bool from_front = *ll_checksum % 2 == 0;
    const Long others = rt_lenbyte(ls_code) - group_size;
    const Integer li_char =
        rt_int(from_front ? rt_left(ls_code, group_size) : rt_right(ls_code, group_size));
    if (li_char > 255) return "";
    ls_code = from_front ? rt_right(ls_code, others) : rt_left(ls_code, others);
    ll_checksum = ll_checksum - convert<Long>(li_char);
    ls_name = rt_concat(rt_string(rt_char(*li_char)), ls_name);
  }
  return ll_checksum == 0 ? ls_name : "";
}

void of_init_pro_msg(Self self) {
  self->pro_msg_ts = Array<String>({
      // "yyyy-mm-dd hh:mm:ss"
      "115058109058104104032100100045109121121121121045109109115001796",
      // "1900-01-01 00:00:00": what a failed query leaves, in that format
      "048048058048048058048048032049049048048057049045048045048000922",
      // "无法取得服务器时间！请检查数据库连接后重新启动程序。"
      // The server's time cannot be read. Check the database connection and start again.
      "163242208204179182244198194208216214243189226191190253178236188235161228188177198241195161222206183168200181183254206247202163199233202221193172211186175161010498",
      // "本机日期与服务器日期不一致！": This workstation's date differs from the server's.
      "163210187200247206254183211200250187177190213198218235241198213198218178187214194161005731",
      // "服务器时间：": Server time:
      "228188177198241183254206247202163186002473",
      // "本机日期：": Workstation date:
      "186163200250187177190213198218001982",
      // "本机时间将改为服务器时间。如服务器时间有误，请联系系统管理员。"
      // This clock will be set to the server's time. If that is wrong, ask the administrator.
      "161212237179181181170193199243228188177198241231161202247206254183189202250187177190177188228171184196206170241198177188228163200183254206247202211208206163172235207207205185220192177163012425",
      // "无法设置本机时间！请以管理员身份重新启动程序，或联系系统管理员。"
      // This clock cannot be set. Start again as an administrator, or ask the administrator.
      "161212237179181181170193172163175183201212237212210235161228188177190177214232201222206183168195187250202163199185220192177237221214216208194198244182179204208242187242207207205185220192177163012763",
  });
  self->pro_msg_vt = Array<String>({
      // "Chain"
      "097067104105110000483",
      // "Network"
      "107119078101116111114000746",
      // "RemoteAccess"
      "115101099101109082101111116065099115001214",
      // "Branch"
      "104099114066097110000590",
      // "store_model"
      "100111095114111115116101109101108001181",
  });
}

String text_of(Self self, ClockMessage entry) {
  return self.call(nvo_qv::of_msg, {self->pro_msg_ts.get(static_cast<int>(entry))});
}

String text_of(Self self, ModelMessage entry) {
  return self.call(nvo_qv::of_msg, {self->pro_msg_vt.get(static_cast<int>(entry))});
}

String chinese(std::string_view utf8) { return Text(from_stored_utf8(utf8, CodePage::chinese)); }

}  // namespace store::sysservices
