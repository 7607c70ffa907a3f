// The caller's hook procedure (OFN_ENABLEHOOK): what it sees and when,
// what its answers do, controls it adds, Help, files in use, and a hook
// that ends the dialog itself.
#include <functional>

#include "platform/dos.h"
#include "scenario/commdlg_fixture.h"

namespace vtl::test {
namespace {

// Lets each test supply the dialog's hook procedure as a lambda. The dialog calls test_hook, a
// plain function with no room for a context, which forwards to the lambda in g_hook; hooked() puts
// test_hook into the structure. A test therefore sets g_hook before start(), since the first
// message arrives while the dialog is being created. The lambdas capture locals by reference, so
// HookedDialog empties g_hook before the machine goes down.
std::function<UINT(HWND, UINT, WPARAM, LPARAM)> g_hook;

// With no lambda set it answers 0, which leaves the message to the dialog.
UINT CALLBACK test_hook(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return g_hook ? g_hook(hwnd, msg, wParam, lParam) : 0;
}

// Passed to start() as prepare, or called from a test's own prepare. It adds to Flags, so the
// fixture's OFN_HIDEREADONLY stays. The custom value is there for the hook to find again through
// lParam.
void hooked(OPENFILENAME& ofn) {
    ofn.Flags |= OFN_ENABLEHOOK;
    ofn.lpfnHook = test_hook;
    ofn.lCustData = 1234;
}

class HookedDialog : public FileDialogTest {
protected:
    void TearDown() override {
        // The test body's locals are gone by now, and a dialog still open would send its last
        // messages during the base teardown.
        g_hook = nullptr;
        FileDialogTest::TearDown();
    }
};

TEST_F(HookedDialog, TheHookSeesInitDialogOnceCommdlgHasSetTheDialogUp) {
    make_documents();
    boot_machine();
    std::vector<UINT> seen;
    LPARAM init_param = 0, custom_data = 0;
    // Starts at -1 so that a hook never called cannot pass for an empty list.
    LRESULT files_at_init = -1;
    std::string title_at_init;
    g_hook = [&](HWND h, UINT msg, WPARAM, LPARAM lParam) -> UINT {
        seen.push_back(msg);
        if (msg == WM_INITDIALOG) {
            init_param = lParam;
            custom_data = reinterpret_cast<OPENFILENAME*>(lParam)->lCustData;
            // The count is taken inside the message: 2 for NOTES.TXT and README.TXT, the matches
            // of *.txt in C:\DOCS, shows that the lists are filled before the hook is called.
            files_at_init = SendDlgItemMessage(h, IDC_CD_FILE_LIST, LB_GETCOUNT, 0, 0);
            title_at_init = window_text(h);
        }
        return 0;
    };
    start(FileDialogKind::Save, hooked);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), static_cast<UINT>(WM_INITDIALOG)) << "nothing before COMMDLG has the structure";
    EXPECT_EQ(init_param, reinterpret_cast<LPARAM>(&call_.ofn));
    EXPECT_EQ(custom_data, 1234);
    EXPECT_EQ(files_at_init, 2);
    EXPECT_EQ(title_at_init, "Save As");
    EXPECT_GT(seen.size(), 1u) << "the dialog's other messages pass the hook too";
}

