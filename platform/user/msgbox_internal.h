// What message boxes and beeps leave behind for the test harness: a log of
// every message box (owner, caption, text, style, window and answer) and
// of every beep, and answers scripted ahead.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"
#include "platform/host_probe.h"

namespace vtl::platform {

using host::BeepRecord;
using host::MessageBoxRecord;


using host::message_box_log;
void clear_message_box_log();
using host::open_message_boxes;

using host::beep_log;
void clear_beep_log();

using host::script_message_box_answer;

// The control id of a message box's text.
using host::kMessageBoxIconId;
using host::kMessageBoxTextId;

}  // namespace vtl::platform
