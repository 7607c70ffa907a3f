// Choosing several files at once (OFN_ALLOWMULTISELECT): Ctrl and Shift
// clicks, the names in the file-name edit, and Windows 3.1's result
// "directory name1 name2 ...".
#include "scenario/commdlg_fixture.h"

namespace vtl::test {
namespace {

using SeveralFiles = FileDialogTest;

// Used as prepare by the tests here. Filter 2 is *.*, so LETTER.DOC is listed beside the text
// files, and OFN_FILEMUSTEXIST makes a missing name bring up a message.
void allow_several(OPENFILENAME& ofn) {
    ofn.Flags |= OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST;
    ofn.nFilterIndex = 2;
}

TEST_F(SeveralFiles, CtrlClickedFilesComeBackAsTheDirectoryAndTheirNames) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open, allow_several);
    HWND list = control(IDC_CD_FILE_LIST);
    ASSERT_EQ(files(), (std::vector<std::string>{"letter.doc", "notes.txt", "readme.txt"}));
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & LBS_EXTENDEDSEL);
    // The plain click selects item 0 alone; the click with Ctrl held adds item 2 and leaves item 1
    // out. Ctrl is down just for the inner block, so the click on OK is an ordinary one.
    click_list_item(list, 0);
    {
        KeysHeld ctrl{VK_CONTROL};
        click_list_item(list, 2);
    }
    EXPECT_EQ(list_selected_items(list), (std::vector<int>{0, 2}));
    EXPECT_EQ(name_text(), "letter.doc readme.txt");
    click_ok();
    ASSERT_TRUE(call_.returned);
    EXPECT_TRUE(call_.result);
    EXPECT_STREQ(call_.file, "C:\\DOCS LETTER.DOC README.TXT");
    // C:\DOCS is 7 characters and the space after it one, so the first name begins at 8.
    EXPECT_EQ(call_.ofn.nFileOffset, 8u) << "the first name";
    EXPECT_EQ(call_.ofn.nFileExtension, 0u);
}

TEST_F(SeveralFiles, AShiftClickedRangeAtTheRootKeepsTheRootsBackslash) {
    make_documents();
    write_file("A.TXT");
    write_file("B.TXT");
    boot_machine();
    // allow_several must run first, because the filter index it sets is then put back to 1.
    start(FileDialogKind::Open, [](OPENFILENAME& ofn) {
        allow_several(ofn);
        ofn.nFilterIndex = 1;
        ofn.lpstrInitialDir = "C:\\";
    });
    HWND list = control(IDC_CD_FILE_LIST);
    ASSERT_EQ(files(), (std::vector<std::string>{"a.txt", "b.txt"}));
    click_list_item(list, 0);
    {
        KeysHeld shift{VK_SHIFT};
        click_list_item(list, 1);
    }
    click_ok();
    ASSERT_TRUE(call_.returned);
    EXPECT_STREQ(call_.file, "C:\\ A.TXT B.TXT");
    EXPECT_EQ(call_.ofn.nFileOffset, 4u);
}

TEST_F(SeveralFiles, OneChosenFileIsAFullPath) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open, allow_several);
    click_list_item(control(IDC_CD_FILE_LIST), 1);
    click_ok();
    ASSERT_TRUE(call_.returned);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\NOTES.TXT");
    // Also 8, as in the result with several names, but here the character before the name is a
    // backslash and not a space.
    EXPECT_EQ(call_.ofn.nFileOffset, 8u);
}

TEST_F(SeveralFiles, TypedNamesAreCheckedOneByOne) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open, allow_several);
    HWND d = dialog();
    struct Case {
        const char* typed;
        const char* message;
    };
    // The first name is good in each case, so the message has to come from checking the second. A
    // missing file is reported as not found, while a path or a pattern among several names is not
    // valid at all.
    const Case cases[] = {
        {"notes.txt nosuch.txt", "nosuch.txt\nFile not found.\nPlease verify the correct filename was given."},
        {"notes.txt letters\\may.txt", "letters\\may.txt\nThis filename is not valid."},
        {"notes.txt *.doc", "*.doc\nThis filename is not valid."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        enter_name(c.typed);
        auto box = current_message_box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, c.message);
        answer_message_box("OK");
        // A refused name must not close the dialog, as the next case types into it again.
        EXPECT_TRUE(IsWindow(d));
    }
    // The two spaces count as one separator, and the names come back in the order typed, not in
    // the order of the list.
    enter_name("readme.txt  notes.txt");
    ASSERT_TRUE(call_.returned);
    EXPECT_STREQ(call_.file, "C:\\DOCS README.TXT NOTES.TXT");
}

}  // namespace
}  // namespace vtl::test
