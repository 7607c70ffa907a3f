// The tabbed and wizard dialogs of the support library, driven as a person
// would through the test program TABTEST.EXE: a property sheet of three
// pages and a common part, and a wizard of four pages, whose procedure
// logs what it hears into the program's main window. TABSOLO.EXE is the
// same program with the dialogs compiled in, as the installer has them,
// on a machine without VTLLIBS.DLL.
#include <algorithm>
#include <cstring>

#include "harness/machine_fixture.h"
#include "harness/screen_probe.h"
#include "harness/user_actions.h"
#include "modules/tabtest/tabtest.h"
#include "platform/host_counts.h"
#include "support/dialogs.h"
#include "support_task_agent.h"

namespace vtl::test {
namespace {

// A build of the test program, and the module that carries its dialogs.
struct Program {
    // The file is what gets installed and started; the other name is the module whose exports are
    // called and whose objects are counted. They are equal when the program carries its own
    // dialogs.
    const char* file;
    const char* dialogs;
};
constexpr Program kWithLibrary{"TABTEST.EXE", "VTLLIBS.DLL"};
constexpr Program kBuiltIn{"TABSOLO.EXE", "TABSOLO.EXE"};

class TabDialogs : public MachineTest {
protected:
    explicit TabDialogs(Program program = kWithLibrary) : program_(program) {}

    // The library is installed only for the build that needs it, and before the machine boots. The
    // main window must exist once the machine is idle, since every request to the program is
    // posted to it.
    void SetUp() override {
        MachineTest::SetUp();
        if (std::strcmp(program_.dialogs, "VTLLIBS.DLL") == 0)
            install_module(c_drive(), "VTLLIBS.DLL", "C:\\WINDOWS\\SYSTEM");
        install_module(c_drive(), program_.file, "C:\\APPS");
        boot();
        ASSERT_GT(WinExec((std::string("C:\\APPS\\") + program_.file).c_str(), SW_SHOWNORMAL), 32);
        host::run_until_idle();
        main_ = FindWindow("TabTestClass", "Tab test");
        ASSERT_TRUE(main_);
        task_ = GetWindowTask(main_);
    }

    // Opens the property sheet (or the wizard) and gives its frame.
    HWND open(UINT request, WPARAM flags = 0) {
        // The request is posted, not sent: the dialog runs a loop of its own, so a sent message
        // would not come back until the dialog had ended. Once the machine is idle the frame is up
        // and can be found by its caption.
        host::post(main_, request, flags, 0);
        host::run_until_idle();
        return FindWindow("#32770", request == WM_WIZARD ? "Wizard" : "Sheet");
    }
    std::vector<std::string> log() const { return list_items(GetDlgItem(main_, 50)); }
    // Compares whole lines over everything logged since the last clear. "inner result 1" therefore
    // does not count as "result 1", and a check that a line is absent only means something if no
    // earlier step logged it.
    bool logged(const std::string& line) const {
        auto l = log();
        return std::find(l.begin(), l.end(), line) != l.end();
    }
    void clear_log() { SendMessage(GetDlgItem(main_, 50), LB_RESETCONTENT, 0, 0); }
    // Gives false for a control that does not exist as well as for a hidden one, so a test that
    // cares about the difference has to look at GetDlgItem itself.
    static bool shown(HWND frame, int id) {
        HWND c = GetDlgItem(frame, id);
        return c && IsWindowVisible(c);
    }
    // A tab button's control id is the id of its page's dialog, the same number that cur_tab
    // reports for the current page.
    static HWND tab(HWND frame, int id) { return GetDlgItem(frame, id); }

    // The dialogs' calls that a test makes itself.
    int cur_tab(HWND frame) const { return call<decltype(&TABDLG_GETCURTAB)>("TABDLG_GETCURTAB")(frame); }
    HWND help_button(HWND frame) const { return call<decltype(&TABDLG_GETHELPBUTTON)>("TABDLG_GETHELPBUTTON")(frame); }
    // Both exports are called through the type of WIZDLG_ENABLE, so the two must keep the same
    // signature.
    void wizard_buttons(HWND frame, WORD buttons, bool enable) const {
        call<decltype(&WIZDLG_ENABLE)>(enable ? "WIZDLG_ENABLE" : "WIZDLG_DISABLE")(frame, buttons);
    }
    // Looks the export up in the module that carries the dialogs, so the same test code works for
    // the library and for the built-in copy. F has to be the function's exact type, because the
    // lookup goes by name alone.
    template <typename F>
    F call(const char* name) const {
        F f = module_export<F>(program_.dialogs, name);
        EXPECT_TRUE(f) << name;
        return f;
    }

