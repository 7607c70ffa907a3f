// The Open dialog as a person uses it: what it shows at first, moving
// about with patterns, directories and drives, choosing a file.
#include <algorithm>
#include <cstdio>

#include "harness/screen_probe.h"
#include "scenario/commdlg_fixture.h"

namespace vtl::test {
namespace {

using OpenDialog = FileDialogTest;

// Gives the zero-based position, which is also the item number in the list box: "letters" in
// {"c:\\", "docs", "letters", "work"} gives 2. The match is exact, so names must be in lower case
// as the dialog shows them; an absent one gives -1.
int index_of(const std::vector<std::string>& items, const std::string& text) {
    auto it = std::find(items.begin(), items.end(), text);
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

// Takes the instance handle stored in the window and asks which module file it belongs to, which
// tells windows made for COMMDLG from the program's own. The buffer starts empty, so a call that
// writes nothing yields an empty string.
std::string module_file_of(HWND hwnd) {
    char name[128] = "";
    GetModuleFileName(GetWindowWord(hwnd, GWW_HINSTANCE), name, sizeof name);
    return name;
}

TEST_F(OpenDialog, OpensWithCommdlgsTemplateAndTheListsOfTheInitialDirectory) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open);
    HWND d = dialog();
    ASSERT_TRUE(d);
    EXPECT_EQ(module_file_of(d), "C:\\WINDOWS\\SYSTEM\\COMMDLG.DLL");
    EXPECT_EQ(module_file_of(control(IDC_CD_FILE_LIST)), "C:\\WINDOWS\\SYSTEM\\COMMDLG.DLL");
    EXPECT_EQ(window_text(d), "Open");
    EXPECT_EQ(name_text(), "*.txt");
    EXPECT_EQ(files(), (std::vector<std::string>{"notes.txt", "readme.txt"}));
    // The list holds the path down to the current directory and then its subdirectories, so the
    // current directory's index equals its depth: "docs" lies one level below the root and is item
    // 1.
    EXPECT_EQ(directories(), (std::vector<std::string>{"c:\\", "docs", "letters", "work"}));
    EXPECT_EQ(list_selection(control(IDC_CD_DIRECTORY_LIST)), 1) << "the current directory is selected";
    EXPECT_EQ(directory_text(), "c:\\docs");
    EXPECT_EQ(combo_items(control(IDC_CD_FILE_TYPE)), (std::vector<std::string>{"Text Files (*.txt)", "All Files (*.*)"}));
    EXPECT_EQ(combo_selection(control(IDC_CD_FILE_TYPE)), 0);
    auto drives = combo_items(control(IDC_CD_DRIVE));
    ASSERT_EQ(drives.size(), 4u);
    // Just the start is compared, which leaves the label of C: open.
    EXPECT_EQ(drives[0].substr(0, 3), "c: ") << "a fixed drive shows its label";
    EXPECT_EQ(drives[1], "d: archive");
    EXPECT_EQ(drives[2], "e:") << "a drive that is not ready has no label to show";
    EXPECT_EQ(drives[3], "f: cdrom");
    // Each item's data is its letter and the kind of picture drawn for it.
    HWND drive_combo = control(IDC_CD_DRIVE);
    std::vector<WORD> kinds;
    // The low word is the drive letter in upper case, taken here by position from "CDEF". The high
    // words are compared with one another and not with fixed values, so the numbering of the
    // pictures is not pinned down.
    for (int i = 0; i < 4; ++i) {
        LPARAM data = SendMessage(drive_combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0);
        EXPECT_EQ(LOWORD(data), "CDEF"[i]);
        kinds.push_back(HIWORD(data));
    }
    EXPECT_EQ(kinds[0], kinds[1]) << "two fixed drives";
    EXPECT_NE(kinds[2], kinds[1]) << "a network drive";
    EXPECT_NE(kinds[3], kinds[2]) << "a CD-ROM drive";
    EXPECT_EQ(combo_selection(control(IDC_CD_DRIVE)), 0);
    EXPECT_FALSE(IsWindowVisible(control(IDC_CD_READONLY))) << "OFN_HIDEREADONLY";
    EXPECT_FALSE(IsWindowVisible(control(IDC_CD_HELP))) << "no OFN_SHOWHELP";
    EXPECT_TRUE(IsWindowEnabled(owner_) == FALSE) << "the dialog is modal to its owner";
    EXPECT_FALSE(call_.returned);
}

TEST_F(OpenDialog, CommdlgIsALibraryOfTheSystemDirectoryWithItsExports) {
    boot_machine();
    HINSTANCE commdlg = LoadLibrary("COMMDLG.DLL");
    // In 16-bit Windows LoadLibrary reports failure with a value of 32 or less, so testing for a
    // non-zero handle would not be enough.
    ASSERT_GT(commdlg, 32);
    char name[128] = "";
    GetModuleFileName(commdlg, name, sizeof name);
    EXPECT_STREQ(name, "C:\\WINDOWS\\SYSTEM\\COMMDLG.DLL");
    // The addresses must be equal, so a program that looks the function up at run time reaches the
    // same code as one that calls it directly.
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(commdlg, "GetOpenFileName")),
              reinterpret_cast<void*>(&GetOpenFileName));
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(commdlg, "GetSaveFileName")),
              reinterpret_cast<void*>(&GetSaveFileName));
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(commdlg, "CommDlgExtendedError")),
              reinterpret_cast<void*>(&CommDlgExtendedError));
    FreeLibrary(commdlg);
}

