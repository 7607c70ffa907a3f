// The dialogs of VTLLIBS.DLL as an application uses them: the text
// prompt, dialogs with the 3-D look of CTL3D.DLL, and dialogs that need no
// procedure of their own.
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ctl3d/ctl3d.h"
#include "harness/machine_fixture.h"
#include "harness/user_actions.h"
#include "support/dialogs.h"
#include "support_task_agent.h"

namespace vtl::test {
namespace {

using CreateDialogParam3D = decltype(&CREATEDIALOGPARAM3D);

// The library's prompt dialog serves as the template of every dialog here.
const LPCSTR kTemplate = MAKEINTRESOURCE(15002);
// Control ids inside the prompt template: the line of text above, and the edit field the tests
// type into.
constexpr int kPromptText = 20013, kPromptEdit = 20014;
// Texts of the library's own string table.
constexpr UINT kNoChildText = 10001, kNoMemoryText = 10009;

// Calls that create or destroy windows go through app_, so that they happen in the application's
// task. run() is used where the result is needed at once, post() where the call opens a modal
// dialog and returns only when that closes, which leaves the test free to work the dialog
// meanwhile.
class SupportDialogs : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        install_module(c_drive(), "VTLLIBS.DLL", "C:\\WINDOWS\\SYSTEM");
        install_module(c_drive(), "CTL3D.DLL", "C:\\WINDOWS\\SYSTEM");
        boot();
        app_ = std::make_unique<TaskAgent>("C:\\APPS\\EDITOR.EXE");
        app_->run([&] { library_ = LoadLibrary("VTLLIBS.DLL"); });
        // LoadLibrary reports errors as values up to 32, so a check for non-zero would not do.
        ASSERT_GT(library_, 32);
    }
    template <typename F>
    F fn(const char* name) {
        F f = module_export<F>("VTLLIBS", name);
        EXPECT_TRUE(f) << name;
        return f;
    }
    // #32770 is the window class Windows gives to dialogs, so this finds one whatever its title.
    static HWND dialog_shown() { return FindWindow("#32770", nullptr); }

    std::unique_ptr<TaskAgent> app_;
    HINSTANCE library_ = 0;
};

TEST_F(SupportDialogs, PromptTakesItsTextsFromTheCallersStringTableAndGivesTheLineDespaced) {
    auto get_string = fn<decltype(&GETSTRING)>("GETSTRING");
    char text[32] = "  draft ";
    // 99 is neither the 1 of Enter nor the 0 of Cancel, so a result that was never written shows
    // up.
    int result = 99;
    // The two ids are looked up in the string table of the instance passed, here the library's
    // own: the first becomes the title, the second the prompt. The 12 limits what can be typed.
    app_->post([&] { result = get_string(app_->window(), library_, kNoChildText, kNoMemoryText, text, 12); });
    HWND dialog = dialog_shown();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(window_text(dialog), "No child processes.");
    EXPECT_EQ(window_text(GetDlgItem(dialog, kPromptText)), "Insufficient memory available.");
    HWND edit = GetDlgItem(dialog, kPromptEdit);
    EXPECT_EQ(window_text(edit), "  draft ");
    host::send(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    click(edit);
    // Two spaces, "my", a space, "notes", a space and "t" make 12 characters. The limit counts the
    // leading spaces, which are removed only when the text is handed back, so 10 remain.
    type_text("  my notes that are long");
    EXPECT_EQ(window_text(edit), "  my notes t") << "at most the maximum length";
    press_keys("Enter");
    EXPECT_EQ(result, 1);
    EXPECT_STREQ(text, "my notes t");
    EXPECT_FALSE(dialog_shown());

    app_->post([&] { result = get_string(app_->window(), library_, kNoChildText, kNoMemoryText, text, 12); });
    ASSERT_TRUE(dialog_shown());
    EXPECT_EQ(window_text(GetDlgItem(dialog_shown(), kPromptEdit)), "my notes t");
    click(GetDlgItem(dialog_shown(), kPromptEdit));
    type_text("xy");
    click(GetDlgItem(dialog_shown(), IDCANCEL));
    EXPECT_EQ(result, 0);
    EXPECT_STREQ(text, "my notes t") << "Cancel keeps the caller's text";
}

// What the caller's procedure of a 3-D dialog sees.
struct Seen {
    std::vector<UINT> messages;
    LPARAM init = 0;
    HFONT edit_font_at_init = 0;
    std::vector<HWND> dialogs;
};
// A dialog procedure gets no context of its own, so the record is reached through this pointer. It
// has to be set before a dialog with caller_proc opens and has to stay valid until that dialog is
// gone.
Seen* g_seen = nullptr;

BOOL WINAPI caller_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    g_seen->messages.push_back(msg);
    if (msg == WM_INITDIALOG) {
        g_seen->init = lParam;
        // The font is read inside WM_INITDIALOG because a later look could not tell whether it was
        // set before or after the caller's turn.
        g_seen->edit_font_at_init = static_cast<HFONT>(SendDlgItemMessage(dialog, kPromptEdit, WM_GETFONT, 0, 0));
        g_seen->dialogs.push_back(dialog);
        return TRUE;
    }
    if (msg == WM_COMMAND && wParam == IDOK) {
        // 7 differs from IDOK, so the result shows that the caller's own EndDialog closed the
        // dialog.
        EndDialog(dialog, 7);
        return TRUE;
    }
    return FALSE;
}

