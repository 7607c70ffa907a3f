// Viewing the file selected in an application's File Open: the note shows
// over the dialog at the pointer, and the key or click that closes it
// leaves the dialog as it was.
#include <fstream>
#include <iterator>

#include "core/menu_bookkeeping.h"
#include "harness/screen_probe.h"
#include "scenario/core_dialog_fixture.h"
#include "viewers/note/note_window.h"

namespace vtl::test {
namespace {

// Opens a File Open dialog on three text files before each test and cancels it afterwards if it is
// still there. A test starts a view from the dialog's task, finds the note by its window class,
// closes it with a key or click, and then checks that the dialog's list and selection are
// unchanged.
class CoreViewFileInDialog : public CoreDialogTest {
protected:
    void SetUp() override {
        CoreDialogTest::SetUp();
        // Gives text files and archives a plug-in each. It has to be in place before start(),
        // because the table is read at start-up.
        write_host_file("C:\\VTLDATA\\looktext.des", "C:\\VTL\\LOOKTEXT.DLL *.txt\r\nC:\\VTL\\LOOKARC.DLL *.zip\r\n");
        // The blank lines in front and the blanks after each item must not show in the note, and
        // 40 items are more than the 15 it shows.
        std::string text = "\r\n   \r\n";
        for (int i = 1; i <= 40; ++i) text += "Agenda item " + std::to_string(i) + ".   \r\n";
        write_host_file("C:\\DOCS\\AGENDA.TXT", text);
        write_host_file("C:\\DOCS\\LETTER.TXT", "Dear Ann,\r\n");
        write_host_file("C:\\DOCS\\MINUTES.TXT", "Present: all.\r\n");
        start();
        prepare(run_);
        run_.ofn.lpstrInitialDir = "C:\\DOCS";
        ASSERT_TRUE(open(run_));
        files_ = GetDlgItem(run_.dialog, 1120);
    }
    void TearDown() override {
        // A test may fail with the dialog still open, so it is cancelled before the base class
        // takes the machine down.
        if (run_.dialog && IsWindow(run_.dialog)) cancel(run_.dialog);
        CoreDialogTest::TearDown();
    }

    // The dialog's task views the file, as the popup menu's View does.
    void view(const std::string& name) {
        // The call is posted, not run directly, because it returns only once the note is closed.
        // Until then viewed_ stays false. The lambda keeps its own copy of the name, which stays
        // valid while the call waits.
        viewed_ = false;
        app_->post([this, name] {
            core<BOOL(WINAPI*)(LPCSTR)>("VTL_VIEWFILE")(name.c_str());
            viewed_ = true;
        });
    }

    static std::string note_text(HWND note) {
        // The note keeps a pointer to its record in its window data. A missing record or text
        // yields a marker, so a comparison fails with a readable value instead of a crash.
        auto* record = reinterpret_cast<viewers::ViewerRecord*>(GetWindowLong(note, 0));
        return record && record->text ? record->text : "<no record>";
    }