TEST_F(OpenDialog, TheTreeItemsCarryTheirIndentAndKind) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open, [](OPENFILENAME& ofn) { ofn.lpstrInitialDir = "C:\\DOCS\\LETTERS"; });
    HWND tree = control(IDC_CD_DIRECTORY_LIST);
    ASSERT_EQ(directories(), (std::vector<std::string>{"c:\\", "docs", "letters", "old"}));
    // MAKELONG(indent, kind): open folders down to the current one, then
    // its subdirectories closed and one level deeper.
    std::vector<LPARAM> data;
    for (int i = 0; i < 4; ++i) data.push_back(SendMessage(tree, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    // For C:\DOCS\LETTERS the indent in the low word counts 0, 1, 2 down to the current directory
    // and 3 for "old". The kind in the high word is 0 for the directories above, 1 for the current
    // one and 2 for a subdirectory.
    EXPECT_EQ(data, (std::vector<LPARAM>{MAKELONG(0, 0), MAKELONG(1, 0), MAKELONG(2, 1), MAKELONG(3, 2)}));
    EXPECT_EQ(list_selection(tree), 2);
}

TEST_F(OpenDialog, APatternTypedWithEnterRefiltersAndTheDialogStays) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open);
    enter_name("*.doc");
    ASSERT_TRUE(dialog());
    EXPECT_FALSE(call_.returned);
    EXPECT_EQ(files(), (std::vector<std::string>{"letter.doc"}));
    EXPECT_EQ(name_text(), "*.doc");
    // A semicolon separates patterns. The matches are merged in name order, so letter.doc comes
    // first although its pattern was typed second.
    enter_name("*.txt;*.doc");
    EXPECT_EQ(files(), (std::vector<std::string>{"letter.doc", "notes.txt", "readme.txt"}));
    EXPECT_TRUE(message_box_history().empty());
}

TEST_F(OpenDialog, TypedDirectoriesDrivesAndPathsMoveTheDialogWithoutClosingIt) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open);
    // name_after is the pattern left in the edit once the move is done. A typed pattern replaces
    // the old one, so "work\\*.*" leaves "*.*", while a plain directory or drive such as "letters"
    // or "d:" keeps "*.txt".
    struct Case {
        const char* typed;
        const char* directory;
        std::vector<std::string> files;
        const char* name_after;
    };
    const Case cases[] = {
        {"letters", "c:\\docs\\letters", {"may.txt"}, "*.txt"},
        {"letters\\", "c:\\docs\\letters", {"may.txt"}, "*.txt"},
        {"..", "c:\\", {}, "*.txt"},
        {"c:\\docs\\letters\\old", "c:\\docs\\letters\\old", {}, "*.txt"},
        {"work\\*.*", "c:\\docs\\work", {}, "*.*"},
        {"c:\\docs\\*.doc", "c:\\docs", {"letter.doc"}, "*.doc"},
        {"d:", "d:\\", {"old.txt"}, "*.txt"},
        {"d:backup", "d:\\backup", {}, "*.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Every case starts again from c:\docs with *.txt. Without this, relative entries such as
        // ".." would depend on the case before, and a pattern such as "*.doc" would carry over
        // into the next.
        enter_name("c:\\docs\\*.txt");
        ASSERT_EQ(directory_text(), "c:\\docs");
        enter_name(c.typed);
        ASSERT_TRUE(dialog());
        EXPECT_EQ(directory_text(), c.directory);
        EXPECT_EQ(files(), c.files);
        EXPECT_EQ(name_text(), c.name_after);
    }
    EXPECT_FALSE(call_.returned);
    EXPECT_TRUE(message_box_history().empty());
}