TEST_F(SupportDialogs, ThreeDimensionalDialogIsSubclassedByCtl3dAndKeepsACallerValue) {
    Seen seen;
    g_seen = &seen;
    auto dialog_box = fn<decltype(&DIALOGBOXPARAM3D)>("DIALOGBOXPARAM3D");
    auto get_param = fn<decltype(&DIALOGGETPARAM3D)>("DIALOGGETPARAM3D");
    auto set_param = fn<decltype(&DIALOGSETPARAM3D)>("DIALOGSETPARAM3D");
    // Registration comes first, since it is what loads CTL3D.DLL; the module handle fetched next
    // is needed to look up its export.
    app_->run([&] { EXPECT_TRUE(fn<decltype(&CTL3DREGISTER)>("CTL3DREGISTER")(app_->instance())); });
    HINSTANCE ctl3d = GetModuleHandle("CTL3D");
    ASSERT_TRUE(ctl3d) << "registering loads the library";

    int result = 0;
    app_->post([&] { result = dialog_box(library_, kTemplate, app_->window(), caller_proc, 0x55); });
    HWND dialog = dialog_shown();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(seen.init, 0x55);
    EXPECT_EQ(seen.edit_font_at_init, static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)))
        << "every child has the dialog font before the caller initialises";
    auto subclassed = reinterpret_cast<VTLCTL3DISSUBCLASSEDPROC>(GetProcAddress(ctl3d, "VtlCtl3dIsSubclassed"));
    EXPECT_TRUE(subclassed(GetDlgItem(dialog, kPromptEdit)));
    EXPECT_TRUE(subclassed(dialog));

    HDC dc = GetDC(dialog);
    // The brush returned must not be zero, and the message must not turn up in the caller's
    // record: it is answered before the caller's procedure would be asked.
    EXPECT_NE(host::send(dialog, WM_CTLCOLOR, dc, MAKELPARAM(dialog, CTLCOLOR_DLG)), 0);
    ReleaseDC(dialog, dc);
    EXPECT_EQ(std::count(seen.messages.begin(), seen.messages.end(), static_cast<UINT>(WM_CTLCOLOR)), 0)
        << "colouring is answered for the caller";

    // Each set returns the value it replaces: first 0, as nothing was stored, then 9, while 10
    // stays for the read.
    EXPECT_EQ(set_param(dialog, 9), 0);
    EXPECT_EQ(set_param(dialog, 10), 9);
    EXPECT_EQ(get_param(dialog), 10);
    click(GetDlgItem(dialog, IDOK));
    EXPECT_EQ(result, 7);
    EXPECT_EQ(seen.messages.back(), static_cast<UINT>(WM_NCDESTROY)) << "the caller sees its dialog to the end";
    // The handle is stale by now and serves only as a key, so 0 means that no value is left under
    // it.
    EXPECT_EQ(get_param(dialog), 0) << "the entry goes with the dialog";
    g_seen = nullptr;
}

