// Window utilities: titles, copies, applications, sizing and centring,
// dialog units, the hourglass, the mask window, and the system tests.
#include <gtest/gtest.h>

#include <string>

#include "harness/shell_actions.h"
#include "harness/user_actions.h"
#include "scenario/support_task_agent.h"
#include "support_helpers_fixture.h"

namespace vtl::test {
namespace {

using SupportHelperWindows = SupportHelpersTest;

// The rectangle is in screen coordinates, also for child windows.
RECT rect_of(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return r;
}

TEST_F(SupportHelperWindows, AppTitleIsCutToTheApplicationsName) {
    struct Case {
        const char* title;
        const char* result;
        int length;
    };
    // The title is cut at a hyphen with spaces around it, after a colon, or at a double space; the
    // hyphen inside "App-Name" does not count. The result is the length that remains, 6 for
    // "Setup:" with its colon. "A - B" is left as it is and gives 0.
    const Case cases[] = {
        {"Notepad - README.TXT", "Notepad", 7},
        {"Microsoft Word - LETTER.DOC", "Microsoft Word", 14},
        {"App-Name - Doc", "App-Name", 8},
        {"Setup: Disk 1", "Setup:", 6},
        {"Clock", "Clock", 5},
        {"Paint  Brush", "Paint", 5},
        {"A - B", "A - B", 0},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        // The title is shortened in place, so each case works on a writable copy.
        char title[64];
        lstrcpy(title, c.title);
        EXPECT_EQ(WIN_SHAVEAPPTITLE(title), c.length) << c.title;
        EXPECT_STREQ(title, c.result);
    }
}

TEST_F(SupportHelperWindows, VersionsAndMessageNames) {
    // The low byte is the major version and the high byte the minor one: 0x5F03 is 3.95, 0x0004 is
    // 4.0 and 0x0A03 is 3.10. The check accepts 3.95 and later.
    EXPECT_TRUE(ISWIN95(0x5F03));
    EXPECT_TRUE(ISWIN95(0x0004));
    EXPECT_FALSE(ISWIN95(0x0A03));
    EXPECT_FALSE(ISWIN95(0x5E03)) << "3.94";
    // 0xC000 is the start of the range that RegisterWindowMessage hands out. The number just below
    // it has no name.
    EXPECT_STREQ(WINMSG_GETMSGSTR(0xC000), "WM_REGISTERED");
    EXPECT_EQ(WINMSG_GETMSGSTR(0xBFFF), nullptr);
    EXPECT_EQ(WINMSG_GETMSGSTR(WM_COMMAND), nullptr);
}

TEST_F(SupportHelperWindows, DialogUnitsFollowTheSystemFontAndRoundTrip) {
    // The figures below hold only for this base: x is pixels * 4 / 8 and y is pixels * 8 / 16, so
    // 16 by 32 pixels are 8 by 16 units.
    ASSERT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
    POINT p{16, 32};
    DPTODU(0, &p);
    EXPECT_EQ(p.x, 8);
    EXPECT_EQ(p.y, 16);
    DUTODP(&p);
    EXPECT_EQ(p.x, 16);
    EXPECT_EQ(p.y, 32);
    POINT odd{3, 5};
    DPTODU(0, &odd);  // 1.5 and 2.5 units round up
    EXPECT_EQ(odd.x, 2);
    EXPECT_EQ(odd.y, 3);
}

TEST_F(SupportHelperWindows, RunningVersionIsAskedWhenNoneIsGiven) {
    EXPECT_FALSE(ISWIN95(0)) << "the machine is Windows 3.1";
    // The version is part of the machine's configuration, so the machine is shut down and booted
    // again with another one.
    shut_down();
    boot([](host::MachineConfig& c) { c.version = host::WindowsVersion::Win95; });
    EXPECT_TRUE(ISWIN95(0));
}

TEST_F(SupportHelperWindows, CdRomDrivesAreToldApart) {
    // Drives are numbered from 0 for A, so 2 is C and 3 is D.
    EXPECT_EQ(ISCDROMDRIVE(2), 0) << "a machine without CD-ROM drives";
    shut_down();
    boot([&](host::MachineConfig& c) {
        c.drives.push_back(host::DriveConfig{'D', host_path("").string(), host::DriveType::CdRom});
    });
    EXPECT_NE(ISCDROMDRIVE(3), 0);
    EXPECT_EQ(ISCDROMDRIVE(2), 0);
}

TEST_F(SupportHelperWindows, CentringKeepsTheWindowOnTheScreen) {
    HWND w = create_test_window("w", nullptr, WS_POPUP, 0, 0, 5, 5, 200, 100);
    EXPECT_TRUE(CENTERWINDOW(w, 0));
    EXPECT_EQ(rect_of(w).left, (640 - 200) / 2);
    EXPECT_EQ(rect_of(w).top, (480 - 100) / 2);

    // The centre of this window is (600,440), so w, at 200 by 100, would start at (500,390) and
    // reach 700 by 490. It is moved back to (440,380).
    HWND near_corner = create_test_window("corner", nullptr, WS_POPUP, 0, 0, 560, 400, 80, 80);
    CENTERWINDOW(w, near_corner);
    EXPECT_EQ(rect_of(w).left, 640 - 200) << "kept inside the right edge";
    EXPECT_EQ(rect_of(w).top, 480 - 100);
    // Here the centre is (10,10), and the place worked out, (-90,-40), is moved to the origin.
    HWND small = create_test_window("small", nullptr, WS_POPUP, 0, 0, 0, 0, 20, 20);
    CENTERWINDOW(w, small);
    EXPECT_EQ(rect_of(w).left, 0) << "kept inside the left edge";
    EXPECT_EQ(rect_of(w).top, 0);
    EXPECT_EQ(rect_of(w).right - rect_of(w).left, 200) << "the size stays";
}

TEST_F(SupportHelperWindows, SizingToAControlRevealsOrHidesTheControlsAtTheBottom) {
    HWND dialog = create_test_window("dialog", nullptr, WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 50, 50, 300, 300);
    HWND top = control("button", BS_PUSHBUTTON, 1, "Top", RECT{10, 10, 90, 30}, dialog);
    HWND target = control("button", BS_PUSHBUTTON, 2, "More", RECT{10, 60, 90, 80}, dialog);
    HWND lower = control("edit", 0, 3, "", RECT{10, 100, 90, 120}, dialog);
    HWND lowest = control("edit", 0, 4, "", RECT{10, 200, 90, 220}, dialog);
    // Converted to screen coordinates so that it can be compared with rect_of, whatever the height
    // of the caption.
    auto client_bottom = [&] {
        RECT c;
        GetClientRect(dialog, &c);
        POINT p{0, c.bottom};
        ClientToScreen(dialog, &p);
        return p.y;
    };

    // In client coordinates the target ends at 80, so the client area ends at 88. The edits at 100
    // and 200 then lie below it and are disabled as well as out of sight.
    EXPECT_TRUE(WIN_SIZETO(dialog, target));
    EXPECT_EQ(client_bottom(), rect_of(target).bottom + 8);
    EXPECT_EQ(rect_of(dialog).right - rect_of(dialog).left, 300) << "the width stays";
    EXPECT_EQ(rect_of(dialog).left, 50);
    EXPECT_TRUE(IsWindowEnabled(top));
    EXPECT_TRUE(IsWindowEnabled(target));
    EXPECT_FALSE(IsWindowEnabled(lower)) << "hidden by the shrink";
    EXPECT_FALSE(IsWindowEnabled(lowest));

    // The new bottom is 120 + 8 = 128, which uncovers the edit at 100 but not the one at 200.
    WIN_SIZETO(dialog, lower);
    EXPECT_EQ(client_bottom(), rect_of(lower).bottom + 8);
    EXPECT_TRUE(IsWindowEnabled(lower)) << "revealed by the growth";
    EXPECT_FALSE(IsWindowEnabled(lowest)) << "still hidden";
}

TEST_F(SupportHelperWindows, DuplicateHasTheOriginalsClassTextIdSizeAndPlace) {
    HWND other = create_test_window("other", nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, 300, 200);
    HWND original = control("button", BS_AUTOCHECKBOX, 1040, "&Read only", RECT{12, 34, 112, 54});
    // A style of 0 takes over the original's style.
    HWND copy = WIN_DUP(original, 0, 0, other);
    ASSERT_TRUE(copy);
    EXPECT_EQ(GetParent(copy), other);
    EXPECT_EQ(GETWINDOWTYPE(copy, nullptr), WINDOWTYPE_BUTTON);
    EXPECT_EQ(window_text(copy), "&Read only");
    EXPECT_EQ(GetDlgCtrlID(copy), 1040);
    // The low word holds the styles that belong to the control class; the mask drops the general
    // WS_ bits.
    EXPECT_EQ(GetWindowLong(copy, GWL_STYLE) & 0xFFFF, BS_AUTOCHECKBOX);
    // The two parents stand at different places on the screen, so the copy's position is compared
    // in the client coordinates of its own parent.
    POINT at{rect_of(copy).left, rect_of(copy).top};
    ScreenToClient(other, &at);
    EXPECT_EQ(at.x, 12);
    EXPECT_EQ(at.y, 34);
    EXPECT_EQ(rect_of(copy).right - rect_of(copy).left, 100);
    // A style that is given is used instead of the original's, so WS_CHILD has to be part of it.
    HWND restyled = WIN_DUP(original, WS_CHILD | BS_PUSHBUTTON, 0, other);
    EXPECT_EQ(GetWindowLong(restyled, GWL_STYLE) & 0xFFFF, BS_PUSHBUTTON);
}

TEST_F(SupportHelperWindows, ApplicationOfAWindowIsItsInstanceTopWindowAndModuleName) {
    TaskAgent app("C:\\APPS\\EDITOR.EXE");
    app.run([&] {
        HWND frame = CreateWindow("TestWindow", "Editor", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, 0, 0, app.instance(),
                                  nullptr);
        HWND edit = CreateWindow("edit", "", WS_CHILD, 0, 0, 50, 20, frame, 0, app.instance(), nullptr);
        HWND top = 0;
        // Starts as "?" so that a name that was never written is noticed.
        char name[261] = "?";
        EXPECT_EQ(WIN_GETAPPINST(edit, &top, name), app.instance());
        EXPECT_EQ(top, frame);
        EXPECT_STREQ(name, "EDITOR.EXE");
        // Both output arguments may be null when only the instance is wanted.
        EXPECT_EQ(WIN_GETAPPINST(frame, nullptr, nullptr), app.instance());
        // Without a window the top-level window of the active window of the
        // calling task is found.
        SetActiveWindow(frame);
        // Cleared so that the answer of the earlier call cannot pass for this one.
        top = 0;
        WIN_GETAPPINST(0, &top, nullptr);
        EXPECT_EQ(top, frame);
    });
}

TEST_F(SupportHelperWindows, HelpShowsTheContextOrTheIndex) {
    TaskAgent app("C:\\VTL\\VTL.EXE");
    app.post([&] {
        // A context number other than 0 becomes HELP_CONTEXT with the number as data; 0 asks for
        // the index instead.
        EXPECT_TRUE(HELP_SHOW(app.window(), "C:\\VTL\\VTL.HLP", 6012));
        EXPECT_TRUE(HELP_SHOW(app.window(), "C:\\VTL\\VTL.HLP", 0));
    });
    const auto& calls = help_calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].owner, app.window());
    EXPECT_EQ(calls[0].file, "C:\\VTL\\VTL.HLP");
    EXPECT_EQ(calls[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(calls[0].data, 6012);
    EXPECT_EQ(calls[1].command, static_cast<UINT>(HELP_INDEX));
    EXPECT_FALSE(HELP_INHELP());
}

TEST_F(SupportHelperWindows, HourglassShowsWhileNestedLevelsAreOpen) {
    HCURSOR arrow = LoadCursor(0, IDC_ARROW), wait = LoadCursor(0, IDC_WAIT);
    SetCursor(arrow);
    // The outermost level shows the hourglass, and its end brings back the cursor that was there
    // before. The inner pair changes nothing on the screen.
    WAIT_BEGIN();
    EXPECT_EQ(GetCursor(), wait);
    WAIT_BEGIN();
    WAIT_END();
    EXPECT_EQ(GetCursor(), wait) << "an inner level ends";
    WAIT_END();
    EXPECT_EQ(GetCursor(), arrow);
    // If this call took the level below zero, the next WAIT_BEGIN would not count as the outermost
    // one and the hourglass would fail to appear.
    WAIT_END();  // one too many is ignored
    WAIT_BEGIN();
    EXPECT_EQ(GetCursor(), wait);
    WAIT_END();
    EXPECT_EQ(GetCursor(), arrow);
}

TEST_F(SupportHelperWindows, MaskCoversAWindowTakesTheMouseThereAndExistsOnce) {
    // Counts the top-level windows of the mask's class. The callback has to be a lambda without
    // captures to convert to a plain function pointer, so the counter travels through the LPARAM,
    // and the inner n is its address.
    auto masks = [] {
        int n = 0;
        EnumWindows(
            [](HWND w, LPARAM n) -> BOOL {
                char name[32];
                GetClassName(w, name, sizeof name);
                if (lstrcmp(name, "VTLMaskClass") == 0) ++*reinterpret_cast<int*>(n);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&n));
        return n;
    };
    MASK_CREATE(parent_);
    // With a mask already open this call neither adds a second one nor moves the first, which
    // still covers parent_ and not the desktop.
    MASK_CREATE(0);
    ASSERT_EQ(masks(), 1);
    HWND mask = FindWindow("VTLMaskClass", nullptr);
    RECT covered = rect_of(parent_), r = rect_of(mask);
    EXPECT_TRUE(EqualRect(&r, &covered));
    EXPECT_TRUE(IsWindowVisible(mask));
    EXPECT_FALSE(IsWindowEnabled(mask));
    // The mask is disabled, yet it is the window found at a point inside the covered one.
    EXPECT_EQ(WindowFromPoint(POINT{covered.left + 10, covered.top + 10}), mask);
    MASK_DESTROY();
    EXPECT_EQ(masks(), 0);
    // Once the first mask is gone a new one can be made, and a null window now stands for the
    // whole screen.
    MASK_CREATE(0);
    r = rect_of(FindWindow("VTLMaskClass", nullptr));
    EXPECT_EQ(r.right - r.left, 640) << "the desktop";
    MASK_DESTROY();
}

}  // namespace
}  // namespace vtl::test