TEST_F(OpenDialog, DoubleClickedDirectoriesAreEnteredAndTheProgramKeepsTheLastOne) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open);
    HWND tree = control(IDC_CD_DIRECTORY_LIST);
    // The index is looked up afresh before each double-click on a named directory, because
    // entering one refills the list and moves the items.
    double_click_list_item(tree, index_of(directories(), "letters"));
    EXPECT_EQ(directories(), (std::vector<std::string>{"c:\\", "docs", "letters", "old"}));
    EXPECT_EQ(list_selection(tree), 2);
    EXPECT_EQ(directory_text(), "c:\\docs\\letters");
    EXPECT_EQ(files(), (std::vector<std::string>{"may.txt"}));
    double_click_list_item(tree, 0);
    EXPECT_EQ(directory_text(), "c:\\");
    // The root's other directories depend on the machine's set-up, so only its first item is
    // checked, and "docs" is found by name below.
    EXPECT_EQ(directories()[0], "c:\\");
    EXPECT_EQ(list_selection(tree), 0);
    double_click_list_item(tree, index_of(directories(), "docs"));
    double_click_list_item(tree, index_of(directories(), "letters"));
    click_list_item(control(IDC_CD_FILE_LIST), 0);
    EXPECT_EQ(name_text(), "may.txt");
    click_ok();
    ASSERT_TRUE(call_.returned);
    EXPECT_TRUE(call_.result);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\LETTERS\\MAY.TXT");
    EXPECT_EQ(call_.directory_after, "C:\\DOCS\\LETTERS") << "the program's task is left in the directory";
}

TEST_F(OpenDialog, AChosenFileComesBackWithItsOffsetsTitleAndFilter) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open);
    click_list_item(control(IDC_CD_FILE_LIST), index_of(files(), "readme.txt"));
    EXPECT_EQ(name_text(), "readme.txt");
    click_ok();
    ASSERT_TRUE(call_.returned);
    EXPECT_TRUE(call_.result);
    EXPECT_EQ(call_.error, 0u);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\README.TXT");
    // Both offsets count from the start of the full path. In C:\DOCS\README.TXT the name starts at
    // 8, after the 8 characters of "C:\DOCS\", and the extension at 15, just past the dot at 14.
    EXPECT_EQ(call_.ofn.nFileOffset, 8u);
    EXPECT_EQ(call_.ofn.nFileExtension, 15u);
    EXPECT_STREQ(call_.file_title, "README.TXT");
    // The filter index counts from 1, so the first pair of kTextFilter comes back as 1; 0 stands
    // for the custom filter.
    EXPECT_EQ(call_.ofn.nFilterIndex, 1u);
    EXPECT_FALSE(dialog());
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(OpenDialog, ADoubleClickedFileIsChosen) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open);
    double_click_list_item(control(IDC_CD_FILE_LIST), index_of(files(), "notes.txt"));
    ASSERT_TRUE(call_.returned);
    EXPECT_TRUE(call_.result);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\NOTES.TXT");
}

TEST_F(OpenDialog, OkWhileTheDirectoryListHasTheFocusEntersItsSelection) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open);
    HWND tree = control(IDC_CD_DIRECTORY_LIST);
    // The click selects "work" and gives the list the focus without entering the directory. Enter
    // then acts on the list's selection because the focus is still there; the next test shows what
    // happens once it has gone.
    click_list_item(tree, index_of(directories(), "work"));
    EXPECT_EQ(GetFocus(), tree);
    press_keys("Enter");
    ASSERT_TRUE(dialog());
    EXPECT_EQ(directory_text(), "c:\\docs\\work");
    EXPECT_FALSE(call_.returned);
}