    DialogRun run_;
    HWND files_ = 0;
    // Tells only about views started with view(). The tests that use the menu or an Alt click
    // check the note window instead.
    bool viewed_ = false;
};

TEST_F(CoreViewFileInDialog, TheSelectedTextShowsOverTheDialogAndTheClosingKeyLeavesItAsItWas) {
    std::vector<std::string> items = list_items(files_);
    // Fixes the order that the plain indexes in these tests rely on: 0 is agenda.txt, 1 letter.txt
    // and 2 minutes.txt.
    ASSERT_EQ(items, (std::vector<std::string>{"agenda.txt", "letter.txt", "minutes.txt"}));
    click_list_item(files_, 0);
    ASSERT_EQ(list_selection(files_), 0);
    POINT pointer = centre_of(files_);
    move_mouse(pointer);
    view("C:\\DOCS\\AGENDA.TXT");

    HWND note = find_top_window("VTLTextViewClass", nullptr);
    ASSERT_TRUE(note);
    RECT r;
    GetWindowRect(note, &r);
    EXPECT_EQ(r.left, pointer.x);
    EXPECT_EQ(r.top, pointer.y);
    std::string expected;
    for (int i = 1; i <= 15; ++i) expected += (i > 1 ? "\n" : "") + ("Agenda item " + std::to_string(i) + ".");
    EXPECT_EQ(note_text(note), expected);
    host::save_screenshot(screenshot_path("view_file_over_open_dialog.png"));

    // "L" would select letter.txt, were it to reach the list.
    press_key('L');
    EXPECT_TRUE(viewed_);
    EXPECT_FALSE(IsWindow(note));
    EXPECT_EQ(list_selection(files_), 0);
    EXPECT_EQ(list_items(files_), items);
    EXPECT_EQ(GetActiveWindow(), run_.dialog) << "the dialog is active again";

    view("C:\\DOCS\\AGENDA.TXT");
    ASSERT_TRUE(find_top_window("VTLTextViewClass", nullptr));
    click_at(centre_of(files_));
    EXPECT_TRUE(viewed_) << "a click closes the note as well";
    EXPECT_EQ(list_selection(files_), 0) << "and does not reach the list";
    EXPECT_TRUE(IsWindow(run_.dialog));
}

TEST_F(CoreViewFileInDialog, ViewFromThePopupMenuNamesTheSelectedFileAndShowsIt) {
    click_list_item(files_, 1);
    host::advance_clock(20);  // the selection reaches the dialog's record
    host::run_until_idle();
    // A right click on a blank part of the dialog.
    RECT r;
    GetClientRect(run_.dialog, &r);
    POINT blank{3, 3};
    // Goes down the left edge in steps of 4 until no control lies under the point, in which case
    // ChildWindowFromPoint returns the dialog itself. Should none qualify, the start point 3,3 is
    // used.
    for (int y = 3; y < r.bottom; y += 4) {
        POINT p{3, y};
        if (ChildWindowFromPoint(run_.dialog, p) == run_.dialog) {
            blank = p;
            break;
        }
    }
    // The search used client coordinates, but the click needs screen coordinates.
    ClientToScreen(run_.dialog, &blank);
    click_at(blank, 1);
    std::string shown;
    // An owner-drawn item carries its text in the record behind its data, another item in its own
    // text. If no item has the id, shown stays empty and the comparison fails.
    for (const MenuItemInfo& i : open_popup_items())
        if (i.id == 4057)
            shown = i.owner_draw && i.data ? reinterpret_cast<const core::MenuItemRecord*>(i.data)->text : i.text;
    EXPECT_EQ(shown, "View letter.txt");
    ASSERT_TRUE(choose_popup_id(4057));
    HWND note = find_top_window("VTLTextViewClass", nullptr);
    ASSERT_TRUE(note);
    EXPECT_EQ(note_text(note), "Dear Ann,");
    press_key(VK_ESCAPE);
    EXPECT_FALSE(IsWindow(note));
    EXPECT_EQ(list_selection(files_), 1);
    EXPECT_TRUE(IsWindow(run_.dialog)) << "the closing key does not reach the dialog";
}

TEST_F(CoreViewFileInDialog, AnAltClickOnTheFileListViewsTheFileUntilTheNextKey) {
    {
        // Alt is held only for this block, so the later 'A' arrives as a plain key.
        KeysHeld alt({VK_MENU});
        click_list_item(files_, 2);
    }
    EXPECT_EQ(list_selection(files_), 2) << "the list took the click first";
    HWND note = find_top_window("VTLTextViewClass", nullptr);
    ASSERT_TRUE(note) << "the click's own release does not close the note";
    EXPECT_EQ(note_text(note), "Present: all.");
    host::save_screenshot(screenshot_path("view_file_by_alt_click.png"));
    // In the list, "A" would move the selection from minutes.txt to agenda.txt, from 2 to 0.
    press_key('A');
    EXPECT_FALSE(IsWindow(note));
    EXPECT_EQ(list_selection(files_), 2) << "the key that closed the note does not search the list";
    EXPECT_EQ(GetActiveWindow(), run_.dialog);
}

TEST_F(CoreViewFileInDialog, AnArchiveShowsItsNamesInArchiveOrder) {
    std::ifstream zip(std::string(VTL_SOURCE_DIR) + "/tests/data/zip/three.zip", std::ios::binary);
    write_host_file("C:\\DOCS\\THREE.ZIP", std::string(std::istreambuf_iterator<char>(zip), std::istreambuf_iterator<char>()));
    move_mouse(centre_of(files_));
    view("C:\\DOCS\\THREE.ZIP");
    HWND note = find_top_window("VTLViewerClass", nullptr);
    ASSERT_TRUE(note);
    EXPECT_EQ(note_text(note), "docs/readme.txt\ndocs/sub/notes.txt\nletter.doc");
    host::save_screenshot(screenshot_path("view_archive_over_open_dialog.png"));
    // Delete could act on the selected file if it went on to the dialog, hence the check for a
    // question box.
    press_key(VK_DELETE);
    EXPECT_TRUE(viewed_);
    EXPECT_FALSE(current_message_box()) << "Delete ends at the note";
}

}  // namespace
}  // namespace vtl::test
