// An edit's text as a local memory handle: EM_GETHANDLE hands out a block
// holding the text (and following what is typed), EM_SETHANDLE makes another
// block's text the edit's.
#include "scenario/dialogs_fixture.h"

namespace vtl::test {
namespace {

using EditHandles = DialogTest;

// The test body sends these two messages to the parent window, so the blocks are fetched, filled
// and handed over inside its window procedure.
constexpr UINT kRead = WM_USER + 1;
constexpr UINT kReplace = WM_USER + 2;

std::string block_text(HLOCAL mem) {
    const char* p = static_cast<const char*>(LocalLock(mem));
    // The text is copied out while the block is locked, as the pointer is good only until the
    // unlock; a failed lock gives an empty string.
    std::string s = p ? p : "";
    LocalUnlock(mem);
    return s;
}

TEST_F(EditHandles, TheTextTravelsAsALocalBlockBothWays) {
    boot();
    HWND w = 0, edit = 0;
    HLOCAL got = 0, given = 0;
    std::string read;
    host::start_task("C:\\NOTES.EXE", [&](HINSTANCE, HINSTANCE) {
        w = create_test_window("Notes", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg == kRead) {
                got = static_cast<HLOCAL>(SendMessage(edit, EM_GETHANDLE, 0, 0));
                read = got ? block_text(got) : "";
                return 0;
            }
            if (msg == kReplace) {
                const char text[] = "Other text\r\nsecond line";
                // The size counts the closing zero: 23 characters make a block of 24 bytes. LHND
                // memory is movable, so it has to be locked before the copy.
                given = LocalAlloc(LHND, sizeof text);
                std::memcpy(LocalLock(given), text, sizeof text);
                LocalUnlock(given);
                SendMessage(edit, EM_SETHANDLE, given, 0);
                return 0;
            }
            return {};
        }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 20, 20, 300, 200);
        edit = CreateWindow("edit", "First line\r\nand more", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE, 5, 5, 250,
                            120, w, static_cast<HMENU>(9), 0, nullptr);
        // Typed keys go to the window with the focus, so the typing below depends on this.
        SetFocus(edit);
        return run_message_loop();
    });
    host::run_until_idle();

    host::send(w, kRead, 0, 0);
    ASSERT_NE(got, 0);
    EXPECT_EQ(read, "First line\r\nand more");
    HLOCAL first = got;
    // The caret moves behind the last character first, so that the typed mark is appended.
    press_keys("Ctrl+End");
    type_text("!");
    host::send(w, kRead, 0, 0);
    EXPECT_EQ(got, first) << "the edit keeps its block";
    EXPECT_EQ(read, "First line\r\nand more!") << "and the block follows the typing";

    host::send(w, kReplace, 0, 0);
    EXPECT_EQ(window_text(edit), "Other text\r\nsecond line");
    EXPECT_EQ(SendMessage(edit, EM_GETLINECOUNT, 0, 0), 2);
    // The typed "!" had changed the old text, so the flag must have been cleared by the new block.
    EXPECT_FALSE(SendMessage(edit, EM_GETMODIFY, 0, 0)) << "a new text starts unmodified";
    host::send(w, kRead, 0, 0);
    EXPECT_EQ(got, given) << "the block given is the edit's now";
    // No key moves the caret before this, so the X in front shows that the new text starts with
    // the caret at position 0.
    type_text("X");
    host::send(w, kRead, 0, 0);
    EXPECT_EQ(read, "XOther text\r\nsecond line");
}

}  // namespace
}  // namespace vtl::test
