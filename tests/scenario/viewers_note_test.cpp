// The viewer plug-ins LOOKTEXT.DLL and LOOKARC.DLL loaded on a machine and
// called as the core calls them: the yellow note at the mouse pointer, what
// it shows, and how a key or a click closes it without reaching the window
// beneath.
#include <fstream>
#include <iterator>

#include "harness/screen_probe.h"
#include "harness/zip_writer.h"
#include "scenario/core_fixture.h"
#include "viewers/note/note_window.h"

namespace vtl::test {
namespace {

// The plug-in runs in the launcher's task, where a window with the focus records the keys and
// clicks that get past the note. Whether the note is still waiting shows in result_: it stays
// empty until the export returns, so an empty value together with a note window means the call is
// in progress.
class ViewerNotes : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        boot_core();
        // A window of the calling task that has the focus, as a file
        // dialog's list would, and tells what reaches it.
        launcher_->run([&] {
            typing_ = create_test_window("Typing", [&](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
                if (msg == WM_CHAR || msg == WM_KEYUP || msg == WM_KEYDOWN || msg == WM_LBUTTONUP ||
                    msg == WM_LBUTTONDOWN)
                    received_.add(message_name(msg));
                // No result is given, so the messages are only noted down here and take their
                // usual course.
                return {};
            }, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 20, 20, 600, 440);
            SetFocus(typing_);
        });
    }

    // Loads the plug-in and calls its export by the name the core uses,
    // in the task that has the focus; the note then waits for the user.
    void show(const char* library, const std::string& path) {
        // Clears the answer of an earlier note, which would otherwise look as if the new call had
        // already returned.
        result_.reset();
        // The job is posted because the export does not return until the user closes the note, and
        // a call that waited for the job would never get to press the key. The path is captured by
        // value because the job is still using it after show() has returned.
        launcher_->post([this, library, path] {
            HINSTANCE instance = LoadLibrary(library);
            // LoadLibrary reports failure by a value up to 32 and not by null. result_ then stays
            // empty as it does for an open note, so tests look for the note's window as well.
            if (instance <= 32) return;
            if (auto show = reinterpret_cast<BOOL(WINAPI*)(LPCSTR)>(GetProcAddress(instance, "Viewer_Show")))
                result_ = show(path.c_str());
            // The library can go only after the export has returned, since the code that runs the
            // note lies in it.
            FreeLibrary(instance);
        });
    }

    // Reads the text from the record whose address the note keeps in its window long at 0, so the
    // note must still exist. A missing record gives a string of its own, which keeps it apart from
    // a note that is empty.
    static std::string note_text(HWND note) {
        auto* record = reinterpret_cast<viewers::ViewerRecord*>(GetWindowLong(note, 0));
        return record && record->text ? record->text : "<no record>";
    }

