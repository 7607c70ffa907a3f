// The clipboard, shared by every task: data set by one task is read by
// another, the owner hears when it is emptied, text is offered in both
// character sets, a clipboard held open makes others fail, and edits cut,
// copy and paste through it.
#include <cstring>

#include "scenario/dialogs_fixture.h"

namespace vtl::test {
namespace {

using Clipboard = DialogTest;

// Makes the kind of block the clipboard takes: movable, shareable memory with the text and its
// terminating zero. Once SetClipboardData accepts the handle, the block belongs to the clipboard
// and the caller must not free it.
HGLOBAL text_memory(const char* text) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(std::strlen(text) + 1));
    std::strcpy(static_cast<char*>(GlobalLock(h)), text);
    GlobalUnlock(h);
    return h;
}

// Returns "<busy>" when the clipboard cannot be opened, which keeps that case apart from "", the
// result when there is no text to lock. The text is copied before unlocking, as the block remains
// the clipboard's.
std::string clipboard_text(UINT format = CF_TEXT) {
    std::string out;
    if (!OpenClipboard(0)) return "<busy>";
    HANDLE h = GetClipboardData(format);
    if (const char* p = static_cast<const char*>(GlobalLock(h))) {
        out = p;
        GlobalUnlock(h);
    }
    CloseClipboard();
    return out;
}

TEST_F(Clipboard, OneTasksTextIsAnotherTasksAndTheOwnerHearsWhenItGoes) {
    boot();
    EventLog log;
    HWND writer = 0;
    host::start_task("C:\\WRITER.EXE", [&](HINSTANCE, HINSTANCE) {
        writer = create_test_window("Writer", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == WM_DESTROYCLIPBOARD) log.add("WM_DESTROYCLIPBOARD");
            return {};
        });
        // EmptyClipboard gives ownership to the window named on opening, so writer is passed and
        // not 0. WM_DESTROYCLIPBOARD goes to that owner.
        if (!OpenClipboard(writer)) return 1;
        EmptyClipboard();
        SetClipboardData(CF_TEXT, text_memory("C:\\DOCS\\Caf\xE9.TXT"));
        CloseClipboard();
        // The loop keeps the window alive to hear the test empty the clipboard.
        return run_message_loop();
    });
    host::run_until_idle();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_OEMTEXT)) << "text is offered in the OEM set too";
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_EQ(GetClipboardOwner(), writer);
    EXPECT_EQ(clipboard_text(), "C:\\DOCS\\Caf\xE9.TXT");
    // Only CF_TEXT was set, so the accented letter is converted on request, from 0xE9 to 0x82.
    EXPECT_EQ(clipboard_text(CF_OEMTEXT), "C:\\DOCS\\Caf\x82.TXT");
    ASSERT_TRUE(OpenClipboard(0));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_TRUE(CloseClipboard());
    // There is one event, not two: the writer did not yet own the clipboard when it emptied it
    // itself.
    EXPECT_EQ(log.events, (std::vector<std::string>{"WM_DESTROYCLIPBOARD"}));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(CountClipboardFormats(), 0);
}

TEST_F(Clipboard, AClipboardHeldOpenMakesOthersFailToOpenOrEmptyIt) {
    boot();
    bool opened = false;
    host::start_task("C:\\HOLDER.EXE", [&](HINSTANCE, HINSTANCE) {
        // The task opens the clipboard and stays in its loop without closing it, so the test's
        // calls meet a clipboard that another task holds.
        opened = OpenClipboard(0);
        return run_message_loop();
    });
    host::run_until_idle();
    ASSERT_TRUE(opened);
    EXPECT_FALSE(OpenClipboard(0));
    EXPECT_FALSE(EmptyClipboard()) << "emptying needs the clipboard open";
    EXPECT_EQ(SetClipboardData(CF_TEXT, text_memory("x")), 0);
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(clipboard_text(), "<busy>");
}

TEST_F(Clipboard, EditsCutCopyAndPasteThroughIt) {
    boot();
    DialogBuilder d("Edit", 200, 80);
    d.edit(10, WS_TABSTOP | ES_AUTOHSCROLL, 5, 5, 150).edit(11, WS_TABSTOP | ES_AUTOHSCROLL, 5, 25, 150);
    int result = 0;
    start_dialog_task(d, [](HWND, UINT, WPARAM, LPARAM) -> std::optional<BOOL> { return {}; }, &result);
    host::run_until_idle();
    HWND dialog = active_dialog();
    ASSERT_TRUE(dialog);
    HWND a = GetDlgItem(dialog, 10), b = GetDlgItem(dialog, 11);
    type_text("hello world");
    // The caret is at the end, so this selects back over "world" and leaves the space in place.
    press_keys("Shift+Ctrl+Left");
    press_keys("Ctrl+X");
    EXPECT_EQ(window_text(a), "hello ");
    EXPECT_EQ(clipboard_text(), "world");
    press_key(VK_TAB);
    press_keys("Ctrl+V");
    press_keys("Shift+Insert");
    EXPECT_EQ(window_text(b), "worldworld");
    press_keys("Shift+Home");
    press_keys("Ctrl+Insert");
    EXPECT_EQ(clipboard_text(), "worldworld");
    // The low word of lParam is the start and the high word the end, so 0 to 0xFFFF selects the
    // whole text. WM_CLEAR then deletes it without copying it.
    SendMessage(a, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    SendMessage(a, WM_CLEAR, 0, 0);
    EXPECT_EQ(window_text(a), "");
}

}  // namespace
}  // namespace vtl::test
