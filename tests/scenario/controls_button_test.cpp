// Buttons and statics: the pushed state while the mouse holds a button,
// the check states, owner-drawn buttons, a superclass of "button", and
// icon and text statics from templates.
#include "platform/host_probe.h"
#include "scenario/dialogs_fixture.h"

namespace vtl::test {
namespace {

using Buttons = DialogTest;

constexpr WORD kPush = 10, kThree = 11, kOwner = 12, kIcon = 13, kText = 14, kPlain = 15;

// One draw request of the owner-drawn button, copied out because the DRAWITEMSTRUCT belongs to the
// sender and is only good during the message.
struct Drawn {
    UINT action;
    UINT state;
};

// Runs the machine until it is idle, so that the dialog is up when its window is asked for. The
// dialog procedure keeps references to clicks and drawn, so both must exist for as long as it
// handles messages.
HWND open_button_dialog(DialogTest& t, std::vector<WORD>& clicks, std::vector<Drawn>& drawn) {
    DialogBuilder d("Buttons", 200, 120);
    d.button("&Push", kPush, BS_PUSHBUTTON | WS_TABSTOP, 5, 5)
        .button("Three", kThree, BS_AUTO3STATE | WS_TABSTOP, 5, 25, 60, 10)
        .button("", kOwner, BS_OWNERDRAW | WS_TABSTOP, 5, 40)
        .button("Plain", kPlain, BS_CHECKBOX | WS_TABSTOP, 5, 60, 60, 10)
        .icon(32516, kIcon, 100, 5)
        .label("Ready", kText, 100, 40)
        .button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 150, 100);
    // The dialog is still open when this function returns, so the place for its result has to
    // outlast the call.
    static int result;
    t.start_dialog_task(d, [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<BOOL> {
        // In a 16-bit WM_COMMAND wParam is the control id, and lParam holds the control's window
        // in its low word and the notification code in its high word.
        if (msg == WM_COMMAND && HIWORD(lParam) == BN_CLICKED) clicks.push_back(static_cast<WORD>(wParam));
        if (msg == WM_DRAWITEM) {
            auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (dis->CtlType == ODT_BUTTON && dis->CtlID == kOwner) drawn.push_back({dis->itemAction, dis->itemState});
            return TRUE;
        }
        return {};
    }, &result);
    host::run_until_idle();
    return active_dialog();
}

TEST_F(Buttons, APushButtonShowsPushedWhileTheMouseHoldsItAndClicksOnRelease) {
    boot();
    std::vector<WORD> clicks;
    std::vector<Drawn> drawn;
    HWND dialog = open_button_dialog(*this, clicks, drawn);
    ASSERT_TRUE(dialog);
    HWND push = GetDlgItem(dialog, kPush);
    POINT in = centre_of(push);
    RECT r;
    GetWindowRect(push, &r);
    // A point 30 pixels past the bottom right corner: a button ending at (80, 40) gives (110, 70).
    POINT out{r.right + 30, r.bottom + 30};
    host::input_mouse_move(in.x, in.y);
    host::input_mouse_button(0, true, in.x, in.y);
    host::run_until_idle();
    EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0) & 0x0004, 0x0004);
    EXPECT_EQ(GetFocus(), push);
    // The button took the mouse capture on the press, so it still hears of moves outside it and
    // can pop up and go down again without ending the press.
    move_mouse(out);
    EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0) & 0x0004, 0);
    move_mouse(in);
    EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0) & 0x0004, 0x0004);
    host::input_mouse_button(0, false, in.x, in.y);
    host::run_until_idle();
    EXPECT_EQ(SendMessage(push, BM_GETSTATE, 0, 0) & 0x0004, 0);
    EXPECT_EQ(clicks, (std::vector<WORD>{kPush}));
    // Released outside: no click.
    host::input_mouse_button(0, true, in.x, in.y);
    host::input_mouse_move(out.x, out.y);
    host::input_mouse_button(0, false, out.x, out.y);
    host::run_until_idle();
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(SendMessage(push, WM_GETDLGCODE, 0, 0), DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON);
}

TEST_F(Buttons, CheckStatesCycleAndStayInTheirRange) {
    boot();
    std::vector<WORD> clicks;
    std::vector<Drawn> drawn;
    HWND dialog = open_button_dialog(*this, clicks, drawn);
    ASSERT_TRUE(dialog);
    HWND three = GetDlgItem(dialog, kThree);
    std::vector<int> states;
    // Four clicks on an automatic three-state box go from 0 to 1, 2, 0 and 1; the last one shows
    // that the cycle starts over.
    for (int i = 0; i < 4; ++i) {
        click(three);
        states.push_back(check_state(three));
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 0, 1}));
    HWND plain = GetDlgItem(dialog, kPlain);
    click(plain);
    EXPECT_EQ(check_state(plain), 0) << "a plain check box leaves checking to its parent";
    CheckDlgButton(dialog, kPlain, 2);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kPlain), 1u) << "only three-state boxes take 2";
    SendMessage(GetDlgItem(dialog, kPush), BM_SETCHECK, 1, 0);
    EXPECT_EQ(check_state(GetDlgItem(dialog, kPush)), 0);
    // Five entries for five mouse clicks: setting a state by message sends no BN_CLICKED.
    EXPECT_EQ(clicks, (std::vector<WORD>{kThree, kThree, kThree, kThree, kPlain}));
}

