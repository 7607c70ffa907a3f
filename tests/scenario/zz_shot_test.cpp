/*
 * Walks a dialog, a message box and a window menu through one session and saves a screenshot of
 * each. It has no expectations of its own, so the pictures are there to be looked at. Each stage
 * starts a task and runs until idle so that its window exists, then updates the screen before
 * saving. The dialog stays open through the later stages, while the box is answered before the
 * menu appears.
 */
#include "scenario/dialogs_fixture.h"
#include "user/menu_internal.h"
namespace vtl::test {
namespace {
using Shot = DialogTest;
TEST_F(Shot, Take) {
    boot();
    // The ids link this template to the procedure below. WS_GROUP on button 20 opens the radio
    // group, and on button 30 it closes it.
    DialogBuilder d("Settings", 200, 130);
    d.label("&Name:", 40, 5, 7)
        .edit(10, WS_TABSTOP | ES_AUTOHSCROLL, 60, 5)
        .button("One", 20, BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 5, 25, 50, 10)
        .button("Two", 21, BS_AUTORADIOBUTTON, 5, 37, 50, 10)
        .button("&Read only", 30, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 5, 65, 70, 10)
        .list(50, WS_TABSTOP, 100, 25, 90, 40)
        .combo(60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 5, 80, 80, 50)
        .button("OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 100, 100)
        .button("Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 145, 100);
    int result = 0;
    start_dialog_task(d, [](HWND h, UINT msg, WPARAM, LPARAM) -> std::optional<BOOL> {
        if (msg == WM_INITDIALOG) {
            for (const char* s : {"alpha", "beta", "gamma"}) SendDlgItemMessage(h, 50, LB_ADDSTRING, 0, (LPARAM)s);
            for (const char* s : {"Red", "Green"}) SendDlgItemMessage(h, 60, CB_ADDSTRING, 0, (LPARAM)s);
            // Indexes count from 0, so this picks "beta"; the strings have to be in the list
            // first.
            SendDlgItemMessage(h, 50, LB_SETCURSEL, 1, 0);
            SendDlgItemMessage(h, 60, CB_SETCURSEL, 0, 0);
            CheckRadioButton(h, 20, 21, 20);
            // TRUE lets the dialog manager give the focus to the first tab stop, the edit, which
            // is where the typed text goes.
            return TRUE;
        }
        return {};
    }, &result);
    host::run_until_idle();
    type_text("Hello");
    host::update_screen();
    host::save_screenshot("/tmp/shot_dialog.png");
    host::start_task("C:\\ASK.EXE", [](HINSTANCE, HINSTANCE) { return MessageBox(0, "Replace the existing file?", "Vantrel", MB_YESNOCANCEL | MB_ICONQUESTION); });
    host::run_until_idle();
    host::update_screen();
    host::save_screenshot("/tmp/shot_box.png");
    answer_message_box("Cancel");
    HWND w = 0;
    host::start_task("C:\\M.EXE", [&](HINSTANCE, HINSTANCE) {
        w = create_test_window("App", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, 300, 200);
        HMENU bar = CreateMenu(), file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, 1, "&Open...\tCtrl+O");
        AppendMenu(file, MF_SEPARATOR, 0, nullptr);
        AppendMenu(file, MF_STRING | MF_CHECKED, 2, "&Checked");
        AppendMenu(file, MF_STRING | MF_GRAYED, 3, "&Grayed");
        AppendMenu(bar, MF_POPUP, file, "&File");
        AppendMenu(bar, MF_STRING, 4, "&Help");
        SetMenu(w, bar);
        return run_message_loop();
    });
    host::run_until_idle();
    // Item 0 is the File entry, and the click goes to the middle of its rectangle.
    RECT r; platform::menu_bar_item_screen_rect(w, 0, r);
    click_at(POINT{(r.left+r.right)/2, (r.top+r.bottom)/2});
    press_key(VK_DOWN);
    host::update_screen();
    host::save_screenshot("/tmp/shot_menu.png");
    // The first Escape closes the popup and the second leaves the menu bar.
    press_key(VK_ESCAPE); press_key(VK_ESCAPE);
}
}
}
