#include "sysservices/nvo_qv.h"

#include "sysservices/globals.h"

namespace store::sysservices {

Long constructor(Self self) {
  self.call(nvo_qv::of_init_pro_msg);
  if (!message.is_defined()) return 0;
  const bool holds_no_object = !(*message).is_null() && (*message).object() == nullptr;
  return holds_no_object ? 0 : message->result;
}

#define RT_CLASS_NUMBER 2
RT_EXPORT_CLASS(nvo_qv, NVO_QV_TABLE)
RT_EXPORT_STRUCTURE(s_sys_oem)

}  // namespace store::sysservices