    Program program_;
    HWND main_ = 0;
    // Kept from the start, so that a test can still ask about the task when its main window is
    // gone.
    HTASK task_ = 0;
};

TEST_F(TabDialogs, TabsSwitchByClickLetterAndCtrlTabAndOnlyTheCurrentPageShows) {
    HWND frame = open(WM_SHEET, SHEET_MIDDLEDISABLED);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(logged("initdialog 42"));
    EXPECT_FALSE(IsWindowEnabled(main_)) << "the owner is disabled while the dialog runs";
    EXPECT_EQ(cur_tab(frame), IDD_GENERAL);
    EXPECT_TRUE(shown(frame, IDC_NAME));
    EXPECT_FALSE(shown(frame, IDC_MEMO));
    EXPECT_FALSE(shown(frame, IDC_EXTRA));
    EXPECT_TRUE(shown(frame, IDC_COMMON_CHECK)) << "the common part shows on every page";
    EXPECT_FALSE(tab(frame, IDD_COMMON)) << "the common part has no tab";
    EXPECT_FALSE(IsWindowEnabled(tab(frame, IDD_MEMO)));
    EXPECT_TRUE(host::save_screenshot(screenshot_path("tabdlg_sheet.png")));

    // Ctrl+Tab passes over the disabled middle page and wraps.
    clear_log();
    press_keys("Ctrl+Tab");
    EXPECT_EQ(cur_tab(frame), IDD_EXTRA);
    // The order matters: the page being left (101) is validated first, and only then is the new
    // page (103) announced. The disabled middle page appears in neither line.
    EXPECT_EQ(log(), (std::vector<std::string>{"validate 101", "selchange 103"}));
    EXPECT_TRUE(shown(frame, IDC_EXTRA));
    EXPECT_FALSE(shown(frame, IDC_NAME));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(frame, IDC_NAME))) << "a hidden page cannot be reached";
    EXPECT_EQ(GetFocus(), GetDlgItem(frame, IDC_EXTRA)) << "the focus goes to the page's first control";
    // The current page is now the last one, so this step wraps to the first; Ctrl+Shift+Tab from
    // there wraps the other way, back to the last.
    press_keys("Ctrl+Tab");
    EXPECT_EQ(cur_tab(frame), IDD_GENERAL);
    press_keys("Ctrl+Shift+Tab");
    EXPECT_EQ(cur_tab(frame), IDD_EXTRA);

    // A click on a tab, and Alt with its letter, which leaves the focus on
    // the tab button.
    click(tab(frame, IDD_GENERAL));
    EXPECT_EQ(cur_tab(frame), IDD_GENERAL);
    click(tab(frame, IDD_MEMO));
    EXPECT_EQ(cur_tab(frame), IDD_GENERAL) << "a disabled tab does nothing";
    press_keys("Alt+X");
    EXPECT_EQ(cur_tab(frame), IDD_EXTRA);
    EXPECT_EQ(GetFocus(), tab(frame, IDD_EXTRA));
    // The arrow works because the focus is on the tab button. It both moves the focus and switches
    // the page, with no further key needed.
    press_key(VK_LEFT);
    EXPECT_EQ(cur_tab(frame), IDD_GENERAL) << "the arrows pass over the disabled tab";
    EXPECT_EQ(GetFocus(), tab(frame, IDD_GENERAL));

    // Help, then OK, which reaches the caller as id 1 with its button.
    clear_log();
    click(help_button(frame));
    // The number is the current page's id, so help can be given for the page in view.
    EXPECT_TRUE(logged("help 101"));
    click(GetDlgItem(frame, IDC_NAME));
    type_text("Ann");
    click(GetDlgItem(frame, IDOK));
    EXPECT_TRUE(logged("ok 1")) << "typing set the modified flag";
    EXPECT_TRUE(logged("result 1"));
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_TRUE(IsWindowEnabled(main_));
    EXPECT_EQ(GetActiveWindow(), main_);
}