    void copy_fixture(const std::string& name, const std::string& dos_path) {
        // Opened as binary, so that no byte of the archive is changed on the way.
        std::ifstream in(std::string(VTL_SOURCE_DIR) + "/tests/data/zip/" + name, std::ios::binary);
        write_host_file(dos_path, std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }

    HWND typing_ = 0;
    EventLog received_;
    std::optional<BOOL> result_;
};

TEST_F(ViewerNotes, TheTextNoteShowsFifteenLinesAtThePointerAndAKeyClosesIt) {
    // The blank lines at the start and the blanks and tab after each line are there to be dropped,
    // and there are more lines than the fifteen the note shows.
    std::string text = "\r\n\r\n";
    for (int i = 1; i <= 40; ++i) text += "Line " + std::to_string(i) + " of the readme.  \t\r\n";
    write_host_file("C:\\DOCS\\README.TXT", text);
    move_mouse({120, 90});
    show("C:\\VTL\\LOOKTEXT.DLL", "C:\\DOCS\\README.TXT");

    HWND note = find_top_window("VTLTextViewClass", nullptr);
    ASSERT_TRUE(note);
    EXPECT_FALSE(result_) << "the call waits while the note shows, and the machine is idle meanwhile";
    RECT r;
    GetWindowRect(note, &r);
    EXPECT_EQ(r.left, 120);
    EXPECT_EQ(r.top, 90);
    EXPECT_LE(r.right - r.left, GetSystemMetrics(SM_CXSCREEN) / 4 + 8) << "wrapped in a quarter of the screen";
    // With the capture the note also gets the clicks made outside it, which is how a click
    // elsewhere can close it.
    EXPECT_EQ(GetCapture(), note);
    std::string expected;
    // The line feed goes in front of each line but the first, so the expected text has none at its
    // end.
    for (int i = 1; i <= 15; ++i) expected += (i > 1 ? "\n" : "") + ("Line " + std::to_string(i) + " of the readme.");
    EXPECT_EQ(note_text(note), expected);
    EXPECT_EQ(screen_at(r.left + 3, r.bottom - 3), RGB(255, 255, 0)) << "yellow";
    host::save_screenshot(screenshot_path("viewers_text_note.png"));

    // Drops what arrived before the key, so that the list shows only what the key press itself
    // lets through.
    received_.clear();
    press_key('D');
    ASSERT_TRUE(result_);
    EXPECT_EQ(*result_, TRUE);
    EXPECT_FALSE(IsWindow(note));
    EXPECT_EQ(GetCapture(), HWND(0));
    EXPECT_TRUE(received_.events.empty()) << "the key, its character and its release end at the note";
    // Pressing the same key again shows that the recording works, so the empty list above means
    // that the note kept the messages.
    press_key('D');
    EXPECT_EQ(received_.events, (std::vector<std::string>{"WM_KEYDOWN", "WM_CHAR", "WM_KEYUP"}))
        << "the next key reaches the window again";
}

TEST_F(ViewerNotes, AClickClosesTheNoteOnItsReleaseWhichNeverReachesTheWindowBeneath) {
    write_host_file("C:\\DOCS\\SHORT.TXT", "Short.\n");
    move_mouse({200, 150});
    show("C:\\VTL\\LOOKTEXT.DLL", "C:\\DOCS\\SHORT.TXT");
    ASSERT_TRUE(find_top_window("VTLTextViewClass", nullptr));
    received_.clear();
    // The point lies within the window beneath, which reaches from (20, 20) to (620, 460), and
    // well below the one-line note at (200, 150). Without the capture the click would go to that
    // window.
    mouse_down({300, 300});
    // The call holds on until the button is released; if it returned now, the release would go to
    // the window beneath.
    EXPECT_FALSE(result_) << "closed, but the button is still down";
    mouse_up({300, 300});
    ASSERT_TRUE(result_);
    EXPECT_FALSE(find_top_window("VTLTextViewClass", nullptr));
    EXPECT_TRUE(received_.events.empty());

    show("C:\\VTL\\LOOKTEXT.DLL", "C:\\DOCS\\SHORT.TXT");
    click_at({300, 300}, 1);
    EXPECT_TRUE(result_) << "the right button closes it too";
}

TEST_F(ViewerNotes, ANoteAtTheScreensCornerMovesInToBeSeenWhole) {
    std::string text;
    for (int i = 1; i <= 15; ++i) text += "Line " + std::to_string(i) + " of the readme.\r\n";
    write_host_file("C:\\DOCS\\README.TXT", text);
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // From a pointer ten pixels off both edges the note would lie almost wholly outside the
    // screen, so it has to be moved, and not made smaller, to end exactly at the edges.
    move_mouse({width - 10, height - 10});
    show("C:\\VTL\\LOOKTEXT.DLL", "C:\\DOCS\\README.TXT");
    HWND note = find_top_window("VTLTextViewClass", nullptr);
    ASSERT_TRUE(note);
    RECT r;
    GetWindowRect(note, &r);
    EXPECT_EQ(r.right, width);
    EXPECT_EQ(r.bottom, height);
    EXPECT_GT(r.bottom - r.top, 100) << "still as large as its fifteen lines";
    press_key(VK_ESCAPE);
    EXPECT_TRUE(result_);
}

TEST_F(ViewerNotes, AFileThatCannotBeReadGivesAnEmptyNote) {
    write_host_file("C:\\DOCS\\LETTER.TXT", "Dear Ann,\r\n");
    struct Case {
        const char* library;
        const char* note_class;
        const char* file;
    };
    // The first two files do not exist; the third can be read but is not an archive. Each must
    // still give a note, with a record whose text is empty.
    const Case cases[] = {
        {"C:\\VTL\\LOOKTEXT.DLL", "VTLTextViewClass", "C:\\DOCS\\MISSING.TXT"},
        {"C:\\VTL\\LOOKARC.DLL", "VTLViewerClass", "C:\\DOCS\\MISSING.ZIP"},
        {"C:\\VTL\\LOOKARC.DLL", "VTLViewerClass", "C:\\DOCS\\LETTER.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        show(c.library, c.file);
        HWND note = find_top_window(c.note_class, nullptr);
        ASSERT_TRUE(note);
        EXPECT_EQ(note_text(note), "");
        // Closes the note before the next case, whose search by class could otherwise find this
        // one.
        press_key(VK_ESCAPE);
        EXPECT_TRUE(result_);
    }
}

TEST_F(ViewerNotes, TheArchiveNoteListsLowerCaseNamesOneALineAsWideAsTheLongest) {
    copy_fixture("three.zip", "C:\\DOCS\\THREE.ZIP");
    move_mouse({40, 60});
    show("C:\\VTL\\LOOKARC.DLL", "C:\\DOCS\\THREE.ZIP");
    HWND note = find_top_window("VTLViewerClass", nullptr);
    ASSERT_TRUE(note);
    // The names are joined by line feeds with none after the last, and the folders within the
    // archive are kept.
    EXPECT_EQ(note_text(note), "docs/readme.txt\ndocs/sub/notes.txt\nletter.doc");
    RECT r;
    GetWindowRect(note, &r);
    EXPECT_EQ(r.left, 40);
    EXPECT_EQ(r.top, 60);
    EXPECT_GT(r.bottom - r.top, 3 * 9) << "three lines high";
    EXPECT_GT(r.right - r.left, r.bottom - r.top) << "one name a line";
    host::save_screenshot(screenshot_path("viewers_archive_note.png"));
    press_key(VK_SPACE);
    EXPECT_TRUE(result_);
}

TEST_F(ViewerNotes, TheArchiveNoteEndsWithTheLastNameThatFitsWhole) {
    std::vector<std::string> names;
    for (int i = 0; i < 200; ++i) {
        // "dir/", four digits and "-" make 9 characters, and 90 times "x" fill them up to 99.
        // Counting from 1000 keeps the number at four digits for all 200 names.
        std::string n = "dir/" + std::to_string(1000 + i) + "-";
        names.push_back(n + std::string(99 - n.size(), 'x'));
    }
    write_host_file("C:\\DOCS\\MANY.ZIP", make_zip(names));
    show("C:\\VTL\\LOOKARC.DLL", "C:\\DOCS\\MANY.ZIP");
    HWND note = find_top_window("VTLViewerClass", nullptr);
    ASSERT_TRUE(note);
    // A 161st name would need 100 bytes more, its line feed included, so the list has to stop
    // although 40 names are left.
    std::string text = note_text(note);
    // 160 names of 99 characters and their line feeds fill 15,999 bytes.
    EXPECT_EQ(text.size(), 160u * 99u + 159u);
    // The last 99 characters are a complete name, so the text was ended between names and not cut
    // within one.
    EXPECT_EQ(text.substr(text.size() - 99), names[159]);
    press_key(VK_SPACE);
    EXPECT_TRUE(result_);
}

}  // namespace
}  // namespace vtl::test