TEST_F(Buttons, AnOwnerDrawnButtonIsDrawnForFocusAndForItsPushedState) {
    boot();
    std::vector<WORD> clicks;
    std::vector<Drawn> drawn;
    HWND dialog = open_button_dialog(*this, clicks, drawn);
    ASSERT_TRUE(dialog);
    // Painting the dialog for the first time may already have asked for draws, which must not
    // count here.
    drawn.clear();
    SendMessage(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dialog, kOwner)), TRUE);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().action, static_cast<UINT>(ODA_FOCUS));
    EXPECT_TRUE(drawn.back().state & ODS_FOCUS);
    drawn.clear();
    // The key going down selects the button, and its release deselects it and clicks, hence two
    // draws, of which only the first has ODS_SELECTED.
    press_key(VK_SPACE);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].action, static_cast<UINT>(ODA_SELECT));
    EXPECT_TRUE(drawn[0].state & ODS_SELECTED);
    EXPECT_FALSE(drawn[1].state & ODS_SELECTED);
    EXPECT_EQ(clicks, (std::vector<WORD>{kOwner}));
    drawn.clear();
    press_key(VK_TAB);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().action, static_cast<UINT>(ODA_FOCUS));
    EXPECT_FALSE(drawn.back().state & ODS_FOCUS);
    drawn.clear();
    // InvalidateRect only marks the area; UpdateWindow sends the WM_PAINT at once, which asks for
    // one whole draw.
    InvalidateRect(GetDlgItem(dialog, kOwner), nullptr, TRUE);
    UpdateWindow(GetDlgItem(dialog, kOwner));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].action, static_cast<UINT>(ODA_DRAWENTIRE));
}

TEST_F(Buttons, StaticsShowIconsFromTemplatesAndTheirText) {
    boot();
    std::vector<WORD> clicks;
    std::vector<Drawn> drawn;
    HWND dialog = open_button_dialog(*this, clicks, drawn);
    ASSERT_TRUE(dialog);
    HWND icon = GetDlgItem(dialog, kIcon);
    EXPECT_EQ(static_cast<HICON>(SendMessage(icon, STM_GETICON, 0, 0)), LoadIcon(0, IDI_ASTERISK));
    RECT r;
    GetWindowRect(icon, &r);
    EXPECT_EQ(r.right - r.left, GetSystemMetrics(SM_CXICON));
    HWND text = GetDlgItem(dialog, kText);
    EXPECT_EQ(SendMessage(text, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
    // Emptied first so that only drawing caused by the new text counts. No paint is asked for, as
    // a static draws its new text while it handles WM_SETTEXT.
    host::clear_drawing_record();
    SetWindowText(text, "Done");
    bool drawn_text = false;
    for (auto& d : host::drawing_record()) drawn_text |= d.hwnd == text && d.text == "Done";
    EXPECT_TRUE(drawn_text);
}

LRESULT CALLBACK counting_button(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
// The procedure of the real button class. It must be set before a window of the new class exists,
// since counting_button passes every message on to it, beginning with those of creation.
WNDPROC g_button_proc = nullptr;
int g_counted = 0;
LRESULT CALLBACK counting_button(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == BM_SETCHECK) ++g_counted;
    return CallWindowProc(g_button_proc, h, msg, wParam, lParam);
}

TEST_F(Buttons, AClassMadeFromButtonWorksAsAButton) {
    boot();
    WNDCLASS wc;
    ASSERT_TRUE(GetClassInfo(0, "button", &wc));
    g_button_proc = wc.lpfnWndProc;
    wc.lpfnWndProc = counting_button;
    wc.lpszClassName = "CountingButton";
    wc.style |= CS_GLOBALCLASS;
    // Added to the button's own extra bytes, not put in their place: the button procedure still
    // keeps its state there.
    wc.cbWndExtra += 2;
    ASSERT_TRUE(RegisterClass(&wc));
    HWND b = 0;
    std::vector<WORD> clicks;
    g_counted = 0;
    host::start_task("C:\\SUPER.EXE", [&](HINSTANCE, HINSTANCE) {
        HWND w = create_test_window("Parent", [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_COMMAND && HIWORD(lParam) == BN_CLICKED) clicks.push_back(static_cast<WORD>(wParam));
            return {};
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 10, 10, 300, 200);
        b = CreateWindow("CountingButton", "Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 10, 10, 100, 20, w,
                         static_cast<HMENU>(7), 0, nullptr);
        return run_message_loop();
    });
    host::run_until_idle();
    // An automatic check box sends BM_SETCHECK to its own window, so the message passes through
    // counting_button before it gets to the button procedure.
    click(b);
    EXPECT_EQ(check_state(b), 1);
    EXPECT_EQ(g_counted, 1) << "the superclass sees the check change";
    EXPECT_EQ(clicks, (std::vector<WORD>{7}));
}

}  // namespace
}  // namespace vtl::test