TEST_F(TabDialogs, APageWithAWrongEntryKeepsTheFocusButMayBeLeftBackwards) {
    HWND frame = open(WM_SHEET);
    ASSERT_TRUE(frame);
    click(GetDlgItem(frame, IDC_NAME));
    type_text("x");
    // The entry "x" is one the page refuses. The ways forward are tried one after another, by key,
    // by letter and by click, and then OK; each has to stop at the same validation.
    for (const char* keys : {"Ctrl+Tab", "Alt+M"}) {
        press_keys(keys);
        EXPECT_EQ(cur_tab(frame), IDD_GENERAL) << keys;
    }
    click(tab(frame, IDD_MEMO));
    EXPECT_EQ(cur_tab(frame), IDD_GENERAL);
    click(GetDlgItem(frame, IDOK));
    EXPECT_TRUE(IsWindow(frame)) << "OK is refused too";
    EXPECT_TRUE(logged("validate 101 refused"));
    // Tab still moves between the page's own controls.
    click(GetDlgItem(frame, IDC_NAME));
    press_key(VK_TAB);
    EXPECT_EQ(GetFocus(), GetDlgItem(frame, IDC_CHECK));
    // Backwards needs no leave.
    press_keys("Ctrl+Shift+Tab");
    EXPECT_EQ(cur_tab(frame), IDD_EXTRA);
    click(GetDlgItem(frame, IDCANCEL));
    EXPECT_TRUE(logged("result 2"));
    EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(TabDialogs, TheWizardFinishesOnlyAtTheEnd) {
    HWND frame = open(WM_WIZARD);
    ASSERT_TRUE(frame);
    // The handles are fetched once and used on every page, as the buttons belong to the frame and
    // not to the pages.
    HWND back = GetDlgItem(frame, IDC_TABDLG_BACK), next = GetDlgItem(frame, IDC_TABDLG_NEXT),
         finish = GetDlgItem(frame, IDC_TABDLG_FINISH), cancel = GetDlgItem(frame, IDCANCEL);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(frame, IDOK)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(frame, IDC_TABDLG_HELP)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(frame, IDC_TABDLG_LINE)));
    EXPECT_FALSE(GetDlgItem(frame, IDD_STEP1)) << "no tabs";
    // Cancel, Back, Next and Finish from left to right; Back and Next
    // touch, the others stand 6 apart.
    RECT c, b, n, f;
    GetWindowRect(cancel, &c);
    GetWindowRect(back, &b);
    GetWindowRect(next, &n);
    GetWindowRect(finish, &f);
    EXPECT_EQ(b.left - c.right, 6);
    EXPECT_EQ(n.left - b.right, 0);
    EXPECT_EQ(f.left - n.right, 6);
    EXPECT_FALSE(IsWindowEnabled(back));
    EXPECT_TRUE(IsWindowEnabled(next));
    EXPECT_TRUE(host::save_screenshot(screenshot_path("tabdlg_wizard.png")));

    // Each bit of WIZDLG_DISABLE and WIZDLG_ENABLE names its button.
    for (auto [bit, button] : {std::pair{WIZDLG_CANCEL, cancel}, std::pair{WIZDLG_NEXT, next},
                               std::pair{WIZDLG_FINISH, finish}}) {
        wizard_buttons(frame, bit, false);
        EXPECT_FALSE(IsWindowEnabled(button)) << bit;
        wizard_buttons(frame, bit, true);
        EXPECT_TRUE(IsWindowEnabled(button)) << bit;
    }
    wizard_buttons(frame, WIZDLG_BACK, true);
    EXPECT_TRUE(IsWindowEnabled(back));
    wizard_buttons(frame, WIZDLG_BACK, false);
    EXPECT_FALSE(IsWindowEnabled(back));

    click(next);
    EXPECT_EQ(cur_tab(frame), IDD_STEP2);
    EXPECT_TRUE(IsWindowEnabled(back));
    // A wrong entry keeps the page on Next, not on Back.
    HWND name = GetDlgItem(frame, IDC_NAME);
    click(name);
    type_text("x");
    click(next);
    EXPECT_EQ(cur_tab(frame), IDD_STEP2);
    EXPECT_TRUE(logged("validate 112 refused"));
    click(back);
    EXPECT_EQ(cur_tab(frame), IDD_STEP1);
    // Goes straight to the second page from code, without a click on Next. The wrong entry typed
    // there before is still in the field, and the Backspace below removes it so that Next can
    // leave the page later.
    call<decltype(&TABDLG_SETCURTAB)>("TABDLG_SETCURTAB")(frame, IDD_STEP2);
    click(name);
    press_key(VK_BACK);
    EXPECT_EQ(window_text(name), "");

    wizard_buttons(frame, WIZDLG_FINISH, false);
    click(name);
    press_key(VK_RETURN);
    EXPECT_TRUE(IsWindow(frame)) << "Enter is ignored while Finish is disabled";
    // Holds only because nothing has finished the wizard so far; the log has not been cleared
    // since the frame opened.
    EXPECT_FALSE(logged("ok 1"));
    for (int page : {IDD_STEP3, IDD_STEP4}) {
        click(next);
        EXPECT_EQ(cur_tab(frame), page);
    }
    // Next is disabled on the last page. A disabled button cannot keep the focus in a useful way,
    // so the focus has to move on, and Finish is where it goes.
    EXPECT_FALSE(IsWindowEnabled(next));
    EXPECT_EQ(GetFocus(), finish) << "the focus moves from Next to Finish";
    click(back);
    EXPECT_EQ(cur_tab(frame), IDD_STEP3);
    click(next);
    // Finish was switched off for the Enter check above; it is switched on again here so that the
    // click can end the wizard.
    wizard_buttons(frame, WIZDLG_FINISH, true);
    click(finish);
    EXPECT_TRUE(logged("ok 1")) << "as id 1 with the OK button, the typing having set the modified flag";
    EXPECT_TRUE(logged("result 1"));
}

TEST_F(TabDialogs, ATaskToldToEndEndsTheDialogAndThenItsOwnLoop) {
    HWND frame = open(WM_SHEET);
    ASSERT_TRUE(frame);
    // The quit request arrives while the dialog's nested loop is the one running. That loop must
    // end and hand the quit on with its code, or the program's own loop would go on waiting and
    // the task would stay alive instead of ending with 7.
    host::post(main_, WM_QUITWITH, 7, 0);
    host::run_until_idle();
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(host::task_alive(task_));
    EXPECT_EQ(host::task_exit_code(task_), 7);
}

