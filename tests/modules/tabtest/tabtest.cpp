// The tabbed dialog test program. Its main window opens, on request, a
// property sheet of three pages and a common part, or a wizard of four
// pages; the dialog procedure writes what it hears into the log list box
// of the main window, where a test reads it. A page refuses to be left
// while its name field holds an "x". Typing "inner" in the Extra page opens
// another property sheet from it.
#include <cstring>
#include <initializer_list>

#include "platform/win.h"
#include "support/dialogs.h"
#include "tabtest.h"
#include "tabtest_start.h"

namespace {

// Posted to a frame by its own WM_INITDIALOG during WM_ROUNDS.
constexpr UINT WM_AUTOEND = WM_USER + 50;

HINSTANCE g_instance = 0;
HWND g_log = 0;
// Flags of the innermost sheet being run. run_sheet sets them before the dialog opens, since
// sheet_proc reads them in WM_INITDIALOG, and puts the previous value back afterwards.
WPARAM g_sheet_flags = 0;
// While this is set, log writes nothing and each frame posts itself WM_AUTOEND as it opens.
// run_rounds has to clear it again, or dialogs requested later would end themselves and leave no
// log.
bool g_auto_end = false;

// The dialogs of WM_ROUNDS run quietly, but for their count at the end.
void log(const char* format, int value) {
    if (g_auto_end) return;
    char line[128];
    wsprintf(line, format, value);
    // SendMessage returns only after the list box has taken the text, so a local buffer is enough.
    SendMessage(g_log, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line));
}

// The buffer starts out empty, so a frame in which no name field is found refuses nothing. Only a
// lowercase x among the first 63 characters counts.
bool name_refused(HWND frame) {
    char name[64] = "";
    GetDlgItemText(frame, IDC_NAME, name, sizeof name);
    return std::strchr(name, 'x') != nullptr;
}

// Declared ahead because sheet_proc opens a sheet through it, while it names sheet_proc as its
// dialog procedure.
int run_sheet(HWND owner, WPARAM flags);

// Serves the sheets, the wizard and the sized dialogs alike. Notifications of the tabbed dialog
// are picked out first through TABDLG_MSGTOCMND; the second switch takes plain window messages.
// FALSE at the end leaves a message to the default handling.
BOOL CALLBACK sheet_proc(HWND frame, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (TABDLG_MSGTOCMND(msg)) {
        case TABDLG_CMD_VALIDATE: {
            bool refused = name_refused(frame);
            log(refused ? "validate %d refused" : "validate %d", static_cast<int>(wParam));
            // TRUE means refusal here: the page stays in front.
            return refused;
        }
        case TABDLG_CMD_SELCHANGE:
            log("selchange %d", TABDLG_GETCURTAB(frame));
            return TRUE;
        case TABDLG_CMD_SHOWHELP:
            log("help %d", static_cast<int>(wParam));
            return TRUE;
    }
    switch (msg) {
        case WM_INITDIALOG:
            log("initdialog %d", static_cast<int>(lParam));
            if (g_sheet_flags & SHEET_MIDDLEDISABLED) TABDLG_ENABLETAB(frame, IDD_MEMO, FALSE);
            if (g_sheet_flags & SHEET_STARTONEXTRA) TABDLG_SETCURTAB(frame, IDD_EXTRA);
            // Posted rather than done here, so that WM_INITDIALOG has returned before the dialog
            // is moved to another page and ended.
            if (g_auto_end) PostMessage(frame, WM_AUTOEND, 0, 0);
            return TRUE;
        case WM_AUTOEND: {
            // Another page (the wizard's Next, a tab of the sheet), then OK.
            HWND next = GetDlgItem(frame, IDC_TABDLG_NEXT);
            // A visible Next button tells the wizard from the sheet, so one handler serves both
            // kinds of round.
            if (IsWindowVisible(next))
                PostMessage(frame, WM_COMMAND, IDC_TABDLG_NEXT, MAKELONG(next, BN_CLICKED));
            else
                TABDLG_SETCURTAB(frame, IDD_MEMO);
            // In the wizard this is queued behind the Next click, so the page change is handled
            // before OK. lParam is packed as for a real click, the button's handle in the low word
            // and the code in the high word.
            PostMessage(frame, WM_COMMAND, IDOK, MAKELONG(GetDlgItem(frame, IDOK), BN_CLICKED));
            return TRUE;
        }
        case WM_COMMAND:
            if (wParam == IDOK) {
                // Logs "ok" when the low word of lParam is the OK button itself and "ok from" for
                // another sender. The number is the modified flag, read before the dialog is
                // ended.
                log(static_cast<HWND>(LOWORD(lParam)) == GetDlgItem(frame, IDOK) ? "ok %d" : "ok from %d",
                    TABDLG_GETMODIFIEDFLAG(frame));
                TABDLG_ENDDIALOG(frame, 1);
                return TRUE;
            }
            if (wParam == IDCANCEL) {
                log("cancel %d", 0);
                TABDLG_ENDDIALOG(frame, 2);
                return TRUE;
            }
            if (wParam == IDC_EXTRA && HIWORD(lParam) == EN_CHANGE) {
                char text[16] = "";
                GetDlgItemText(frame, IDC_EXTRA, text, sizeof text);
                // Only the exact text opens the inner sheet, and this handler does not return
                // until that sheet closes. "inner result" is therefore logged before the result of
                // the outer sheet.
                if (!std::strcmp(text, "inner")) log("inner result %d", run_sheet(frame, 0));
            }
            break;
    }
    return FALSE;
}