TEST_F(OpenDialog, TheDirectoryListGoesBackToTheCurrentDirectoryWhenItLosesTheFocus) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open);
    HWND tree = control(IDC_CD_DIRECTORY_LIST);
    click_list_item(tree, index_of(directories(), "letters"));
    EXPECT_EQ(list_selection(tree), 2);
    // This click does two things: it takes the focus from the directory list, whose selection
    // returns from "letters" (2) to "docs" (1), and it puts notes.txt into the file-name edit.
    // That name is what OK returns at the end.
    click_list_item(control(IDC_CD_FILE_LIST), 0);
    EXPECT_EQ(list_selection(tree), 1);
    EXPECT_EQ(directory_text(), "c:\\docs") << "a single click enters nothing";
    // OK with the mouse takes the focus from the list first: the file-name
    // edit decides, not the list's selection.
    click_list_item(tree, index_of(directories(), "letters"));
    click_ok();
    ASSERT_TRUE(call_.returned);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\NOTES.TXT");
}

TEST_F(OpenDialog, TheFileTypeComboAppliesItsPatternAndIsReturnedAsTheFilterIndex) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open);
    ASSERT_TRUE(choose_combo_item(control(IDC_CD_FILE_TYPE), "All Files (*.*)"));
    EXPECT_EQ(files(), (std::vector<std::string>{"letter.doc", "notes.txt", "readme.txt"}));
    EXPECT_EQ(name_text(), "*.*");
    click_list_item(control(IDC_CD_FILE_LIST), 0);
    click_ok();
    ASSERT_TRUE(call_.returned);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\LETTER.DOC");
    EXPECT_EQ(call_.ofn.nFilterIndex, 2u);
}

TEST_F(OpenDialog, TheDriveComboChangesDriveAndRefusesOneThatIsNotReady) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open);
    HWND drives = control(IDC_CD_DRIVE);
    ASSERT_TRUE(choose_combo_item(drives, "d: archive"));
    EXPECT_EQ(directory_text(), "d:\\");
    EXPECT_EQ(directories(), (std::vector<std::string>{"d:\\", "backup"}));
    EXPECT_EQ(files(), (std::vector<std::string>{"old.txt"}));
    ASSERT_TRUE(choose_combo_item(drives, "e:"));
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Cannot read from drive E:.");
    EXPECT_EQ(box->caption, "Open");
    EXPECT_EQ(window_text(box->owner), "Open") << "owned by the dialog";
    host::save_screenshot(screenshot_path("commdlg_list_full.png"));
    answer_message_box("OK");
    ASSERT_TRUE(dialog());
    EXPECT_EQ(directory_text(), "d:\\");
    EXPECT_EQ(combo_items(drives)[static_cast<size_t>(combo_selection(drives))], "d: archive");
}

TEST_F(OpenDialog, TheReadOnlyBoxAndATypedPatternComeBackInTheStructure) {
    make_documents();
    boot_machine();
    // The buffer holds a name and a pattern, each with its own terminator, and the zeros that fill
    // the rest end the list. It must outlive the call because the dialog writes the typed pattern
    // back into it; being static, it can also be used by the lambda without a capture.
    static char custom[40] = "Mine\0*.doc";
    start(FileDialogKind::Open, [](OPENFILENAME& ofn) {
        // Clearing the flags drops the fixture's OFN_HIDEREADONLY, so the read-only box is visible
        // and can be clicked.
        ofn.Flags = 0;
        ofn.lpstrCustomFilter = custom;
        ofn.nMaxCustFilter = sizeof custom;
        ofn.nFilterIndex = 0;
    });
    EXPECT_EQ(combo_items(control(IDC_CD_FILE_TYPE)),
              (std::vector<std::string>{"Mine", "Text Files (*.txt)", "All Files (*.*)"}));
    EXPECT_EQ(files(), (std::vector<std::string>{"letter.doc"})) << "nFilterIndex 0 is the custom filter";
    HWND read_only = control(IDC_CD_READONLY);
    ASSERT_TRUE(IsWindowVisible(read_only));
    click(read_only);
    EXPECT_EQ(check_state(read_only), 1);
    // The pattern refilters and leaves the dialog open; the file name after it closes the dialog.
    // On return the pattern has replaced "*.doc" at custom + 5, just after the 4 letters of "Mine"
    // and their terminator.
    enter_name("*.t?t");
    enter_name("notes.txt");
    ASSERT_TRUE(call_.returned);
    EXPECT_TRUE(call_.ofn.Flags & OFN_READONLY);
    EXPECT_STREQ(custom, "Mine");
    EXPECT_STREQ(custom + 5, "*.t?t");
    EXPECT_EQ(call_.ofn.nFilterIndex, 0u);
}

