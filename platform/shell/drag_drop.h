// Dropping files on windows, as a file manager does it. The HDROP of
// WM_DROPFILES is a global block: a header (the offset of the names, the
// drop point in the client coordinates of the receiving window, and whether
// the point lies outside its client area), then each name with its
// terminator, then an empty name.
#pragma once

#include "platform/host_probe.h"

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

using host::post_drop;

}  // namespace vtl::platform::shell