TEST_F(TabDialogs, TheStartShowsTheChosenTabAndAllCommonPagesHaveNoCurrentTab) {
    HWND frame = open(WM_SHEET, SHEET_STARTONEXTRA);
    ASSERT_TRUE(frame);
    EXPECT_EQ(cur_tab(frame), IDD_EXTRA);
    EXPECT_TRUE(shown(frame, IDC_EXTRA));
    EXPECT_FALSE(shown(frame, IDC_NAME));
    click(GetDlgItem(frame, IDCANCEL));
    frame = open(WM_SHEET, SHEET_ALLCOMMON);
    ASSERT_TRUE(frame);
    // With every page a common part there is no tab to be current, so the answer is -1, and
    // controls of different pages are visible together.
    EXPECT_EQ(cur_tab(frame), -1);
    EXPECT_TRUE(shown(frame, IDC_NAME) && shown(frame, IDC_EXTRA));
    click(GetDlgItem(frame, IDCANCEL));
    auto to_command = call<decltype(&TABDLG_MSGTOCMND)>("TABDLG_MSGTOCMND");
    EXPECT_EQ(to_command(WM_COMMAND), 0);
    const char* const names[] = {"TabDlgValidate", "TabDlgSelChange", "TabDlgShowHelp", "TabDlgApply"};
    // The command numbers index the names from 1, so TABDLG_CMD_VALIDATE must be 1 and the array
    // must follow the order of the commands. RegisterWindowMessage gives the same number for the
    // same name everywhere in the system, which is why the test can get the library's messages by
    // registering the names itself.
    for (WORD command = TABDLG_CMD_VALIDATE; command <= TABDLG_CMD_APPLY; ++command)
        EXPECT_EQ(to_command(RegisterWindowMessage(names[command - 1])), command) << names[command - 1];
    auto is_sel_change = call<decltype(&TABDLG_ISSELCHANGEMSG)>("TABDLG_ISSELCHANGEMSG");
    EXPECT_TRUE(is_sel_change(RegisterWindowMessage("TabDlgSelChange")));
    EXPECT_FALSE(is_sel_change(RegisterWindowMessage("TabDlgValidate")));
}

