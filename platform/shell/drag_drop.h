// Dropping files on windows, as a file manager does it. The HDROP of
// WM_DROPFILES is a global block: a header (the offset of the names, the
// drop point in the client coordinates of the receiving window, and whether
// the point lies outside its client area), then each name with its
// terminator, then an empty name.
#pragma once

#include <string>
#include <vector>

#include "platform/shell.h"

namespace vtl::platform::shell {

struct DropHeader {
    WORD names_offset;
    POINT point;
    BOOL non_client;
};

HDROP make_drop(const std::vector<std::string>& names, POINT client_point, bool non_client);

// Drops names on hwnd at a point in its client coordinates: the drop goes
// to hwnd or to its nearest ancestor that accepts files (WS_EX_ACCEPTFILES),
// which receives WM_DROPFILES posted with the HDROP in wParam. Returns that
// window, or 0 when none accepts files.
HWND post_drop(HWND hwnd, const std::vector<std::string>& names, POINT client_point);

}  // namespace vtl::platform::shell
