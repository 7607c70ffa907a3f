// The library's tables keyed by window: the property table and the
// caller values of the dialog table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support_helpers_fixture.h"

namespace vtl::test {
namespace {

using SupportHelperProps = SupportHelpersTest;

TEST_F(SupportHelperProps, OneEntryPerWindowAndNameWhateverTheCase) {
    HWND other = create_test_window("other", nullptr);
    EXPECT_TRUE(PROP_SET(parent_, "VTL_CommonDialog", 1));
    // Replaces the value set one line above, because names are compared without regard to case.
    // That leaves one entry for each window, hence the count of 2.
    EXPECT_TRUE(PROP_SET(parent_, "vtl_commondialog", 0x12345678));
    EXPECT_TRUE(PROP_SET(other, "VTL_CommonDialog", 7));
    EXPECT_EQ(PROP_GETPROPCOUNT(), 2);
    EXPECT_EQ(PROP_GET(parent_, "VTL_COMMONDIALOG"), 0x12345678);
    EXPECT_EQ(PROP_GET(other, "VTL_CommonDialog"), 7);
    // An absent entry reads as 0, so a stored 0 cannot be told from none by PROP_GET.
    EXPECT_EQ(PROP_GET(parent_, "Other"), 0);

    // Values are pointer-sized: far pointers are kept whole.
    static int context = 0;
    EXPECT_TRUE(PROP_SET(parent_, "Context", reinterpret_cast<LPARAM>(&context)));
    EXPECT_EQ(reinterpret_cast<int*>(PROP_GET(parent_, "context")), &context);

    EXPECT_TRUE(PROP_REMOVE(parent_, "VTL_CommonDialog"));
    EXPECT_FALSE(PROP_REMOVE(parent_, "VTL_CommonDialog"));
    EXPECT_EQ(PROP_GET(parent_, "VTL_CommonDialog"), 0);
    EXPECT_EQ(PROP_GET(other, "VTL_CommonDialog"), 7);
    EXPECT_FALSE(PROP_SET(parent_, nullptr, 1));
    EXPECT_EQ(PROP_GET(parent_, nullptr), 0);
}

TEST_F(SupportHelperProps, EntriesOfWindowsThatAreGoneAreDroppedByCountRemoveAllAndAFullTable) {
    HWND doomed = create_test_window("doomed", nullptr);
    for (const char* name : {"A", "B", "C"}) PROP_SET(doomed, name, 1);
    PROP_SET(parent_, "A", 2);
    // Only the entries of the given window go, and the result is how many there were; the parent's
    // entry with the same name stays.
    EXPECT_EQ(PROP_REMOVEALL(doomed), 3);
    EXPECT_EQ(PROP_GET(doomed, "B"), 0);
    EXPECT_EQ(PROP_GET(parent_, "A"), 2);

    // Fill the table to the last entry with a window that then goes.
    for (int i = 0; i < 255; ++i) ASSERT_TRUE(PROP_SET(doomed, std::to_string(i).c_str(), i)) << i;
    EXPECT_FALSE(PROP_SET(parent_, "one too many", 3)) << "all 256 entries belong to live windows";
    DestroyWindow(doomed);
    // The full table is cleared of the 255 entries of the destroyed window before the new one is
    // stored, which leaves "A" and "B" of the parent.
    EXPECT_TRUE(PROP_SET(parent_, "B", 3)) << "the dead window's entries make room";
    EXPECT_EQ(PROP_GETPROPCOUNT(), 2);
    EXPECT_EQ(PROP_GET(doomed, "7"), 0);

    // Windows of any kind, counted while they exist.
    std::vector<HWND> windows;
    // 254 new windows with one entry each, together with the two of the parent, fill the table
    // again.
    for (int i = 0; i < 254; ++i) {
        windows.push_back(create_test_window("w", nullptr));
        ASSERT_TRUE(PROP_SET(windows.back(), "X", i));
    }
    EXPECT_EQ(PROP_GETPROPCOUNT(), 256);
    for (int i = 0; i < 254; i += 2) DestroyWindow(windows[i]);
    // The loop destroyed the windows at even indexes, 127 of them, and 256 - 127 = 129.
    EXPECT_EQ(PROP_GETPROPCOUNT(), 129);
    EXPECT_EQ(PROP_GET(windows[1], "x"), 1);
}

TEST_F(SupportHelperProps, DialogTableKeepsCallerValuesAndMakesRoomFromWindowsThatAreGone) {
    HWND window = create_test_window("w", nullptr);
    // The result is the value that was there before, or 0 if there was none.
    EXPECT_EQ(DIALOGSETPARAM3D(window, 5), 0);
    EXPECT_EQ(DIALOGSETPARAM3D(window, 6), 5);
    EXPECT_EQ(DIALOGGETPARAM3D(window), 6);
    EXPECT_TRUE(DIALOGFREEPARAM3D(window));
    EXPECT_FALSE(DIALOGFREEPARAM3D(window));
    EXPECT_EQ(DIALOGGETPARAM3D(window), 0);

    std::vector<HWND> windows;
    for (int i = 0; i < 64; ++i) {
        windows.push_back(create_test_window("w", nullptr));
        // The values start at 1, as 0 is also what a window without an entry gives.
        DIALOGSETPARAM3D(windows.back(), i + 1);
    }
    // The first window gave up its entry above, so it needs a new one and finds none; the failure
    // shows only when the value is read back.
    DIALOGSETPARAM3D(window, 7);
    EXPECT_EQ(DIALOGGETPARAM3D(window), 0) << "all 64 entries belong to live windows";
    DestroyWindow(windows.front());
    DIALOGSETPARAM3D(window, 7);
    EXPECT_EQ(DIALOGGETPARAM3D(window), 7);
    EXPECT_EQ(DIALOGGETPARAM3D(windows.back()), 64);
}

}  // namespace
}  // namespace vtl::test
