// What message boxes and beeps leave behind for the test harness: a log of
// every message box (owner, caption, text, style, window and answer) and
// of every beep, and answers scripted ahead.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace vtl::platform {

struct MessageBoxRecord {
    HWND owner = 0;
    std::string caption;
    std::string text;
    UINT style = 0;
    HWND window = 0;  // the box's dialog while it shows
    int result = 0;   // 0 while it shows
};

struct BeepRecord {
    UINT type = 0;
    bool from_message_box = false;
};

const std::vector<MessageBoxRecord>& message_box_log();
void clear_message_box_log();
// The message boxes showing now, the oldest first.
std::vector<MessageBoxRecord> open_message_boxes();

const std::vector<BeepRecord>& beep_log();
void clear_beep_log();

// The next message boxes are answered with these ids as soon as they show.
void script_message_box_answer(int id);

// The control id of a message box's text.
inline constexpr WORD kMessageBoxTextId = 0xFFFF;
inline constexpr WORD kMessageBoxIconId = 0xFFFE;

}  // namespace vtl::platform
