// The window of an attached dialog: the room made for the docked toolbar
// and the properties bar, the popup-menu requests, the messages kept from
// the common dialog, and a dialog left alone.
#include "core/vtllib.h"
#include "harness/screen_probe.h"
#include "scenario/core_dialog_fixture.h"

namespace vtl::test {
namespace {

using CoreDialogWindow = CoreDialogTest;

POINT client_top_left(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    POINT at{r.left, r.top};
    ScreenToClient(GetParent(child), &at);
    return at;
}

int height_of(HWND w) {
    RECT r;
    GetWindowRect(w, &r);
    return r.bottom - r.top;
}

TEST_F(CoreDialogWindow, TheDockedToolbarAndThePropertiesBarGetTheirRoomAndTheToolbarGivesItBack) {
    start(configured_editor({{"PROF.EDITOR.Plain.Main", RecordBuilder().flag(8005, 1).bytes()}}));
    DialogRun plain, enhanced;
    prepare(plain, OFN_HIDEREADONLY, "Plain");
    HWND dialog = open(plain);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(context_of(dialog), 0) << "key 8005 leaves the dialog alone";
    EXPECT_NE(GetWindowLong(dialog, GWL_WNDPROC), reinterpret_cast<LPARAM>(core<WNDPROC>("FNWNDPROC")));
    const int plainOk = client_top_left(GetDlgItem(dialog, IDOK)).y, plainHeight = height_of(dialog);
    EXPECT_EQ(plain.ofn.lpfnHook, nullptr);
    EXPECT_FALSE(plain.ofn.Flags & OFN_ENABLEHOOK);
    cancel(dialog);
    expect_own_structure(plain);

    prepare(enhanced);
    dialog = open(enhanced);
    ASSERT_TRUE(dialog);
    DLGCONTEXT* c = dialog_context(context_of(dialog));
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->setUp);
    const int room = c->toolbarRoom;
    EXPECT_EQ(room, 28) << "a row of buttons and its edges";
    EXPECT_EQ(client_top_left(GetDlgItem(dialog, IDOK)).y, plainOk + room);
    EXPECT_EQ(height_of(dialog), plainHeight + room + 18 - 4) << "the toolbar's room and the properties bar's";
    HWND toolbar = c->toolbarWindow;
    ASSERT_TRUE(toolbar);
    EXPECT_TRUE(IsWindowVisible(toolbar));
    EXPECT_EQ(GetParent(toolbar), dialog);
    POINT at = client_top_left(toolbar);
    EXPECT_EQ(at.x, -1);
    EXPECT_EQ(at.y, -1);
    EXPECT_EQ(height_of(toolbar), room);
    RECT client;
    GetClientRect(dialog, &client);
    ASSERT_TRUE(c->propertiesBar);
    EXPECT_TRUE(IsWindowVisible(c->propertiesBar));
    EXPECT_EQ(client_top_left(c->propertiesBar).y, client.bottom - 18 + 1);
    HMENU menu = GetSystemMenu(dialog, FALSE);
    char item[32] = "";
    GetMenuString(menu, 256, item, sizeof item, MF_BYCOMMAND);
    EXPECT_STREQ(item, "&Popup menu...");
    host::save_screenshot(screenshot_path("core_attached_dialog.png"));
    HBITMAP strip = LoadBitmap(GetModuleHandle("VTLLIB"), "TOOLBAR");
    BITMAP size{};
    ASSERT_TRUE(strip);
    GetObject(strip, sizeof size, &size);
    EXPECT_EQ(size.bmWidth, 16 * 16) << "the toolbar's 16 pictures";
    EXPECT_EQ(size.bmHeight, 16);
    DeleteObject(strip);