TEST_F(HookedDialog, TheHookHearsOfSelectionsAndOfTheFileName) {
    make_documents();
    boot_machine();
    struct Heard {
        UINT msg;
        WPARAM wParam;
        LPARAM lParam;
        std::string file;
    };
    std::vector<Heard> heard;
    const UINT selection = RegisterWindowMessage(LBSELCHSTRING), file_ok = RegisterWindowMessage(FILEOKSTRING);
    g_hook = [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> UINT {
        // Copies the file buffer as it is at that moment, so the test can tell what was in it when
        // the hook was asked.
        if (msg == selection || msg == file_ok) heard.push_back(Heard{msg, wParam, lParam, call_.file});
        return 0;
    };
    start(FileDialogKind::Open, hooked);
    // Three single clicks and OK make the four messages: readme.txt at index 1, the directory
    // letters at index 2, then notes.txt at index 0. The click on letters selects without
    // entering, so the last file still comes from C:\DOCS.
    click_list_item(control(IDC_CD_FILE_LIST), 1);
    click_list_item(control(IDC_CD_DIRECTORY_LIST), 2);
    click_list_item(control(IDC_CD_FILE_LIST), 0);
    click_ok();
    ASSERT_EQ(heard.size(), 4u);
    EXPECT_EQ(heard[0].msg, selection);
    EXPECT_EQ(heard[0].wParam, IDC_CD_FILE_LIST);
    EXPECT_EQ(heard[0].lParam, MAKELONG(1, CD_LBSELCHANGE));
    EXPECT_EQ(heard[1].wParam, IDC_CD_DIRECTORY_LIST);
    EXPECT_EQ(heard[1].lParam, MAKELONG(2, CD_LBSELCHANGE));
    EXPECT_EQ(heard[2].lParam, MAKELONG(0, CD_LBSELCHANGE));
    EXPECT_EQ(heard[3].msg, file_ok);
    EXPECT_EQ(heard[3].lParam, reinterpret_cast<LPARAM>(&call_.ofn));
    EXPECT_EQ(heard[3].file, "C:\\DOCS\\NOTES.TXT");
    ASSERT_TRUE(call_.returned);
    EXPECT_TRUE(call_.result);
}

TEST_F(HookedDialog, ANonZeroAnswerStandsForTheMessage) {
    make_documents();
    boot_machine();
    bool keep_open = true;
    g_hook = [&](HWND, UINT msg, WPARAM wParam, LPARAM) -> UINT {
        // Answering 1 to the Cancel command keeps it from the dialog. Clearing keep_open later
        // lets the same click through.
        return msg == WM_COMMAND && wParam == IDCANCEL && keep_open ? 1 : 0;
    };
    start(FileDialogKind::Open, hooked);
    click(control(IDCANCEL));
    EXPECT_TRUE(dialog());
    EXPECT_FALSE(call_.returned);
    keep_open = false;
    click(control(IDCANCEL));
    ASSERT_TRUE(call_.returned);
    EXPECT_FALSE(call_.result);
}

TEST_F(HookedDialog, AControlTheHookAddsReportsToTheHook) {
    make_documents();
    boot_machine();
    HWND added = 0;
    std::vector<WPARAM> commands;
    g_hook = [&](HWND h, UINT msg, WPARAM wParam, LPARAM) -> UINT {
        if (msg == WM_INITDIALOG)
            added = CreateWindow("button", "Drop to original", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 318, 150, 90,
                                 16, h, static_cast<HMENU>(0xFFFF), GetWindowWord(h, GWW_HINSTANCE), nullptr);
        if (msg == WM_COMMAND) commands.push_back(wParam);
        return 0;
    };
    start(FileDialogKind::Open, hooked);
    ASSERT_TRUE(added);
    // The dialog has no meaning for the id 0xFFFF, so the click toggles the box, reaches the hook
    // as WM_COMMAND and leaves the dialog open.
    click(added);
    EXPECT_EQ(check_state(added), 1);
    // Other controls may have sent commands as well, so just the last one is compared.
    ASSERT_FALSE(commands.empty());
    EXPECT_EQ(commands.back(), 0xFFFF);
    EXPECT_TRUE(dialog());
}

TEST_F(HookedDialog, HelpIsSentToTheOwner) {
    make_documents();
    boot_machine();
    const UINT help = RegisterWindowMessage(HELPMSGSTRING);
    std::vector<std::pair<WPARAM, LPARAM>> asked;
    owner_handler_ = [&](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (msg == help) asked.emplace_back(wParam, lParam);
        // An empty answer leaves the message to the owner window's usual handling.
        return {};
    };
    // No hook is installed here: Help goes to the owner as a registered message, with the dialog
    // in wParam and the structure in lParam.
    start(FileDialogKind::Open, [](OPENFILENAME& ofn) { ofn.Flags |= OFN_SHOWHELP; });
    HWND help_button = control(IDC_CD_HELP);
    ASSERT_TRUE(IsWindowVisible(help_button));
    click(help_button);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, dialog());
    EXPECT_EQ(asked[0].second, reinterpret_cast<LPARAM>(&call_.ofn));
}

