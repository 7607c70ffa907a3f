// Screenshots compared pixel for pixel with reference pictures kept in the
// repository (tests/references/NAME.png). A difference fails with the
// number of pixels that differ and the first of them, and leaves three
// pictures in the test run's output folder (screenshot_path): the screen
// as it is (NAME.png), the reference (NAME-expected.png) and a difference
// picture (NAME-diff.png: the reference dimmed, each differing pixel red).
// With VTL_REFRESH_REFERENCES=1 in the environment the screenshot becomes
// the reference instead (scripts/refresh-references.sh).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/win.h"

namespace vtl::test {

// The reference picture of that name in the repository.
std::string reference_path(const std::string& name);

// Compares two PNG files pixel for pixel; on a difference writes the
// difference picture to diff_png (when not empty).
::testing::AssertionResult same_pictures(const std::string& actual_png, const std::string& expected_png,
                                         const std::string& diff_png);

// Takes a screenshot of the screen, or of one window as it shows on the
// screen, and compares it with the reference of that name.
::testing::AssertionResult matches_reference(const std::string& name, HWND window = 0);

}  // namespace vtl::test