TEST_F(TabDialogs, TheOwnersDestructionEndsTheDialogWithResultZeroAndTheProgramGoesOn) {
    // The dialog here belongs to a separate owner window and not to the main window, so the owner
    // can be destroyed while the program lives on.
    host::post(main_, WM_OWNED, 0, 0);
    host::run_until_idle();
    HWND owner = FindWindow("TabOwnerClass", "Owner");
    HWND frame = FindWindow("#32770", "Sheet");
    ASSERT_TRUE(owner && frame);
    EXPECT_FALSE(IsWindowEnabled(owner));
    host::post(owner, WM_CLOSE, 0, 0);
    host::run_until_idle();
    EXPECT_FALSE(IsWindow(owner));
    EXPECT_FALSE(IsWindow(frame)) << "the frame went with its owner";
    EXPECT_TRUE(logged("owned result 0")) << "the dialog's loop ended with 0";
    EXPECT_FALSE(logged("cancel 0")) << "the caller was not asked";
    ASSERT_TRUE(host::task_alive(task_));
    // The program and its dialogs go on as before.
    frame = open(WM_SHEET);
    ASSERT_TRUE(frame);
    click(GetDlgItem(frame, IDCANCEL));
    EXPECT_TRUE(logged("result 2"));
    EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(TabDialogs, ADialogOpenedFromAPageOfAnotherEndsWithoutEndingTheOuterOne) {
    HWND outer = open(WM_SHEET);
    ASSERT_TRUE(outer);
    press_keys("Alt+X");
    click(GetDlgItem(outer, IDC_EXTRA));
    type_text("inner");
    // Both frames have the caption "Sheet", so a search by caption could give the wrong one. The
    // active window is taken instead, and compared with the outer frame.
    HWND inner = GetActiveWindow();
    ASSERT_NE(inner, outer);
    EXPECT_EQ(window_text(inner), "Sheet");
    EXPECT_EQ(GetParent(inner), outer);
    EXPECT_FALSE(IsWindowEnabled(outer)) << "the outer dialog is the inner one's owner";
    EXPECT_FALSE(IsWindowEnabled(main_));

    click(GetDlgItem(inner, IDOK));
    EXPECT_FALSE(IsWindow(inner));
    EXPECT_TRUE(logged("inner result 1"));
    ASSERT_TRUE(IsWindow(outer)) << "the outer dialog still runs";
    // The inner dialog logs its result under another text, so this absence shows that its OK was
    // not taken as an answer to the outer dialog.
    EXPECT_FALSE(logged("result 1"));
    EXPECT_TRUE(IsWindowEnabled(outer));
    EXPECT_EQ(GetActiveWindow(), outer);
    EXPECT_FALSE(IsWindowEnabled(main_)) << "the outer dialog still holds its owner";
    EXPECT_EQ(cur_tab(outer), IDD_EXTRA);
    EXPECT_TRUE(shown(outer, IDC_EXTRA));
    press_keys("Ctrl+Tab");
    EXPECT_EQ(cur_tab(outer), IDD_GENERAL) << "the outer dialog's keys work again";

    click(GetDlgItem(outer, IDOK));
    EXPECT_FALSE(IsWindow(outer));
    EXPECT_TRUE(logged("result 1"));
    EXPECT_TRUE(IsWindowEnabled(main_));
    EXPECT_TRUE(host::task_alive(task_));
}

TEST_F(TabDialogs, TheMultiLineEditHasABorderAndAScrollBarAndShowsOnlyOnItsOwnPage) {
    HWND frame = open(WM_SHEET);
    ASSERT_TRUE(frame);
    HWND memo = GetDlgItem(frame, IDC_MEMO);
    ASSERT_TRUE(memo);
    // The pages stay the frame's children; the page's own edit is gone.
    int copies = 0;
    // The walk goes through all descendants, because GetDlgItem looks only at direct children and
    // would miss a second edit left inside a page. The lambda cannot name itself, so it receives
    // itself as an argument, and the written return type is needed for the recursive call to
    // compile.
    auto count_in = [&](HWND parent, auto& self) -> void {
        for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (GetDlgCtrlID(c) == IDC_MEMO) ++copies;
            self(c, self);
        }
    };
    count_in(frame, count_in);
    EXPECT_EQ(copies, 1) << "the edit made again in the frame replaced the page's own";
    DWORD style = static_cast<DWORD>(GetWindowLong(memo, GWL_STYLE));
    constexpr DWORD kShown = ES_MULTILINE | WS_BORDER | WS_VSCROLL;
    // Compares the masked bits with the whole mask, so all three styles must be present; a plain
    // test of the masked value would pass with just one.
    EXPECT_EQ(style & kShown, kShown);
    EXPECT_FALSE(IsWindowVisible(memo)) << "not on the first page";
    EXPECT_FALSE(IsWindowEnabled(memo));

    press_keys("Alt+M");
    EXPECT_EQ(cur_tab(frame), IDD_MEMO);
    EXPECT_TRUE(IsWindowVisible(memo));
    click(memo);
    type_text("a note");
    EXPECT_EQ(window_text(memo), "a note");
    EXPECT_TRUE(host::save_screenshot(screenshot_path("tabdlg_memo.png")));
    press_keys("Ctrl+Tab");
    EXPECT_EQ(cur_tab(frame), IDD_EXTRA);
    EXPECT_FALSE(IsWindowVisible(memo));
    EXPECT_FALSE(IsWindowEnabled(memo));
    // Leaving the page only hides and disables the edit. The same window comes back on return,
    // with its text, and takes the focus.
    press_keys("Ctrl+Shift+Tab");
    EXPECT_TRUE(IsWindowVisible(memo));
    EXPECT_EQ(GetFocus(), memo) << "the copy is the page's first focus control";
    EXPECT_EQ(window_text(memo), "a note");
    click(GetDlgItem(frame, IDCANCEL));
}

// The layout round the pages, in both modes, for pages of several sizes;
// pages narrower than the row of buttons get a frame that holds the row.
struct LayoutCase {
    // One round of the layout test: flags go out as the wParam of WM_SIZED and the page mask as
    // its lParam, while the name labels failures through SCOPED_TRACE.
    const char* name;
    WORD flags;
    int pages;  // mask of SIZED_ pages
};
// The SIZED_ numbers are bit positions here and also indexes into the size and title arrays below,
// so they must run from 0 to 3 in the arrays' order. Pages 0 and 3 together give the mask 1 | 8 =
// 9.
constexpr int page_bit(int n) { return 1 << n; }
const LayoutCase kLayouts[] = {
    {"sheet, one page", 0, page_bit(SIZED_MEDIUM)},
    {"sheet, a wide and a tall page", 0, page_bit(SIZED_WIDE) | page_bit(SIZED_TALL)},
    {"sheet, a page narrower than the buttons", 0, page_bit(SIZED_NARROW)},
    {"wizard, one wide page", TABDLG_WIZARD, page_bit(SIZED_WIDE)},
    {"wizard, a wide and a tall page", TABDLG_WIZARD, page_bit(SIZED_WIDE) | page_bit(SIZED_TALL)},
    {"wizard, a page narrower than the buttons", TABDLG_WIZARD, page_bit(SIZED_MEDIUM)},
    {"wizard, a narrow and a tall page", TABDLG_WIZARD, page_bit(SIZED_NARROW) | page_bit(SIZED_TALL)},
};
// In dialog units, not pixels; the test converts them with the frame's font before comparing.
constexpr SIZE kPageSizes[] = {{SIZED_NARROW_CX, SIZED_NARROW_CY},
                               {SIZED_MEDIUM_CX, SIZED_MEDIUM_CY},
                               {SIZED_WIDE_CX, SIZED_WIDE_CY},
                               {SIZED_TALL_CX, SIZED_TALL_CY}};
constexpr const char* kPageTitles[] = {"Narrow", "Medium", "Wide", "Tall"};