// A modeless 3-D dialog that opens another from its WM_INITDIALOG; each
// procedure notes the windows its messages are for.
std::set<HWND> g_outer_windows, g_inner_windows;
int g_inits = 0;
HINSTANCE g_library = 0;
// The test fills these before the first dialog, because outer_proc calls through g_create while
// its own dialog is still being created.
CreateDialogParam3D g_create = nullptr;

BOOL WINAPI inner_proc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    g_inner_windows.insert(dialog);
    return msg == WM_INITDIALOG;
}

BOOL WINAPI outer_proc(HWND dialog, UINT msg, WPARAM, LPARAM) {
    g_outer_windows.insert(dialog);
    if (msg != WM_INITDIALOG) return FALSE;
    // The inner dialog is created before the outer creation has returned, so two creations are
    // under way at once and each must keep its own procedure. With the outer dialog as its parent,
    // the inner one goes when that is destroyed.
    if (g_create(g_library, kTemplate, dialog, inner_proc, 0)) ++g_inits;
    return TRUE;
}

TEST_F(SupportDialogs, NestedModelessDialogsEachReachTheirOwnProcedureAndFreeTheirEntries) {
    g_library = library_;
    g_create = fn<decltype(&CREATEDIALOGPARAM3D)>("CREATEDIALOGPARAM3D");
    g_inits = 0;
    // More rounds than the table has entries: each dialog's entry is freed
    // when it goes.
    for (int round = 0; round < 70; ++round) {
        // The sets must be emptied each round, or windows of earlier rounds would spoil the exact
        // comparisons.
        g_outer_windows.clear();
        g_inner_windows.clear();
        HWND dialog = 0;
        app_->run([&] { dialog = g_create(library_, kTemplate, app_->window(), outer_proc, 0); });
        ASSERT_TRUE(dialog) << round;
        // A message sent to the wrong procedure would add a second handle to one of the sets, so
        // one handle in each, and not the same one, shows that the routing held.
        ASSERT_EQ(g_outer_windows, std::set<HWND>{dialog}) << round;
        ASSERT_EQ(g_inner_windows.size(), 1u) << round;
        ASSERT_NE(*g_inner_windows.begin(), dialog);
        // A window has to be destroyed by the task that created it, so this runs in the
        // application too.
        app_->run([&] { DestroyWindow(dialog); });
    }
    EXPECT_EQ(g_inits, 70);
}

TEST_F(SupportDialogs, DefaultDialogIsCentredAndEndsOnlyByAPushButton) {
    auto dialog_box = fn<decltype(&DIALOGBOXDEFAULT)>("DIALOGBOXDEFAULT");
    int result = 0;
    app_->post([&] { result = dialog_box(library_, kTemplate, app_->window(), nullptr); });
    HWND dialog = dialog_shown();
    ASSERT_TRUE(dialog);
    RECT r;
    GetWindowRect(dialog, &r);
    // 320 and 240 are the middle of a 640 by 480 screen; one pixel is allowed because halving an
    // odd sum rounds.
    EXPECT_NEAR((r.left + r.right) / 2, 320, 1);
    EXPECT_NEAR((r.top + r.bottom) / 2, 240, 1);

    HWND check = 0;
    // The check box and the edit field both send WM_COMMAND to the dialog when used, but neither
    // is a push button, so the dialog has to stay open.
    app_->run([&] {
        check = CreateWindow("button", "Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, 5, 50, 60, 14, dialog,
                             static_cast<HMENU>(77), app_->instance(), nullptr);
    });
    click(check);
    click(GetDlgItem(dialog, kPromptEdit));
    type_text("text");
    host::post(dialog, WM_COMMAND, IDOK, 0);  // a menu command or an accelerator names no control
    host::run_until_idle();
    EXPECT_TRUE(IsWindow(dialog)) << "still open";
    press_keys("Escape");
    EXPECT_EQ(result, IDCANCEL);

    app_->post([&] { result = dialog_box(library_, kTemplate, app_->window(), nullptr); });
    ASSERT_TRUE(dialog_shown());
    click(GetDlgItem(dialog_shown(), IDOK));
    EXPECT_EQ(result, IDOK);
}

}  // namespace
}  // namespace vtl::test
