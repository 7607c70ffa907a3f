// The tabbed and wizard dialogs of the support library, driven as a person
// would through the test program TABTEST.EXE: a property sheet of three
// pages and a common part, and a wizard of four pages, whose procedure
// logs what it hears into the program's main window.
#include <algorithm>

#include "harness/machine_fixture.h"
#include "harness/screen_probe.h"
#include "harness/user_actions.h"
#include "modules/tabtest/tabtest.h"
#include "support/dialogs.h"
#include "support_task_agent.h"

namespace vtl::test {
namespace {

class TabDialogs : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        install_module(c_drive(), "VTLLIBS.DLL", "C:\\WINDOWS\\SYSTEM");
        install_module(c_drive(), "TABTEST.EXE", "C:\\APPS");
        boot();
        ASSERT_GT(WinExec("C:\\APPS\\TABTEST.EXE", SW_SHOWNORMAL), 32);
        host::run_until_idle();
        main_ = FindWindow("TabTestClass", "Tab test");
        ASSERT_TRUE(main_);
        task_ = GetWindowTask(main_);
    }

    // Opens the property sheet (or the wizard) and gives its frame.
    HWND open(UINT request, WPARAM flags = 0) {
        host::post(main_, request, flags, 0);
        host::run_until_idle();
        return FindWindow("#32770", request == WM_WIZARD ? "Wizard" : "Sheet");
    }
    std::vector<std::string> log() const { return list_items(GetDlgItem(main_, 50)); }
    bool logged(const std::string& line) const {
        auto l = log();
        return std::find(l.begin(), l.end(), line) != l.end();
    }
    void clear_log() { SendMessage(GetDlgItem(main_, 50), LB_RESETCONTENT, 0, 0); }
    static bool shown(HWND frame, int id) {
        HWND c = GetDlgItem(frame, id);
        return c && IsWindowVisible(c);
    }
    static HWND tab(HWND frame, int id) { return GetDlgItem(frame, id); }

    // The library's calls that a test makes itself.
    static int cur_tab(HWND frame) { return call<int(WINAPI*)(HWND)>("TABDLG_GETCURTAB")(frame); }
    static HWND help_button(HWND frame) { return call<HWND(WINAPI*)(HWND)>("TABDLG_GETHELPBUTTON")(frame); }
    static void wizard_buttons(HWND frame, WORD buttons, bool enable) {
        call<void(WINAPI*)(HWND, WORD)>(enable ? "WIZDLG_ENABLE" : "WIZDLG_DISABLE")(frame, buttons);
    }
    template <typename F>
    static F call(const char* name) {
        F f = module_export<F>("VTLLIBS", name);
        EXPECT_TRUE(f) << name;
        return f;
    }

    HWND main_ = 0;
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
    EXPECT_EQ(log(), (std::vector<std::string>{"validate 101", "selchange 103"}));
    EXPECT_TRUE(shown(frame, IDC_EXTRA));
    EXPECT_FALSE(shown(frame, IDC_NAME));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(frame, IDC_NAME))) << "a hidden page cannot be reached";
    EXPECT_EQ(GetFocus(), GetDlgItem(frame, IDC_EXTRA)) << "the focus goes to the page's first control";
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
    press_key(VK_LEFT);
    EXPECT_EQ(cur_tab(frame), IDD_GENERAL) << "the arrows pass over the disabled tab";
    EXPECT_EQ(GetFocus(), tab(frame, IDD_GENERAL));

    // Help, then OK, which reaches the caller as id 1 with its button.
    clear_log();
    click(help_button(frame));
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

    click(next);
    EXPECT_EQ(cur_tab(frame), IDD_STEP2);
    EXPECT_TRUE(IsWindowEnabled(back));
    wizard_buttons(frame, WIZDLG_FINISH, false);
    click(GetDlgItem(frame, IDC_NAME));
    press_key(VK_RETURN);
    EXPECT_TRUE(IsWindow(frame)) << "Enter is ignored while Finish is disabled";
    EXPECT_FALSE(logged("ok 0"));
    for (int page : {IDD_STEP3, IDD_STEP4}) {
        click(next);
        EXPECT_EQ(cur_tab(frame), page);
    }
    EXPECT_FALSE(IsWindowEnabled(next));
    EXPECT_EQ(GetFocus(), finish) << "the focus moves from Next to Finish";
    click(back);
    EXPECT_EQ(cur_tab(frame), IDD_STEP3);
    click(next);
    wizard_buttons(frame, WIZDLG_FINISH, true);
    click(finish);
    EXPECT_TRUE(logged("ok 0"));
    EXPECT_TRUE(logged("result 1"));
}

TEST_F(TabDialogs, ATaskToldToEndEndsTheDialogAndThenItsOwnLoop) {
    HWND frame = open(WM_SHEET);
    ASSERT_TRUE(frame);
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
    EXPECT_EQ(cur_tab(frame), -1);
    EXPECT_TRUE(shown(frame, IDC_NAME) && shown(frame, IDC_EXTRA));
    click(GetDlgItem(frame, IDCANCEL));
    auto to_command = call<WORD(WINAPI*)(UINT)>("TABDLG_MSGTOCMND");
    EXPECT_EQ(to_command(WM_COMMAND), 0);
    EXPECT_EQ(to_command(RegisterWindowMessage("TabDlgValidate")), TABDLG_CMD_VALIDATE);
    EXPECT_EQ(to_command(RegisterWindowMessage("TabDlgApply")), TABDLG_CMD_APPLY);
}

}  // namespace
}  // namespace vtl::test
