// The log of text, line, frame and icon calls that the GDI keeps as it
// draws them, so that tests can see what a control drew besides its pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace vtl::platform {

struct DrawRecord {
    HWND hwnd = 0;    // the window of the device context (0 for memory DCs)
    std::string op;   // "TextOut", "DrawText", "FrameRect", "InvertRect", ...
    RECT rect{};      // where, in the DC's coordinates
    std::string text; // the text drawn, mnemonic prefixes removed
};

// The most recent drawing calls, oldest first (a bounded log).
const std::vector<DrawRecord>& drawing_record();
void clear_drawing_record();

}  // namespace vtl::platform
