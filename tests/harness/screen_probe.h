// Looking at the screen from a test: one pixel as it is now, and where a
// screenshot goes so that a person can look at it.
#pragma once

#include <string>

#include "platform/win.h"

namespace vtl::test {

// A pixel of the screen as it is now (without painting what waits).
COLORREF screen_at(int x, int y);

// The path for a screenshot named name in the test run's output folder
// (VTL_SCREENSHOT_DIR, else a folder in the temporary directory).
std::string screenshot_path(const std::string& name);

}  // namespace vtl::test
