// The texts that nvo_qv shows or looks things up by.
#pragma once

#include <string_view>

#include "sysservices/nvo_qv.h"

namespace store::sysservices {

// The entries of pro_msg_ts.
enum class ClockMessage {
  display_format = 1,
  rejected_time,
  rejected_time_notice,
  mismatch_heading,
  server_time_label,
  workstation_date_label,
  mismatch_closing,
  not_set_notice,
};

// The entries of pro_msg_vt.
enum class ModelMessage {
  chain_value = 1,
  network_value,
  remote_access_value,
  branch_value,
  store_model_variable,
};

// An entry's text, decoded afresh by of_msg.
String text_of(Self self, ClockMessage entry);
String text_of(Self self, ModelMessage entry);

// Wording from the source code, in code page 936 like the lists.
String chinese(std::string_view utf8);

}  // namespace store::sysservices