    change_profile(c, [](PROFILEBLOCK& p) { p.showToolbar = 0; });
    ASSERT_EQ(dialog_context(context_of(dialog)), c);
    EXPECT_EQ(c->toolbarRoom, 0);
    EXPECT_EQ(client_top_left(GetDlgItem(dialog, IDOK)).y, plainOk) << "the room is given back";
    EXPECT_FALSE(c->toolbarWindow && IsWindowVisible(c->toolbarWindow));
    change_profile(c, [](PROFILEBLOCK& p) { p.showToolbar = 1; });
    EXPECT_EQ(c->toolbarRoom, room);
    EXPECT_EQ(client_top_left(GetDlgItem(dialog, IDOK)).y, plainOk + room) << "and made again";
    EXPECT_TRUE(IsWindowVisible(c->toolbarWindow));
    cancel(dialog);
    expect_own_structure(enhanced);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreDialogWindow, AFloatingToolbarFollowsTheDialog) {
    start(configured_editor({{"PROF.EDITOR.Open.Main", RecordBuilder()
                                                            .flag(151, 1)
                                                            .number(114, 10)
                                                            .number(115, static_cast<unsigned>(-40) & 0xFFFF)
                                                            .number(118, 200)
                                                            .number(119, 36)
                                                            .bytes()}}));
    DialogRun run;
    prepare(run);
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    DLGCONTEXT* c = dialog_context(context_of(dialog));
    ASSERT_TRUE(c && c->toolbarWindow);
    EXPECT_EQ(c->toolbarRoom, 0) << "no room for a floating toolbar";
    EXPECT_FALSE(GetWindowLong(c->toolbarWindow, GWL_STYLE) & WS_CHILD);
    auto toolbar_offset = [&] {
        RECT d, t;
        GetWindowRect(dialog, &d);
        GetWindowRect(c->toolbarWindow, &t);
        return std::pair{t.left - d.left, t.top - d.top};
    };
    EXPECT_EQ(toolbar_offset(), (std::pair{10, -40}));
    app_->run([&] { SetWindowPos(dialog, 0, 150, 170, 0, 0, SWP_NOSIZE | SWP_NOZORDER); });
    EXPECT_EQ(toolbar_offset(), (std::pair{10, -40})) << "the toolbar came along";
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

// The application's own hook tells which messages reach the common dialog.
std::vector<UINT>* g_seen = nullptr;
UINT CALLBACK recording_hook(HWND, UINT message, WPARAM, LPARAM) {
    if (g_seen) g_seen->push_back(message);
    return 0;
}

TEST_F(CoreDialogWindow, RightClickAndThePopupMenuItemAskTheToolbarAndTwoMessagesAreKeptFromTheDialog) {
    start();
    std::vector<UINT> seen;
    g_seen = &seen;
    DialogRun run;
    prepare(run, OFN_HIDEREADONLY | OFN_ENABLEHOOK);
    run.ofn.lpfnHook = recording_hook;
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    DLGCONTEXT* c = dialog_context(context_of(dialog));
    ASSERT_TRUE(c && c->toolbarWindow);
    auto posted_request = [&](UINT message, WPARAM wParam) {
        WPARAM request = 0;
        app_->run([&] {
            SendMessage(dialog, message, wParam, 0);
            MSG m;
            if (PeekMessage(&m, c->toolbarWindow, WM_USER, WM_USER, PM_REMOVE)) request = m.wParam;
        });
        return request;
    };
    EXPECT_EQ(posted_request(WM_RBUTTONDOWN, 0), 513u);
    EXPECT_EQ(posted_request(WM_SYSCOMMAND, 256), 1u);
    LRESULT first = 0, second = 0;
    seen.clear();
    app_->run([&] {
        first = SendMessage(dialog, 0x11EF, 0, 0);
        second = SendMessage(dialog, 0x11F0, 0, 0);
    });
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 0x11EFu) + std::count(seen.begin(), seen.end(), 0x11F0u), 0);
    cancel(dialog);
    EXPECT_TRUE(run.result.has_value());
    EXPECT_EQ(run.ofn.lpfnHook, &recording_hook) << "the application's hook is back";
    g_seen = nullptr;

    // With "Ignore right mouse button" the click asks nothing.
    EXPECT_EQ(uninit(), 1);
    reboot();
    write_records({{"System Config", RecordBuilder().flag(4029, 1).bytes()}});
    ASSERT_EQ(init(), 1);
    app_ = std::make_unique<TaskAgent>("C:\\APPS\\EDITOR.EXE");
    DialogRun quiet;
    prepare(quiet);
    dialog = open(quiet);
    ASSERT_TRUE(dialog);
    c = dialog_context(context_of(dialog));
    ASSERT_TRUE(c);
    EXPECT_EQ(posted_request(WM_RBUTTONDOWN, 0), 0u);
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

UINT CALLBACK disabling_hook(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG) EnableWindow(GetDlgItem(dialog, 1152), FALSE);
    return 0;
}

TEST_F(CoreDialogWindow, ADisabledFileNameFieldStillGetsTheToolbar) {
    start(configured_editor({{"PROF.EDITOR.Open.Main", RecordBuilder().text(132, "*.TXT").bytes()}}));
    DialogRun run;
    prepare(run, OFN_HIDEREADONLY | OFN_ENABLEHOOK);
    run.ofn.lpfnHook = disabling_hook;
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    DLGCONTEXT* c = dialog_context(context_of(dialog));
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->toolbarWindow && IsWindowVisible(c->toolbarWindow));
    EXPECT_EQ(c->toolbarRoom, 28);
    EXPECT_EQ(c->fields[DLGFIELD_NAME].window, 0) << "the disabled field is dropped";
    EXPECT_STREQ(c->profile.lastPattern, "");
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
