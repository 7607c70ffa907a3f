// The toolbar of an attached dialog as the control library builds it: a
// mini window holding the toolbar with the dialog's buttons, docked in
// the dialog's room or floating above it, with tips while the dialog is
// active, and nothing left behind when the dialog closes.
#include <algorithm>
#include <vector>

#include "controls/vtlctrl.h"
#include "harness/screen_probe.h"
#include "platform/host_counts.h"
#include "scenario/core_dialog_fixture.h"

namespace vtl::test {
namespace {

// The buttons in the order they show, each drop-down arrow after its
// button; the defaults button last.
const std::vector<WORD> kButtonsShown = {434, 416, 435, 417, 400, 401, 402, 403, 404,
                                         4021, 4056, 436, 407, 437, 412};
// Kept apart from the other buttons because it is not always shown; with_defaults adds it at the
// end of a list where it is expected.
constexpr WORD kDefaultsButton = 413;
// Used just to test membership, so the order here does not matter.
const std::vector<WORD> kServiceHidden = {434, 435, 416, 417, 4056, 436, 407, 437};
// The buttons with pictures, in the order of their images in the strip.
constexpr WORD kPictured[] = {434, 435, 400, 401, 402, 403, 404, 4021, 4056, 407, 412, 413};

// Adds the means to look at a toolbar from outside: the control library's functions are fetched by
// name, buttons are found by hit testing, and tips are brought up by resting the pointer for a set
// time. Tests that go through several configurations start a machine for each one and finish it
// with end_machine.
class CoreToolbar : public CoreDialogTest {
protected:
    template <typename F>
    static F ctl(const char* name) {
        // The caller takes the type from the header's declaration and passes the name as text; the
        // two must name the same function, as the compiler cannot compare them.
        return module_export<F>("VTLCTRL", name);
    }
    static std::string class_of(HWND w) {
        char name[64] = "";
        GetClassName(w, name, sizeof name);
        return name;
    }
    // The buttons the toolbar shows, found as a person finds them: along
    // the row, by what lies under each point.
    static std::vector<WORD> buttons_shown(HWND toolbar) {
        // Walks the middle row pixel by pixel. 0xFFFF means no button at that point, and a repeat
        // of the last id is dropped: hits of 434, 434, 0xFFFF, 416 give 434, 416. An id met again
        // after a different one would be listed twice, so a misplaced duplicate shows up in the
        // comparison.
        auto at = ctl<decltype(&TOOLBAR_CMNDFROMPT)>("TOOLBAR_CMNDFROMPT");
        RECT client;
        GetClientRect(toolbar, &client);
        std::vector<WORD> ids;
        for (POINT p{0, client.bottom / 2}; p.x < client.right; ++p.x) {
            WORD id = at(toolbar, &p);
            if (id != 0xFFFF && (ids.empty() || ids.back() != id)) ids.push_back(id);
        }
        return ids;
    }
    // The size the toolbar's buttons take when laid out within the given width; the tests compare
    // the real windows with it.
    static SIZE needed_size(HWND toolbar, int width) {
        RECT r{};
        ctl<decltype(&TOOLBAR_CALCRECT)>("TOOLBAR_CALCRECT")(toolbar, &r, width);
        return SIZE{r.right - r.left, r.bottom - r.top};
    }
    static POINT button_centre(HWND toolbar, WORD id) {
        RECT r{};
        ctl<decltype(&TOOLBAR_RECTFROMID)>("TOOLBAR_RECTFROMID")(toolbar, id, &r);
        // The button's rectangle is relative to the toolbar, while the mouse helpers take screen
        // points, hence the conversion.
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ClientToScreen(toolbar, &p);
        return p;
    }
    static HWND tip() { return FindWindow("VTL_HelpPopupClass", nullptr); }
    // The pointer comes to rest on a button for half a second.
    static void rest_on(HWND toolbar, WORD id) {
        // Leaves the toolbar first, so that resting on the same button twice is a fresh arrival
        // each time. The 500 ms are the delay that the tip test measures to the millisecond.
        move_mouse(POINT{0, 0});
        move_mouse(button_centre(toolbar, id));
        host::advance_clock(500);
    }
    static std::vector<WORD> without(std::vector<WORD> ids, const std::vector<WORD>& gone) {
        std::erase_if(ids, [&](WORD id) { return std::find(gone.begin(), gone.end(), id) != gone.end(); });
        return ids;
    }
    // The machine goes, with the programs running on it.
    void end_machine() {
        // The program agents are released while the machine still runs; shutting it down comes
        // last.
        app_.reset();
        launcher_.reset();
        shut_down();
    }
    static std::vector<WORD> with_defaults(std::vector<WORD> ids) {
        ids.push_back(kDefaultsButton);
        return ids;
    }
};

TEST_F(CoreToolbar, TheDockedToolbarIsAMiniWindowHoldingTheTablesButtonsInTheDialogsRoom) {
    start();
    DialogRun run;
    prepare(run);
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    DLGCONTEXT* c = dialog_context(context_of(dialog));
    ASSERT_TRUE(c && c->toolbarWindow && c->toolbar);
    // Copied out of the context, so that the check after the dialog has closed does not need to
    // read the context again.
    HWND window = c->toolbarWindow, toolbar = c->toolbar;
    EXPECT_EQ(class_of(window), "VTLMiniWindowClass");
    EXPECT_EQ(window_text(window), "Tool Bar");
    EXPECT_EQ(GetDlgCtrlID(window), 0xFFFF);
    EXPECT_EQ(GetParent(window), dialog);
    // WS_POPUP is in the mask so that its absence is checked along with the two styles that must
    // be there.
    EXPECT_EQ(static_cast<DWORD>(GetWindowLong(window, GWL_STYLE)) & (WS_CHILD | WS_BORDER | WS_POPUP),
              static_cast<DWORD>(WS_CHILD | WS_BORDER));

    EXPECT_EQ(class_of(toolbar), "VTLToolBarClass");
    EXPECT_EQ(GetDlgItem(window, 4064), toolbar);
    EXPECT_TRUE(IsWindowVisible(toolbar));
    RECT inside, tb;
    GetClientRect(window, &inside);
    GetClientRect(toolbar, &tb);
    EXPECT_EQ(tb.right, inside.right) << "the toolbar fills its window";
    EXPECT_EQ(tb.bottom, inside.bottom);

    RECT client;
    GetClientRect(dialog, &client);
    // Measured at the dialog's full client width, the width a docked toolbar has to fit its
    // buttons into.
    SIZE needed = needed_size(toolbar, client.right);
    // The 2 is one pixel of border above and one below. A needed height of 30 would give a room of
    // 32 and a client height of 30.
    EXPECT_EQ(c->toolbarRoom, needed.cy + 2) << "the toolbar's own height and the window's edges";
    EXPECT_EQ(inside.bottom, needed.cy);
    EXPECT_EQ(buttons_shown(toolbar), with_defaults(kButtonsShown))
        << "a dialog not configured yet shows the defaults button";
    auto image = ctl<decltype(&TOOLBAR_GETBITMAP)>("TOOLBAR_GETBITMAP");
    // The image number must equal the button's place in kPictured, so the order of that array is
    // part of what is tested.
    for (int i = 0; i < static_cast<int>(std::size(kPictured)); ++i) EXPECT_EQ(image(toolbar, kPictured[i]), i);
    cancel(dialog);
    EXPECT_FALSE(IsWindow(window)) << "the toolbar goes at detach";
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreToolbar, TheButtonsShownFollowTheWizardAndTheServiceDialog) {
    struct Case {
        const char* why;
        std::map<std::string, std::vector<std::uint8_t>> records;
        bool service;
        std::vector<WORD> shown;
    };
    // None of these cases expects the defaults button, unlike the unconfigured dialog of the
    // docked test. The first two cases differ from it by one stored flag each, 4045 on or 4030
    // off.
    const Case cases[] = {
        {"a dialog whose fields are configured", configured_editor({{"PROF.EDITOR.Open.Main",
                                                                     RecordBuilder().flag(4045, 1).bytes()}}),
         false, kButtonsShown},
        {"the first-time wizard switched off",
         {{"System Config", RecordBuilder().flag(4030, 0).bytes()}}, false, kButtonsShown},
        {"a service dialog", {}, true,
         without(kButtonsShown, kServiceHidden)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        start(k.records);
        DialogRun run;
        prepare(run);
        HWND dialog = open(run);
        ASSERT_TRUE(dialog);
        DLGCONTEXT* c = dialog_context(context_of(dialog));
        ASSERT_TRUE(c && c->toolbar);
        // A service dialog's toolbar is built without them when the
        // configuration is loaded again.
        if (k.service) change_profile(c, [&](PROFILEBLOCK&) { c->serviceDialog = 1; });
        EXPECT_EQ(buttons_shown(c->toolbar), k.shown);
        cancel(dialog);
        EXPECT_EQ(uninit(), 1);
        // Each case starts its own machine, so this one must be gone before the next pass.
        end_machine();
    }
}

TEST_F(CoreToolbar, ATipShowsWhileTheDialogIsActive) {
    write_host_file("C:\\DOCS\\LETTER.TXT", "dear");
    start();
    DialogRun run;
    prepare(run);
    run.ofn.lpstrInitialDir = "C:\\DOCS";
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    DLGCONTEXT* c = dialog_context(context_of(dialog));
    ASSERT_TRUE(c && c->toolbar);
    HWND toolbar = c->toolbar;
    // The tips below depend on the dialog being active, so this is made sure of first.
    ASSERT_EQ(GetActiveWindow(), dialog);

    move_mouse(POINT{0, 0});
    move_mouse(button_centre(toolbar, 400));
    // Stops one millisecond short and then adds it, which fixes the delay at exactly 500 ms.
    host::advance_clock(499);
    EXPECT_FALSE(tip());
    host::advance_clock(1);
    ASSERT_TRUE(tip());
    EXPECT_EQ(window_text(tip()), "Delete File/Directory (Del)");
    host::update_screen();
    host::save_screenshot(screenshot_path("core_toolbar_tip.png"));
    rest_on(toolbar, kDefaultsButton);
    ASSERT_TRUE(tip());
    EXPECT_EQ(window_text(tip()),
              "Sets the defaults for this dialog.\nTo accept the defaults, press Shift\nwhile clicking on this button.");

    // Another program's window is active: the pointer resting on the
    // dialog's toolbar shows nothing.
    TaskAgent other("C:\\APPS\\PAINT.EXE");
    other.run([&] {
        SetWindowPos(other.window(), HWND_TOP, 560, 400, 60, 60, SWP_SHOWWINDOW);
        SetActiveWindow(other.window());
    });
    host::run_until_idle();
    // Without this check, the missing tip below could not be put down to the dialog being
    // inactive.
    ASSERT_NE(GetActiveWindow(), dialog);
    rest_on(toolbar, 404);
    EXPECT_FALSE(tip());
    // Changes nothing in the profile but still has the toolbar built again. This shows that a
    // toolbar made while the dialog is inactive stays silent too, and starts to show tips once the
    // dialog is activated.
    change_profile(c, [](PROFILEBLOCK&) {});
    ASSERT_NE(c->toolbar, toolbar) << "made anew while the dialog is not active";
    // The old handle belongs to the toolbar just replaced, so the new one must be used from here
    // on.
    toolbar = c->toolbar;
    rest_on(toolbar, 404);
    EXPECT_FALSE(tip());
    app_->run([&] { SetActiveWindow(dialog); });
    host::run_until_idle();
    rest_on(toolbar, 404);
    ASSERT_TRUE(tip()) << "active again";
    EXPECT_EQ(window_text(tip()), "Create Directory (Ins)");

    // The dialog is accepted while a tip is still up, so closing has to remove the tip as well as
    // the toolbar.
    type_into_name(dialog, "LETTER.TXT");
    ok(dialog);
    ASSERT_TRUE(run.result.has_value());
    EXPECT_TRUE(*run.result);
    EXPECT_STREQ(run.file, "C:\\DOCS\\LETTER.TXT");
    EXPECT_FALSE(tip()) << "the tip went with its toolbar";
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreToolbar, AFloatingToolbarPlacedAutomaticallyHasOneRowJustAboveTheDialog) {
    // Flag 151 is what makes the toolbar float.
    start(configured_editor({{"PROF.EDITOR.Open.Main", RecordBuilder().flag(151, 1).bytes()}}));
    DialogRun run;
    prepare(run);
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    DLGCONTEXT* c = dialog_context(context_of(dialog));
    ASSERT_TRUE(c && c->toolbarWindow && c->toolbar);
    HWND window = c->toolbarWindow;
    EXPECT_EQ(class_of(window), "VTLMiniWindowClass");
    DWORD style = static_cast<DWORD>(GetWindowLong(window, GWL_STYLE));
    EXPECT_EQ(style & (WS_POPUP | WS_CHILD | WS_THICKFRAME), static_cast<DWORD>(WS_POPUP | WS_THICKFRAME));
    // For a popup window GetParent returns its owner, so the same call that gave the parent of the
    // docked window is right here too.
    EXPECT_EQ(GetParent(window), dialog) << "owned by the dialog";
    EXPECT_TRUE(IsWindowVisible(window));
    // A floating toolbar takes no space from the dialog's own area.
    EXPECT_EQ(c->toolbarRoom, 0);

    // 2000 pixels are meant as more than the buttons need, so the result is the size of a single
    // unbroken row, and the client area must match it exactly.
    SIZE row = needed_size(c->toolbar, 2000);
    RECT inside, outer, d;
    GetClientRect(window, &inside);
    GetWindowRect(window, &outer);
    GetWindowRect(dialog, &d);
    EXPECT_EQ(inside.right, row.cx) << "one row of buttons";
    EXPECT_EQ(inside.bottom, row.cy);
    EXPECT_GT(outer.bottom - outer.top, row.cy) << "below the mini window's caption";
    // The mini window lines up with the dialog's left edge, and its bottom edge touches the
    // dialog's top with no gap or overlap.
    EXPECT_EQ(outer.left, d.left);
    EXPECT_EQ(outer.bottom, d.top);
    EXPECT_EQ(buttons_shown(c->toolbar), with_defaults(kButtonsShown));
    host::save_screenshot(screenshot_path("core_floating_toolbar.png"));
    cancel(dialog);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(uninit(), 1);
}

// "Fast track windows" on (the default) moves the floating toolbar live
// through the control library's tracking loop; off, a caption drag is the
// system's own move.
TEST_F(CoreToolbar, AFloatingToolbarTracksFastOnlyWithFastTrackWindows) {
    for (bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast" : "system move");
        start({{"PROF.EDITOR.Open.Main", RecordBuilder().flag(151, 1).bytes()},
               {"System Config", RecordBuilder().flag(1203, fast).bytes()}});
        DialogRun run;
        prepare(run);
        HWND dialog = open(run);
        ASSERT_TRUE(dialog);
        DLGCONTEXT* c = dialog_context(context_of(dialog));
        ASSERT_TRUE(c && c->toolbarWindow);
        RECT caption{}, start_rect, moved;
        // The rectangle goes to the mouse helpers as it is, with no conversion, so it is taken to
        // be in screen coordinates.
        ctl<decltype(&MINIWIN_GETCAPTIONRECT)>("MINIWIN_GETCAPTIONRECT")(c->toolbarWindow, &caption);
        GetWindowRect(c->toolbarWindow, &start_rect);
        POINT from{(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2};
        POINT to{from.x + 30, from.y + 20};
        mouse_down(from);
        move_mouse(to);
        // Asked while the button is still down, since tracking lasts no longer than the drag. This
        // is where the two modes differ; the distance moved must be the same in both.
        EXPECT_EQ(ctl<decltype(&TRACK_ISTRACKING)>("TRACK_ISTRACKING")() != 0, fast);
        mouse_up(to);
        // Read after the release, when both kinds of move have put the window in its final place:
        // 30 to the right and 20 down, exactly as far as the pointer went.
        GetWindowRect(c->toolbarWindow, &moved);
        EXPECT_EQ(moved.left, start_rect.left + 30);
        EXPECT_EQ(moved.top, start_rect.top + 20);
        cancel(dialog);
        EXPECT_EQ(uninit(), 1);
        end_machine();
    }
}

TEST_F(CoreToolbar, DialogsOpenedAndClosedManyTimesLeaveTheMachinesWindowsAndGdiObjects) {
    for (bool floating : {false, true}) {
        SCOPED_TRACE(floating ? "floating" : "docked");
        start(configured_editor({{"PROF.EDITOR.Open.Main", RecordBuilder().flag(151, floating).bytes()}}));
        // One full use of the dialog, with a tip brought up so that its window and drawing objects
        // are part of the count. The run is local to the round, so the last assertion makes sure
        // the dialog call has returned before it goes.
        auto round = [&] {
            DialogRun run;
            prepare(run);
            HWND dialog = open(run);
            ASSERT_TRUE(dialog);
            DLGCONTEXT* c = dialog_context(context_of(dialog));
            ASSERT_TRUE(c && c->toolbar);
            rest_on(c->toolbar, 400);
            ASSERT_TRUE(tip());
            cancel(dialog);
            ASSERT_TRUE(run.result.has_value());
        };
        // The first round comes before the count, so that anything created once and then kept is
        // not taken for a loss.
        round();
        const host::ObjectCounts before = host::total_object_counts();
        // With 60 rounds, one object left behind each time would show as a difference of 60.
        for (int i = 0; i < 60; ++i) {
            round();
            // A fatal assertion inside the lambda leaves just the lambda, so the test has to stop
            // here itself.
            if (HasFatalFailure()) return;
        }
        const host::ObjectCounts after = host::total_object_counts();
        EXPECT_EQ(after.windows, before.windows);
        EXPECT_EQ(after.dcs, before.dcs);
        EXPECT_EQ(after.gdi_objects(), before.gdi_objects()) << after;
        EXPECT_EQ(uninit(), 1);
        end_machine();
    }
}

// The editor of the machine with Vantrel: its File Open dialog with the
// toolbar docked and floating, as a person sees it.
TEST_F(CoreToolbar, TheEditorsOpenDialogShowsItsToolbarDockedAndFloating) {
    install_module(c_drive(), "EDITOR.EXE", "C:\\WINDOWS");
    for (bool floating : {false, true}) {
        SCOPED_TRACE(floating ? "floating" : "docked");
        boot_core();
        // Flag 151 goes into both the editor's own profile and the default configuration, and both
        // records are written before init, so the dialog is built with them in place.
        write_records({{"PROF.EDITOR.Open.Main", RecordBuilder().flag(151, floating).bytes()},
                       {"Default Config", RecordBuilder().flag(151, floating).bytes()}});
        ASSERT_EQ(init(), 1);
        // Low results from WinExec are error codes; a higher one means the program was started.
        ASSERT_GT(WinExec("C:\\WINDOWS\\EDITOR.EXE", SW_SHOWNORMAL), 32u);
        // Gives the editor time to create its window before it is looked for.
        host::run_until_idle();
        HWND editor = FindWindow("Editor", nullptr);
        ASSERT_TRUE(editor);
        ASSERT_TRUE(choose_menu_item(editor, "File>Open..."));
        HWND dialog = FindWindow(nullptr, "Open");
        ASSERT_TRUE(dialog);
        DLGCONTEXT* c = dialog_context(context_of(dialog));
        ASSERT_TRUE(c && c->toolbar);
        // Ties the stored flag to the loaded profile, so a wrong toolbar can be told apart from a
        // record that was not read.
        EXPECT_EQ(c->profile.floatingToolbar != 0, floating);
        EXPECT_TRUE(IsWindowVisible(c->toolbarWindow));
        EXPECT_EQ(buttons_shown(c->toolbar), with_defaults(kButtonsShown));
        host::update_screen();
        host::save_screenshot(screenshot_path(floating ? "core_editor_floating_toolbar.png"
                                                       : "core_editor_docked_toolbar.png"));
        // The dialog is closed before uninit, and the machine is ended last, ready for the
        // floating pass to boot again.
        cancel(dialog);
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(uninit(), 1);
        end_machine();
    }
}

}  // namespace
}  // namespace vtl::test
