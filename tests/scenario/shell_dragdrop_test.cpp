// Files dropped on windows: DragAcceptFiles, WM_DROPFILES and the HDROP.
#include "harness/machine_fixture.h"
#include "harness/shell_actions.h"
#include "harness/test_windows.h"
#include "platform/shell.h"

namespace vtl::test {
namespace {

using ShellDragDrop = MachineTest;

// Drops lists of files on windows and checks which window receives them and what it can read from
// the drop handle. A task creates an accepting frame, a child inside it and a separate window that
// does not accept files; the frame's handler copies all it reads into a Drop shared with the test
// body. The handler runs only when the machine does, so each delivered drop is followed by
// run_until_idle before the Drop is examined.
struct Drop {
    HWND hwnd = 0;
    UINT count = 0;
    std::vector<std::string> names;
    std::vector<UINT> lengths;
    POINT point{};
    BOOL in_client = FALSE;
    // Starts at 1 so that a 0 can only come from GlobalSize after the block was freed.
    DWORD size_after_finish = 1;
};

TEST_F(ShellDragDrop, AWindowThatAcceptsFilesGetsTheNamesAndThePoint) {
    boot();
    Drop drop;
    HWND frame = 0, child = 0, other = 0;
    host::start_task("C:\\APP.EXE", [&](HINSTANCE, HINSTANCE) {
        frame = create_test_window("Floater", [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_DROPFILES) return {};
            auto hdrop = static_cast<HDROP>(wParam);
            drop.hwnd = hwnd;
            // Index 0xFFFF asks for the number of files instead of a name.
            drop.count = DragQueryFile(hdrop, 0xFFFF, nullptr, 0);
            for (UINT i = 0; i < drop.count; ++i) {
                char name[260];
                // Without a buffer the call returns the name's length, terminator not counted: 13
                // for C:\DOCS\A.TXT.
                drop.lengths.push_back(DragQueryFile(hdrop, i, nullptr, 0));
                DragQueryFile(hdrop, i, name, sizeof name);
                drop.names.push_back(name);
            }
            char small[4];
            // Four bytes hold three characters and the zero.
            EXPECT_EQ(DragQueryFile(hdrop, 0, small, sizeof small), 3u) << "a short buffer gets what fits";
            // The count is one past the last valid index, so nothing is copied.
            EXPECT_EQ(DragQueryFile(hdrop, drop.count, small, sizeof small), 0u);
            // The point lives in the same block as the names, so it must be read before
            // DragFinish.
            drop.in_client = DragQueryPoint(hdrop, &drop.point);
            DragFinish(hdrop);
            drop.size_after_finish = GlobalSize(hdrop);
            return 0;
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 10, 10, 300, 200);
        DragAcceptFiles(frame, TRUE);
        // Placed at (20, 30) in the frame. A drop at (4, 6) in the child therefore reaches the
        // frame as (24, 36).
        child = create_test_window_of("TestChild", "list", nullptr, WS_CHILD | WS_VISIBLE, frame, 5, 20, 30, 100, 50);
        other = create_test_window("Other", nullptr);
        return run_message_loop();
    });
    host::run_until_idle();
    EXPECT_TRUE(GetWindowLong(frame, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);

    std::vector<std::string> paths = {"C:\\DOCS\\A.TXT", "C:\\DOCS\\LONGER.DOC"};
    EXPECT_EQ(drop_files(child, paths, POINT{4, 6}), frame) << "the drop goes to the ancestor that accepts files";
    host::run_until_idle();
    EXPECT_EQ(drop.hwnd, frame);
    EXPECT_EQ(drop.count, 2u);
    EXPECT_EQ(drop.names, paths);
    EXPECT_EQ(drop.lengths, (std::vector<UINT>{13, 18}));
    EXPECT_EQ(drop.point.x, 24);
    EXPECT_EQ(drop.point.y, 36);
    EXPECT_TRUE(drop.in_client);
    EXPECT_EQ(drop.size_after_finish, 0u) << "DragFinish frees the block";

    // The handler appends to names and lengths, so a reused Drop would mix the two drops.
    drop = Drop{};
    EXPECT_EQ(drop_files(frame, paths, POINT{-3, 5}), frame);
    host::run_until_idle();
    EXPECT_FALSE(drop.in_client) << "a point outside the client area";

    EXPECT_EQ(drop_files(other, paths), 0) << "a window that does not accept files gets nothing";
    DragAcceptFiles(frame, FALSE);
    EXPECT_FALSE(GetWindowLong(frame, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    // The search still climbs from the child to the frame, but the frame no longer accepts files.
    EXPECT_EQ(drop_files(child, paths), 0);
}

}  // namespace
}  // namespace vtl::test