// May run nested, from sheet_proc of an open sheet. If the outer sheet has flags 4 and "inner" is
// typed, the flags become 0 for the inner sheet and 4 again after it.
int run_sheet(HWND owner, WPARAM flags) {
    WPARAM outer_flags = g_sheet_flags;
    g_sheet_flags = flags;
    LPTABDLG d = TABDLG_CREATE("Sheet", sheet_proc, 0, 42);
    // The Common page carries TABDLG_COMMONPART in either case; with SHEET_ALLCOMMON the other
    // three get it too, which leaves no ordinary page.
    WORD common = (flags & SHEET_ALLCOMMON) ? TABDLG_COMMONPART : 0;
    TABDLG_ADDTAB(d, g_instance, MAKEINTRESOURCE(IDD_COMMON), IDD_COMMON, TABDLG_COMMONPART, "Common");
    TABDLG_ADDTAB(d, g_instance, MAKEINTRESOURCE(IDD_GENERAL), IDD_GENERAL, common, "&General");
    TABDLG_ADDTAB(d, g_instance, MAKEINTRESOURCE(IDD_MEMO), IDD_MEMO, common, "&Memo");
    TABDLG_ADDTAB(d, g_instance, MAKEINTRESOURCE(IDD_EXTRA), IDD_EXTRA, common, "E&xtra");
    int result = TABDLG_DOMODAL(d, owner);
    TABDLG_DESTROY(d);
    g_sheet_flags = outer_flags;
    return result;
}

int run_wizard(HWND owner) {
    LPTABDLG d = TABDLG_CREATE("Wizard", sheet_proc, TABDLG_WIZARD, 7);
    for (WORD page : {IDD_STEP1, IDD_STEP2, IDD_STEP3, IDD_STEP4})
        TABDLG_ADDTAB(d, g_instance, MAKEINTRESOURCE(page), page, 0, "Step");
    int result = TABDLG_DOMODAL(d, owner);
    TABDLG_DESTROY(d);
    return result;
}

int run_sized(HWND owner, WORD flags, LPARAM pages) {
    static const char* const kTitles[] = {"&Narrow", "&Medium", "&Wide", "&Tall"};
    LPTABDLG d = TABDLG_CREATE("Sized", sheet_proc, flags, 0);
    // Bit n selects page IDD_SIZED + n. A mask of 5 is 1 + 4, so pages 120 and 122 are added,
    // "&Narrow" and "&Wide"; bits above the fourth are ignored.
    for (int n = 0; n < 4; ++n)
        if (pages & (1 << n))
            TABDLG_ADDTAB(d, g_instance, MAKEINTRESOURCE(IDD_SIZED + n), IDD_SIZED + n, 0, kTitles[n]);
    int result = TABDLG_DOMODAL(d, owner);
    TABDLG_DESTROY(d);
    return result;
}

// A sheet whose owner is a window of its own, which a test may destroy
// while the sheet is open.
int run_owned(WPARAM flags) {
    HWND owner = CreateWindow("TabOwnerClass", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 200, 120, 0, 0,
                              g_instance, nullptr);
    int result = run_sheet(owner, flags);
    // The owner may already have been destroyed while the sheet was open, hence the check.
    if (IsWindow(owner)) DestroyWindow(owner);
    return result;
}

int run_rounds(HWND owner, int rounds, bool wizard) {
    g_auto_end = true;
    int ended_with_ok = 0;
    for (int i = 0; i < rounds; ++i)
        if ((wizard ? run_wizard(owner) : run_sheet(owner, 0)) == 1) ++ended_with_ok;
    // Cleared before returning because the caller logs the count, and log would drop that line
    // while the flag is set.
    g_auto_end = false;
    return ended_with_ok;
}

// The dialog requests run their dialogs inside the message, so a sender waits until the dialog has
// ended. As the result is an argument of log, its line follows whatever the dialog itself logged.
LRESULT CALLBACK main_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE:
            g_log = CreateWindow("listbox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, 300, 200, hwnd,
                                 static_cast<HMENU>(50), g_instance, nullptr);
            return 0;
        case WM_SHEET:
            log("result %d", run_sheet(hwnd, wParam));
            return 0;
        case WM_WIZARD:
            log("result %d", run_wizard(hwnd));
            return 0;
        case WM_OWNED:
            log("owned result %d", run_owned(wParam));
            return 0;
        case WM_ROUNDS:
            log("rounds %d", run_rounds(hwnd, static_cast<int>(wParam), lParam != 0));
            return 0;
        case WM_SIZED:
            log("result %d", run_sized(hwnd, static_cast<WORD>(wParam), lParam));
            return 0;
        case WM_QUITWITH:
            // Ends the message loop without destroying the window, so the log list box is still
            // there for the last line of WinMain.
            PostQuitMessage(static_cast<int>(wParam));
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

}  // namespace

WINEXPORT int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR, int show) {
    g_instance = instance;
    // Comes before any window exists, so the dialogs are started before a request can arrive.
    // Later instances skip it.
    if (!previous) start_dialogs(instance);
    WNDCLASS wc{};
    wc.lpfnWndProc = main_proc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "TabTestClass";
    if (!RegisterClass(&wc)) return -1;
    // The owner class uses DefWindowProc directly, so destroying an owner posts no WM_QUIT and the
    // program runs on.
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "TabOwnerClass";
    if (!RegisterClass(&wc)) return -1;
    HWND hwnd = CreateWindow("TabTestClass", "Tab test", WS_OVERLAPPEDWINDOW, 0, 0, 320, 240, 0, 0, instance, nullptr);
    if (!hwnd) return -1;
    ShowWindow(hwnd, show);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    log("loop ended %d", static_cast<int>(msg.wParam));
    return static_cast<int>(msg.wParam);
}
