// Pressing toolbar buttons with the mouse: the notifications the owner
// gets, the sunken look, the capture, drop-down arrows with the owner's
// menu, and a toolbar in a dialog that never takes the activation.
#include "scenario/controls_fixture.h"

namespace vtl::test {
namespace {

using Notes = std::vector<std::pair<WORD, int>>;

// The arrow 4 follows button 3, and a separator divides them from 1 and 2, which are neighbours.
// The entry with a null tip ends the table.
const TOOLBARBUTTON kTable[] = {
    {3, 0, "Three"}, {4, TBF_DROPDOWN, "Arrow"}, {0, TBF_SEPARATOR, ""}, {1, 0, "One"}, {2, 0, "Two"},
    {0, 0, nullptr},
};

// Fixture with one toolbar in the host's window. Events are cleared after it is created, so the
// tests can compare the whole list of notifications and not just its end.
class ToolbarMouse : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        boot_host();
        toolbar_ = make_toolbar(main(), kTable, WS_CHILD | WS_VISIBLE, 10, 10, 300, 30);
        ASSERT_TRUE(toolbar_);
        clear_events();
    }
    // Sunken buttons show the grey shadow where a raised one has its white
    // highlight, just inside the frame's top-left corner.
    bool sunken(WORD id) {
        RECT r = button_on_screen(toolbar_, id);
        return screen_at(r.left + 3, r.top + 1) == RGB(128, 128, 128);
    }
    // Tested for its own colour rather than as "not sunken", so that a pixel of some third colour
    // fails both checks.
    bool raised(WORD id) {
        RECT r = button_on_screen(toolbar_, id);
        return screen_at(r.left + 3, r.top + 1) == RGB(255, 255, 255);
    }
    // A point 40 pixels below the toolbar that is still inside the host's window, so a click there
    // has a known receiver.
    POINT off_the_toolbar() const {
        RECT r;
        GetWindowRect(toolbar_, &r);
        return POINT{r.left + 100, r.bottom + 40};
    }
    HWND toolbar_ = 0;
};

TEST_F(ToolbarMouse, AClickPostsPressedReleasedAndClickedAndShowsTheButtonSunkenWhileHeld) {
    POINT on = button_centre(toolbar_, 1);
    EXPECT_TRUE(raised(1));
    mouse_down(on);
    EXPECT_EQ(notifications(), (Notes{{1, TBN_PRESSED}}));
    EXPECT_TRUE(sunken(1));
    // The capture lets the toolbar see the release even when the pointer has left it.
    EXPECT_EQ(GetCapture(), toolbar_);
    mouse_up(on);
    // The order matters as well: the release is told before the click.
    EXPECT_EQ(notifications(), (Notes{{1, TBN_PRESSED}, {1, TBN_RELEASED}, {1, TBN_CLICKED}}));
    EXPECT_TRUE(raised(1));
    EXPECT_EQ(GetCapture(), 0);
    // The parent hears from the toolbar by its handle.
    for (const auto& e : events(WM_COMMAND)) EXPECT_EQ(LOWORD(e.lParam), toolbar_);
}

TEST_F(ToolbarMouse, MovingOffThePressedButtonRaisesItAndReleasingThereIsNoClick) {
    POINT on = button_centre(toolbar_, 1);
    mouse_down(on);
    // The button is still held. Passing over a neighbour must not press it, and only coming back
    // to button 1 sinks that one again.
    move_mouse(button_centre(toolbar_, 2));
    EXPECT_TRUE(raised(1)) << "another button is not the pressed one";
    EXPECT_TRUE(raised(2));
    move_mouse(on);
    EXPECT_TRUE(sunken(1));
    move_mouse(off_the_toolbar());
    EXPECT_TRUE(raised(1));
    mouse_up(off_the_toolbar());
    // The owner still hears of the release, so it can undo what it did at the press, but no click
    // follows.
    EXPECT_EQ(notifications(), (Notes{{1, TBN_PRESSED}, {1, TBN_RELEASED}}));
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ToolbarMouse, ADisabledButtonOnlyTellsThatItWasPressed) {
    ctl<decltype(&TOOLBAR_ENABLE)>("TOOLBAR_ENABLE")(toolbar_, 2, FALSE);
    EXPECT_FALSE(ctl<decltype(&TOOLBAR_ISENABLED)>("TOOLBAR_ISENABLED")(toolbar_, 2));
    POINT on = button_centre(toolbar_, 2);
    mouse_down(on);
    // Without the capture the toolbar does not track this press, so the release below brings no
    // notification.
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_TRUE(raised(2));
    mouse_up(on);
    EXPECT_EQ(notifications(), (Notes{{2, TBN_PRESSED}}));
}