TEST_F(HookedDialog, TheHookDecidesAboutAFileInUse) {
    make_documents();
    boot_machine();
    host::start_task("C:\\HOLDER.EXE", [](HINSTANCE, HINSTANCE) {
        int handle = -1;
        // SH_DENYRW refuses other opens while this handle is held, and the message loop below
        // keeps the task, and so the handle, alive through all three cases.
        _dos_open("C:\\DOCS\\NOTES.TXT", DOS_O_RDONLY | SH_DENYRW, &handle);
        return run_message_loop();
    });
    host::run_until_idle();
    const UINT sharing = RegisterWindowMessage(SHAREVISTRING);
    struct Case {
        UINT answer;
        bool message;
        bool returned;
    };
    // OFN_SHAREWARN shows the message and keeps the dialog, OFN_SHARENOWARN keeps it silently, and
    // OFN_SHAREFALLTHROUGH accepts the name and returns.
    const Case cases[] = {{OFN_SHAREWARN, true, false}, {OFN_SHARENOWARN, false, false}, {OFN_SHAREFALLTHROUGH, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        std::string asked_about;
        g_hook = [&](HWND, UINT msg, WPARAM, LPARAM lParam) -> UINT {
            if (msg != sharing) return 0;
            asked_about = reinterpret_cast<const char*>(lParam);
            return c.answer;
        };
        // Clears returned and the file name left by the previous case, which would otherwise
        // satisfy the checks below.
        call_ = FileDialogCall{};
        start(FileDialogKind::Open, hooked);
        // The history keeps growing over the cases, so a new box shows as a larger count.
        size_t boxes = message_box_history().size();
        enter_name("notes.txt");
        EXPECT_EQ(asked_about, "C:\\DOCS\\NOTES.TXT");
        EXPECT_EQ(message_box_history().size() > boxes, c.message);
        if (current_message_box()) answer_message_box("OK");
        EXPECT_EQ(call_.returned, c.returned);
        // The two refusing answers leave the dialog open, and it has to be closed before the next
        // case starts another.
        if (!call_.returned) click(control(IDCANCEL));
        ASSERT_TRUE(call_.returned);
    }
}

TEST_F(HookedDialog, AHookThatEndsTheDialogGetsTheDirectoryAndTheTextAsAPath) {
    make_documents();
    boot_machine();
    const UINT file_ok = RegisterWindowMessage(FILEOKSTRING);
    bool asked = false;
    g_hook = [&](HWND h, UINT msg, WPARAM wParam, LPARAM) -> UINT {
        if (msg == file_ok) asked = true;
        if (msg == WM_COMMAND && wParam == IDOK) {
            EndDialog(h, 1);
            // The non-zero answer keeps OK from the dialog's own handling, so no check of the name
            // takes place although OFN_FILEMUSTEXIST is set.
            return 1;
        }
        return 0;
    };
    start(FileDialogKind::Open, [](OPENFILENAME& ofn) {
        hooked(ofn);
        ofn.Flags |= OFN_FILEMUSTEXIST;
    });
    double_click_list_item(control(IDC_CD_DIRECTORY_LIST), 2);
    ASSERT_EQ(directory_text(), "c:\\docs\\letters");
    click(control(IDC_CD_FILE_NAME));
    press_keys("Home");
    press_keys("Shift+End");
    type_text("nosuch");
    click_ok();
    ASSERT_TRUE(call_.returned);
    EXPECT_TRUE(call_.result);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\LETTERS\\NOSUCH");
    EXPECT_EQ(call_.ofn.nFileOffset, 16u);
    EXPECT_FALSE(asked) << "nothing was checked";
    EXPECT_TRUE(message_box_history().empty());
}

TEST_F(HookedDialog, AProgramEndedWhileItsDialogIsOpenLeavesNothingBehind) {
    make_documents();
    boot_machine();
    int hook_calls = 0;
    g_hook = [&](HWND, UINT, WPARAM, LPARAM) -> UINT {
        ++hook_calls;
        return 0;
    };
    // The structure lives on the program's stack, which is unwound when
    // the session ends with the dialog open; the dialog's last messages
    // must not reach for it.
    host::start_task("C:\\LOCAL.EXE", [](HINSTANCE, HINSTANCE) {
        char file[64] = "";
        OPENFILENAME ofn{};
        ofn.lStructSize = OPENFILENAME_SIZE_WIN16;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        ofn.lpstrInitialDir = "C:\\DOCS";
        // g_hook stays set through the shutdown below; its counter is a local of the test body and
        // is still alive then.
        hooked(ofn);
        return GetOpenFileName(&ofn);
    });
    host::run_until_idle();
    ASSERT_TRUE(dialog());
    EXPECT_GT(hook_calls, 0);
    shut_down();
    boot_machine();
    // A fresh dialog on a newly booted machine shows that the one cut short left no state that
    // blocks the next.
    start(FileDialogKind::Open);
    EXPECT_TRUE(dialog());
}

}  // namespace
}  // namespace vtl::test