// Right to left, each with the gap to the next.
struct RowButton {
    int id;
    int gap;
};
// The gap belongs to the space between a button and its left neighbour. The last entry has no
// neighbour, so its gap does not affect any expected position.
const std::vector<RowButton> kSheetRow = {{IDC_TABDLG_HELP, 6}, {IDCANCEL, 6}, {IDOK, 0}};
const std::vector<RowButton> kWizardRow = {
    {IDC_TABDLG_FINISH, 6}, {IDC_TABDLG_NEXT, 0}, {IDC_TABDLG_BACK, 6}, {IDCANCEL, 0}};

// The window rectangle is in screen coordinates. Mapping from window 0 with a count of 2 converts
// both corners, as a RECT has the layout of two POINTs.
RECT client_rect_of(HWND frame, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(0, frame, reinterpret_cast<LPPOINT>(&r), 2);
    return r;
}

// Opens each layout in turn and works out the expected positions again from the font, the borders,
// the page sizes and one button, so that no absolute screen position is written down.
TEST_F(TabDialogs, TheFrameButtonsAndTabsAreLaidOutRoundThePages) {
    for (const LayoutCase& c : kLayouts) {
        SCOPED_TRACE(c.name);
        bool wizard = c.flags & TABDLG_WIZARD;
        host::post(main_, WM_SIZED, c.flags, c.pages);
        host::run_until_idle();
        HWND frame = FindWindow("#32770", "Sized");
        ASSERT_TRUE(frame);

        // The pages share the frame's font: its dialog units give their
        // sizes in pixels.
        int pages_width = 0, pages_height = 0;
        // Width and height are maximised separately, so with two pages the area can take its width
        // from one and its height from the other.
        for (int n = 0; n < 4; ++n) {
            if (!(c.pages & page_bit(n))) continue;
            RECT r{0, 0, kPageSizes[n].cx, kPageSizes[n].cy};
            MapDialogRect(frame, &r);
            pages_width = std::max<int>(pages_width, r.right);
            pages_height = std::max<int>(pages_height, r.bottom);
        }
        HDC dc = GetDC(frame);
        // The font stays selected after the height is read, because the tab titles are measured
        // with the same dc further down; the old object is put back before the dc is released.
        HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(SendMessage(frame, WM_GETFONT, 0, 0)));
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        // Rounds the text height up to an even number: 13 becomes 14, while 16 stays 16.
        int text_height = (tm.tmHeight + 1) & ~1;
        // The distance from the top of the client area to the pages. With a text height of 16 a
        // sheet, which needs room for its tabs, has 28; a wizard has none and takes 8.
        int row_height = wizard ? 8 : text_height + 12;
        RECT window, client;
        GetWindowRect(frame, &window);
        GetClientRect(frame, &client);
        POINT origin{0, 0};
        ClientToScreen(frame, &origin);
        // The client origin in screen coordinates gives the border sizes by subtraction. The left
        // border is used for both sides further down.
        int left_border = origin.x - window.left, top_border = origin.y - window.top;
        int bottom_border = window.bottom - origin.y - client.bottom;
        const std::vector<RowButton>& row = wizard ? kWizardRow : kSheetRow;
        // The rightmost button sets the expected size for the whole row; the loop below checks the
        // others against it.
        RECT reference = client_rect_of(frame, GetDlgItem(frame, row.front().id));
        int button_width = reference.right - reference.left, button_height = reference.bottom - reference.top;
        int row_width = static_cast<int>(row.size()) * button_width;
        // Adds only the gaps between buttons. With buttons 75 wide, the sheet's row is 3 * 75 + 12
        // = 237 and the wizard's is 4 * 75 + 12 = 312.
        for (size_t i = 0; i + 1 < row.size(); ++i) row_width += row[i].gap;

        // The page area is 9 from each side, as wide as the widest page or
        // the row of buttons, whichever is wider.
        int page_width = std::max(pages_width, row_width), page_height = pages_height + 2;
        EXPECT_EQ(client.right, page_width + 18);
        EXPECT_EQ(window.right - window.left, client.right + 2 * left_border);
        // Besides the page area, one button height and the borders, a sheet adds 2 * 12 plus the
        // text height. For a wizard the text heights cancel out: 2 * (8 - text) + 2 * text is 16,
        // whatever the font.
        EXPECT_EQ(window.bottom - window.top, page_height + 2 * (row_height - text_height) + button_height +
                                                  top_border + bottom_border + text_height +
                                                  (wizard ? text_height : 0));
        // Starts at the rightmost button, 9 from the right edge and 6 from the bottom, and steps
        // left. In a client area 400 wide with buttons 75 wide, x is 316, and after a gap of 6 it
        // is 235.
        int x = client.right - button_width - 9, y = client.bottom - button_height - 6;
        for (const RowButton& b : row) {
            HWND button = GetDlgItem(frame, b.id);
            EXPECT_TRUE(IsWindowVisible(button)) << b.id;
            RECT r = client_rect_of(frame, button);
            EXPECT_EQ(r.left, x) << b.id;
            EXPECT_EQ(r.top, y) << b.id;
            EXPECT_EQ(r.right - r.left, button_width) << b.id;
            EXPECT_EQ(r.bottom - r.top, button_height) << b.id;
            x -= b.gap + button_width;
        }
        EXPECT_GE(client_rect_of(frame, GetDlgItem(frame, row.back().id)).left, 9) << "no button is cut off";
        // The frame has the buttons of both modes, so the ones of the other mode must exist and be
        // hidden.
        for (int other : wizard ? std::vector<int>{IDOK, IDC_TABDLG_HELP}
                                : std::vector<int>{IDC_TABDLG_BACK, IDC_TABDLG_NEXT, IDC_TABDLG_FINISH})
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(frame, other))) << other;
        HWND line = GetDlgItem(frame, IDC_TABDLG_LINE);
        EXPECT_EQ(IsWindowVisible(line) != 0, wizard);
        if (wizard) {
            RECT r = client_rect_of(frame, line);
            EXPECT_EQ(r.left, 9);
            // The buttons begin 6 + their height above the bottom, so the line starts 5 above
            // them; being 2 high, it leaves 3 free.
            EXPECT_EQ(r.top, client.bottom - button_height - 11);
            EXPECT_EQ(r.right - r.left, client.right - 18);
            EXPECT_EQ(r.bottom - r.top, 2);
        }

        // The tabs: each as wide as its title + 12, from x = 6, 2 apart;
        // their buttons inside the tab's outline. None in wizard mode.
        int tab_x = 6;
        // The lowest page in the mask, which is the page in view after opening; its mark is
        // measured after the loop.
        int first_page = -1;
        for (int n = 0; n < 4; ++n) {
            if (!(c.pages & page_bit(n))) continue;
            if (first_page < 0) first_page = n;
            HWND button = GetDlgItem(frame, IDD_SIZED + n);
            if (wizard) {
                EXPECT_FALSE(button) << kPageTitles[n];
                continue;
            }
            ASSERT_TRUE(button) << kPageTitles[n];
            SIZE extent{};
            GetTextExtentPoint(dc, kPageTitles[n], static_cast<int>(std::strlen(kPageTitles[n])), &extent);
            // A title 30 wide makes a tab of 42, so the first button runs from 10 to 47 and the
            // next tab starts at 6 + 42 + 2 = 50.
            int tab_width = extent.cx + 12;
            RECT r = client_rect_of(frame, button);
            EXPECT_EQ(r.left, tab_x + 4) << kPageTitles[n];
            EXPECT_EQ(r.right, tab_x + tab_width - 1) << kPageTitles[n];
            EXPECT_EQ(r.top, 9) << kPageTitles[n];
            EXPECT_EQ(r.bottom, text_height + 9) << kPageTitles[n];
            tab_x += tab_width + 2;
        }
        SelectObject(dc, old);
        ReleaseDC(frame, dc);

        // A page's control sits at its place in the page, offset by the
        // page area's corner; the sheet's page frame runs round the area.
        RECT mark{SIZED_MARK_X, SIZED_MARK_Y, 0, 0};
        MapDialogRect(frame, &mark);
        RECT placed = client_rect_of(frame, GetDlgItem(frame, IDC_SIZED_MARK + first_page));
        EXPECT_EQ(placed.left, mark.left + 9);
        EXPECT_EQ(placed.top, mark.top + row_height);
        if (!wizard) {
            // The probe reads screen pixels, so the client origin is added to each point. The side
            // edges are tested at half height and the top edge past the page width, where the tabs
            // do not cover it.
            auto at = [&](int cx, int cy) { return screen_at(origin.x + cx, origin.y + cy); };
            int middle_y = row_height + page_height / 2;
            EXPECT_EQ(at(6, middle_y), RGB(0, 0, 0)) << "left edge";
            EXPECT_EQ(at(9 + page_width + 2, middle_y), RGB(0, 0, 0)) << "right edge";
            EXPECT_EQ(at(9 + page_width / 2, row_height + page_height - 1), RGB(0, 0, 0)) << "bottom edge";
            EXPECT_EQ(at(9 + page_width, row_height), RGB(0, 0, 0)) << "top edge beside the tabs";
        }
        // Picks only the layouts whose single page is narrower than the buttons. One sheet and one
        // wizard match, so neither picture overwrites the other.
        if (c.pages == page_bit(SIZED_NARROW) || (wizard && c.pages == page_bit(SIZED_MEDIUM))) {
            EXPECT_TRUE(host::save_screenshot(screenshot_path(wizard ? "tabdlg_narrow_wizard.png"
                                                                     : "tabdlg_narrow_sheet.png")));
        }
        // The frame must be gone before the next round, as FindWindow would otherwise find the old
        // one under the same caption.
        click(GetDlgItem(frame, IDCANCEL));
        EXPECT_FALSE(IsWindow(frame));
    }
}