TEST_F(ToolbarMouse, AMessageBoxDuringThePressCancelsItAndFreesTheMouse) {
    POINT on = button_centre(toolbar_, 1);
    mouse_down(on);
    ASSERT_EQ(GetCapture(), toolbar_);
    // Posted, because MessageBox does not return until it is answered, and the test has to go on
    // while the box is open.
    post([this] { MessageBox(main(), "Interrupted", "Host", MB_OK); });
    ASSERT_TRUE(current_message_box());
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_TRUE(raised(1));
    // The box must be closed before the button goes up, so that the release reaches the windows
    // behind it.
    ASSERT_TRUE(answer_message_box(IDOK));
    mouse_up(on);
    EXPECT_EQ(notifications(), (Notes{{1, TBN_PRESSED}})) << "no release and no click after the cancel";
}

TEST_F(ToolbarMouse, TheArrowsMenuEndsThePressAndTheNextClickGoesWhereThePointerIs) {
    // Tells the host to open its menu when button 4 is pressed.
    state().settings.dropdowns[0] = 4;
    state().settings.dropdown_count = 1;
    POINT arrow = button_centre(toolbar_, 4);
    mouse_down(arrow);
    ASSERT_TRUE(menu_is_open()) << "the owner shows its menu at code 1";
    EXPECT_EQ(open_popup_texts(), (std::vector<std::string>{"First", "Second"}));
    mouse_up(arrow);
    press_key(VK_ESCAPE);
    ASSERT_FALSE(menu_is_open());
    // The menu took over the press, so neither a release nor a click is reported for the arrow.
    EXPECT_EQ(notifications(), (Notes{{4, TBN_PRESSED}}));
    EXPECT_EQ(GetCapture(), 0) << "the toolbar let the mouse go when the owner released the arrow";
    EXPECT_TRUE(raised(4));

    POINT elsewhere = off_the_toolbar();
    // If the toolbar still held the mouse, it would receive this press in place of the window
    // under the pointer.
    click_at(elsewhere);
    auto downs = events(WM_LBUTTONDOWN);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0].hwnd, main());
    EXPECT_EQ(notifications().size(), 1u);
}

TEST_F(ToolbarMouse, PressButtonReleasesOnlyACaptureTheToolbarHolds) {
    auto press = ctl<decltype(&TOOLBAR_PRESSBUTTON)>("TOOLBAR_PRESSBUTTON");
    // The host's window holds the mouse, while the button is pressed and released by calls alone.
    // A release that freed the capture without checking its holder would take it from the wrong
    // window.
    run([&] { SetCapture(main()); });
    press(toolbar_, 1, TRUE);
    EXPECT_TRUE(sunken(1));
    press(toolbar_, 1, FALSE);
    EXPECT_TRUE(raised(1));
    EXPECT_EQ(GetCapture(), main()) << "another window's capture is left alone";
    run([] { ReleaseCapture(); });
}

TEST_F(ToolbarMouse, AToolbarDestroyedWhileHeldLeavesNoCapture) {
    mouse_down(button_centre(toolbar_, 1));
    ASSERT_EQ(GetCapture(), toolbar_);
    // Destroyed between press and release, when no mouse-up will come to end the press.
    run([&] { DestroyWindow(toolbar_); });
    EXPECT_EQ(GetCapture(), 0);
}

TEST_F(ToolbarMouse, ClickingAToolbarInADialogNeverActivatesIt) {
    auto dialog_proc = reinterpret_cast<DLGPROC>(GetProcAddress(GetModuleHandle("TBHOST"), "TBHOST_DIALOGPROC"));
    HWND dialog = 0;
    run([&] { dialog = CreateDialog(instance(), "HOSTDLG", main(), dialog_proc); });
    ASSERT_TRUE(dialog);
    HWND in_dialog = make_toolbar(dialog, kTable, WS_CHILD | WS_VISIBLE, 0, 0, 200, 30);
    // The host's window, away from the dialog, is the active one.
    run([&] {
        // Moved aside so that it does not cover the dialog's toolbar when that is clicked.
        MoveWindow(main(), 340, 260, 300, 200, TRUE);
        SetActiveWindow(main());
    });
    ASSERT_EQ(GetActiveWindow(), main());
    clear_events();
    POINT on = button_centre(in_dialog, 3);
    mouse_down(on);
    EXPECT_EQ(GetActiveWindow(), main());
    mouse_up(on);
    EXPECT_EQ(GetActiveWindow(), main());
    EXPECT_EQ(notifications(), (Notes{{3, TBN_PRESSED}, {3, TBN_RELEASED}, {3, TBN_CLICKED}}));
    // The notifications go to the toolbar's parent, the dialog, although another window is the
    // active one.
    for (const auto& e : events(WM_COMMAND)) EXPECT_EQ(e.hwnd, dialog);
}

}  // namespace
}  // namespace vtl::test