TEST_F(OpenDialog, CancelReturnsFalseWithoutAnError) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open);
    // Moving to another directory first shows that cancelling leaves the program's file buffer
    // empty even after the dialog has been used. The zero error code is what tells a cancel from a
    // failed call.
    enter_name("letters");
    click(control(IDCANCEL));
    ASSERT_TRUE(call_.returned);
    EXPECT_FALSE(call_.result);
    EXPECT_EQ(call_.error, 0u);
    EXPECT_STREQ(call_.file, "");
}

TEST_F(OpenDialog, NoChangeDirPutsTheProgramsDirectoryBack) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open, [](OPENFILENAME& ofn) { ofn.Flags |= OFN_NOCHANGEDIR; });
    enter_name("letters");
    click_list_item(control(IDC_CD_FILE_LIST), 0);
    click_ok();
    ASSERT_TRUE(call_.returned);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\LETTERS\\MAY.TXT");
    // The dialog moved through C:\DOCS to C:\DOCS\LETTERS, yet the program is back in C:\. The
    // returned file is a full path, so it can still be opened from there.
    EXPECT_EQ(call_.directory_after, "C:\\");
}

}  // namespace
}  // namespace vtl::test

namespace vtl::test {
namespace {

// A directory with more files than the list box holds: the dialog says so
// once, keeps what fitted, and a narrower pattern lists without a word.
TEST_F(OpenDialog, AFileListThatOverfillsSaysSoOnceAndKeepsWhatFitted) {
    make_documents();
    // Enough names to overfill the list box. They run from F0000000.TXT to F0004499.TXT without a
    // gap, each with 8 characters before the dot, so name order is also number order.
    constexpr int kFiles = 4500;
    for (int i = 0; i < kFiles; ++i) {
        char name[40];
        std::snprintf(name, sizeof name, "DOCS/F%07d.TXT", i);
        write_file(name);
    }
    boot_machine();
    start(FileDialogKind::Open);
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, "Open");
    EXPECT_EQ(box->text,
              "Not every file in this directory can be listed. Type a pattern such as *.TXT in File Name to see "
              "fewer files.");
    EXPECT_EQ(window_text(box->owner), "Open") << "owned by the dialog";
    host::save_screenshot(screenshot_path("commdlg_list_full.png"));
    ASSERT_TRUE(answer_message_box(IDOK));
    EXPECT_FALSE(current_message_box()) << "told once";
    std::vector<std::string> listed = files();
    // The exact number that fits is left open; it has to lie between these bounds for the list to
    // be well filled and yet cut short.
    ASSERT_GT(listed.size(), 1000u);
    ASSERT_LT(listed.size(), static_cast<size_t>(kFiles));
    EXPECT_EQ(listed.front(), "f0000000.txt");
    char last[16];
    // Numbering starts at 0, so the last name carries the count less one: 3000 listed names would
    // end with f0002999.txt. NOTES.TXT and README.TXT match the pattern too but sort after all of
    // these, so they fall in the part that did not fit.
    std::snprintf(last, sizeof last, "f%07zu.txt", listed.size() - 1);
    EXPECT_EQ(listed.back(), last) << "the names that fitted, in order";

    // Four of the seven digits are fixed, which leaves F0001000.TXT to F0001999.TXT, exactly 1000
    // files.
    enter_name("f0001*.txt");
    EXPECT_FALSE(current_message_box());
    EXPECT_EQ(files().size(), 1000u);
    // The history keeps boxes already answered, so a count of 1 means that the narrower listing
    // added none.
    EXPECT_TRUE(message_box_history().size() == 1);
}

}  // namespace
}  // namespace vtl::test