// Creating, running and destroying a dialog many times leaves the machine's
// windows and the pool's blocks (the shared global segments and their
// sub-allocated blocks, counted under the module that carries the pool) as
// they were: a thousand property sheets of the library, and fewer of the
// other kinds, where a round that left anything would show as well. (Each
// round activates a frame and its owner again, whose captions the platform
// paints with brushes of their own; that is what makes a round cost.)
struct RoundsCase {
    // The rounds go out as the wParam of WM_ROUNDS and the wizard value, 0 or 1, as its lParam.
    Program program;
    LPARAM wizard;
    int rounds;
    const char* name;
};
// GoogleTest finds this by argument lookup, so it has to stay in the namespace of RoundsCase.
// Without it a failure would print the structure's raw bytes.
void PrintTo(const RoundsCase& c, std::ostream* out) { *out << c.name; }

class TabDialogRounds : public TabDialogs, public ::testing::WithParamInterface<RoundsCase> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam can already be
    // used here to choose the build that SetUp installs.
    TabDialogRounds() : TabDialogs(GetParam().program) {}
};

TEST_P(TabDialogRounds, ManyDialogsLeaveThePoolAndTheWindowsAsTheyWere) {
    const RoundsCase& c = GetParam();
    // A first round does what is done once (the registered messages).
    host::post(main_, WM_ROUNDS, 1, c.wizard);
    host::run_until_idle();
    ASSERT_EQ(log().back(), "rounds 1");
    // The module counts show where something was left, and the total also catches objects that are
    // counted under neither module. All are taken after the first round, so they form the baseline
    // for the many that follow.
    host::ObjectCounts total = host::total_object_counts();
    host::ObjectCounts pool = host::object_counts_of(c.program.dialogs);
    host::ObjectCounts program = host::object_counts_of(c.program.file);

    host::post(main_, WM_ROUNDS, c.rounds, c.wizard);
    host::run_until_idle();
    EXPECT_EQ(log().back(), "rounds " + std::to_string(c.rounds)) << "every dialog ran and ended with OK";
    EXPECT_EQ(host::object_counts_of(c.program.dialogs), pool);
    EXPECT_EQ(host::object_counts_of(c.program.file), program);
    EXPECT_EQ(host::total_object_counts(), total);
}

// The last argument turns each case's name into part of the test's name, so the names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(BothBuilds, TabDialogRounds,
                         ::testing::Values(RoundsCase{kWithLibrary, 0, 1000, "SheetsOfTheLibrary"},
                                           RoundsCase{kWithLibrary, 1, 100, "WizardsOfTheLibrary"},
                                           RoundsCase{kBuiltIn, 0, 100, "BuiltInSheets"},
                                           RoundsCase{kBuiltIn, 1, 100, "BuiltInWizards"}),
                         [](const ::testing::TestParamInfo<RoundsCase>& info) { return std::string(info.param.name); });

// The installer's build: the dialogs, the helpers under them and the pool
// compiled into the program, on a machine without VTLLIBS.DLL.
class BuiltInTabDialogs : public TabDialogs {
protected:
    BuiltInTabDialogs() : TabDialogs(kBuiltIn) {}
};

TEST_F(BuiltInTabDialogs, AProgramThatCarriesTheDialogsRunsAWizardAndASheetWithoutTheLibrary) {
    EXPECT_FALSE(GetModuleHandle("VTLLIBS.DLL"));
    HWND frame = open(WM_WIZARD);
    ASSERT_TRUE(frame);
    // A window's instance word tells which module created it, so equal words for frame and main
    // window show that no other module supplied the dialog.
    EXPECT_EQ(GetWindowWord(frame, GWW_HINSTANCE), GetWindowWord(main_, GWW_HINSTANCE))
        << "the frame dialog comes from the program's own resources";
    HWND next = GetDlgItem(frame, IDC_TABDLG_NEXT);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(frame, IDC_TABDLG_BACK)));
    for (int page : {IDD_STEP2, IDD_STEP3, IDD_STEP4}) {
        click(next);
        EXPECT_EQ(cur_tab(frame), page);
    }
    EXPECT_EQ(GetFocus(), GetDlgItem(frame, IDC_TABDLG_FINISH));
    click(GetDlgItem(frame, IDC_TABDLG_FINISH));
    EXPECT_TRUE(logged("result 1"));

    frame = open(WM_SHEET, SHEET_MIDDLEDISABLED);
    ASSERT_TRUE(frame);
    clear_log();
    press_keys("Ctrl+Tab");
    // The same lines in the same order as from the library's build, so both builds walk through
    // the pages alike.
    EXPECT_EQ(log(), (std::vector<std::string>{"validate 101", "selchange 103"}));
    EXPECT_TRUE(GetWindowLong(GetDlgItem(frame, IDC_MEMO), GWL_STYLE) & WS_VSCROLL) << "made again by WIN_DUP";
    click(GetDlgItem(frame, IDCANCEL));
    EXPECT_TRUE(logged("result 2"));
    EXPECT_TRUE(IsWindowEnabled(main_));
    // Asked again at the end, because running the dialogs must not have loaded the library either.
    EXPECT_FALSE(GetModuleHandle("VTLLIBS.DLL"));
}

}  // namespace
}  // namespace vtl::test
