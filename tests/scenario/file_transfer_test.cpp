// Rename, copy and move through the launcher on a Windows 3.1 machine,
// where long names are descriptions in DESCRIPT.ION.
#include <algorithm>

#include "scenario/file_transfer_fixture.h"

namespace vtl::test {
namespace {

// Runs renames, copies and moves through the transfer dialog and compares the files and the
// DESCRIPT.ION text they leave. A test puts files on the host, boots, and posts a request whose
// operation is 2 for Rename, 3 for Copy or 4 for Move. A file has two names that must stay
// together: its DOS name on the disk and the long name on its line in that directory's
// DESCRIPT.ION. A refused OK leaves the dialog open, so many tests feed one dialog several bad
// inputs before the good one. Message boxes come one after another, and each answer() closes one
// and returns its text.
constexpr char kDocs[] = "C:\\DOCS";
constexpr char kQuarterly[] = "C:\\DOCS\\QUARTE~1.DOC";
// The line the description store keeps for its own file.
constexpr char kOwnLine[] = "DESCRIPT.ION File Descriptions\r\n";

// Every test starts from one file with the content "figures" and a long name. put() writes
// straight to the host's directories, so it works before the machine has booted.
class FileTransfer : public FileTransferTest {
protected:
    void SetUp() override {
        FileTransferTest::SetUp();
        put(kQuarterly, "figures");
        // The line for DESCRIPT.ION itself is left out here, so finding kOwnLine later shows that
        // the store has written the file.
        put("C:\\DOCS\\DESCRIPT.ION", "QUARTE~1.DOC Quarterly report.doc\r\n");
    }
};

TEST_F(FileTransfer, RenameShowsBothNamesAndMovesTheDescriptionWithTheFile) {
    start();
    HWND dialog = request(2, kQuarterly, "Rename");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(text(dialog, IDC_FROM_DIRECTORY), kDocs);
    EXPECT_EQ(text(dialog, IDC_FROM_DOSNAME), "QUARTE~1.DOC");
    EXPECT_EQ(text(dialog, IDC_FROM_NAME), "Quarterly report.doc");
    EXPECT_EQ(text(dialog, IDC_TO_NAME), "Quarterly report.doc");
    // A rename offers no Browse button; the copy test below expects it to be visible.
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_BROWSE)));

    // Nothing would change: the dialog says so and stays.
    click(GetDlgItem(dialog, IDOK));
    EXPECT_EQ(answer(), "The destination file name and description are the same.");
    EXPECT_EQ(focused_id(dialog), IDC_DOSNAME);

    // Only the long name is typed. The DOS name is made from it: six letters, ~1 and the
    // extension, giving ANNUAL~1.DOC.
    fill_and_ok(dialog, "Annual report.doc");
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(exists(kQuarterly));
    EXPECT_EQ(content("C:\\DOCS\\ANNUAL~1.DOC"), "figures");
    // The whole text is compared: the old entry is gone, not merely joined by a new one, and the
    // store has added its own line.
    EXPECT_EQ(content("C:\\DOCS\\DESCRIPT.ION"), std::string("ANNUAL~1.DOC Annual report.doc\r\n") + kOwnLine);
}

TEST_F(FileTransfer, ALongNameAnotherFileHasIsGivenOnlyWhenTheUserSaysSo) {
    put("C:\\DOCS\\BUDGET.XLS", "b");
    // Replaces the text from SetUp, so that a second file already owns the long name typed below.
    put("C:\\DOCS\\DESCRIPT.ION", "QUARTE~1.DOC Quarterly report.doc\r\nBUDGET.XLS Budget 1998\r\n");
    start();
    HWND dialog = request(2, kQuarterly, "Rename");
    ASSERT_TRUE(dialog);
    fill_and_ok(dialog, "Budget 1998");
    EXPECT_TRUE(starts_with(answer("&No"), "The new file description is already in use by another file."));
    EXPECT_EQ(focused_id(dialog), IDC_TO_NAME);
    EXPECT_TRUE(exists(kQuarterly));
    click(GetDlgItem(dialog, IDCANCEL));
    EXPECT_FALSE(IsWindow(dialog));
    // Still exactly the text put there, without kOwnLine, so the refused rename did not rewrite
    // the descriptions.
    EXPECT_EQ(content("C:\\DOCS\\DESCRIPT.ION"), "QUARTE~1.DOC Quarterly report.doc\r\nBUDGET.XLS Budget 1998\r\n");
}

TEST_F(FileTransfer, BrowseTakesTheDirectoryTheBrowseDialogShows) {
    put("C:\\DOCS\\OLD\\KEEP.TXT", "");
    start();
    HWND dialog = request(3, kQuarterly, "Copy");
    ASSERT_TRUE(dialog);
    click(GetDlgItem(dialog, IDC_BROWSE));
    HWND browse = find_top_window("#32770", "Browse");
    ASSERT_TRUE(browse);
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(browse, 1152))) << "only the directories are shown";
    HWND directories = GetDlgItem(browse, 1121);
    std::vector<std::string> items = list_items(directories);
    // The list shows directory names in lower case. The position is looked up because the list
    // also holds the entries leading to this directory.
    auto old = std::find(items.begin(), items.end(), "old");
    ASSERT_NE(old, items.end());
    // The double click enters the directory; OK then hands over the one the dialog is in.
    double_click_list_item(directories, static_cast<int>(old - items.begin()));
    click(GetDlgItem(browse, IDOK));
    EXPECT_FALSE(IsWindow(browse));
    EXPECT_EQ(text(dialog, IDC_TO_NAME), "C:\\DOCS\\OLD");
    click(GetDlgItem(dialog, IDOK));
    // The text after << is evaluated only when the check fails, so answer() closes a box here only
    // if there was an unexpected one.
    EXPECT_FALSE(current_message_box()) << answer();
    // The destination was a directory, so the file keeps its DOS name inside it.
    EXPECT_EQ(content("C:\\DOCS\\OLD\\QUARTE~1.DOC"), "figures");
}

TEST_F(FileTransfer, AChangeOfCaseAloneRenamesWithoutAskingAboutTheFileItself) {
    start();
    HWND dialog = request(2, kQuarterly, "Rename");
    ASSERT_TRUE(dialog);
    // The new name yields the same DOS name, QUARTE~1.DOC, so the only thing to change is the
    // description. The file itself must not count as an existing destination or as another owner
    // of the long name.
    fill_and_ok(dialog, "QUARTERLY report.doc");
    EXPECT_FALSE(current_message_box()) << current_message_box()->text;
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(content("C:\\DOCS\\DESCRIPT.ION"), std::string("QUARTE~1.DOC QUARTERLY report.doc\r\n") + kOwnLine);
}

TEST_F(FileTransfer, CopyMergesWildcardsWithTheLongNameAndKeepsItIntoADirectory) {
    put("C:\\DOCS\\OLD\\KEEP.TXT", "");
    start();
    struct Case {
        const char* name;
        const char* dos_path;
        const char* long_name;
    };
    const Case cases[] = {
        {"*.TXT", "C:\\DOCS\\QUARTE~1.TXT", "Quarterly report.TXT"},
        {"?x*", "C:\\DOCS\\QXARTE~1", "Qxarterly report"},
        {"OLD", "C:\\DOCS\\OLD\\QUARTE~1.DOC", "Quarterly report.doc"},
        {"D:\\", "D:\\QUARTE~1.DOC", "Quarterly report.doc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND dialog = request(3, kQuarterly, "Copy");
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_BROWSE)));
        fill_and_ok(dialog, c.name);
        EXPECT_FALSE(current_message_box()) << answer();
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_EQ(content(c.dos_path), "figures");
        // Splits the path at its last backslash: D:\QUARTE~1.DOC gives the name QUARTE~1.DOC and
        // the directory D:, to which \DESCRIPT.ION is added.
        std::string dos_name = std::string(c.dos_path).substr(std::string(c.dos_path).rfind('\\') + 1);
        std::string lines = content(std::string(c.dos_path).substr(0, std::string(c.dos_path).rfind('\\')) +
                                    "\\DESCRIPT.ION");
        // Searched for rather than compared whole, because the first two cases add their lines to
        // the same file in C:\DOCS.
        EXPECT_NE(lines.find(dos_name + " " + c.long_name + "\r\n"), std::string::npos) << lines;
    }
    EXPECT_EQ(content(kQuarterly), "figures");
}

TEST_F(FileTransfer, KeepingTheDosNameUsesTheTypedOneAndNeverCopiesOntoTheSource) {
    start();
    HWND dialog = request(3, kQuarterly, "Copy");
    ASSERT_TRUE(dialog);
    RECT cut, whole;
    // The size before the DOS Name group is unfolded, to compare with the one after the click.
    GetWindowRect(dialog, &cut);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_DOSNAME)));
    click(GetDlgItem(dialog, IDC_KEY_KEEPDOSNAME));
    GetWindowRect(dialog, &whole);
    EXPECT_GT(whole.bottom - whole.top, cut.bottom - cut.top) << "the DOS Name group is shown";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_DOSNAME)));

    // The same DOS name in the same directory would write the file onto
    // itself.
    fill_and_ok(dialog, "Quarterly copy.doc");
    EXPECT_EQ(answer(), "Quarterly report.doc already has this DOS name. Type another DOS name, or clear Keep same DOS name.");
    EXPECT_EQ(focused_id(dialog), IDC_DOSNAME);
    EXPECT_EQ(content(kQuarterly), "figures");

    struct Bad {
        const char* dos_name;
        const char* text_start;
    };
    // A wildcard, a drive or a directory is refused in the DOS name, though the Name field takes
    // all three. The focus must go to the DOS name, the field at fault.
    const Bad bad[] = {{"A*.DOC", "The destination file name is invalid."},
                       {"A?.DOC", "The destination file name is invalid."},
                       {"C:A.DOC", "The DOS name cannot contain a path."},
                       {"X\\A.DOC", "The DOS name cannot contain a path."},
                       {"", "Please enter a file name in the To: field."}};
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.dos_name);
        fill_and_ok(dialog, "Quarterly copy.doc", b.dos_name);
        EXPECT_EQ(answer().substr(0, std::string(b.text_start).size()), b.text_start);
        EXPECT_EQ(focused_id(dialog), IDC_DOSNAME);
    }
    // The same dialog accepts a good name after all the refusals, and the long name is stored
    // under the DOS name typed.
    fill_and_ok(dialog, "Quarterly copy.doc", "QCOPY.DOC");
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(content("C:\\DOCS\\QCOPY.DOC"), "figures");
    EXPECT_NE(content("C:\\DOCS\\DESCRIPT.ION").find("QCOPY.DOC Quarterly copy.doc\r\n"), std::string::npos);

    // The setting was stored: the next dialog opens with the group shown,
    // and "this time only" leaves it so.
    dialog = request(3, kQuarterly, "Copy");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(check_state(GetDlgItem(dialog, IDC_KEY_KEEPDOSNAME)), 1);
    click(GetDlgItem(dialog, IDC_KEY_KEEPDOSNAME));
    click(GetDlgItem(dialog, IDC_DOSNAME_ONCE));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_DOSNAME_ONCE)));
    // Keep same DOS name goes from 1 to 0, back to 1 and to 0 again. It has to be checked in
    // between because "this time only" is disabled while it is clear. The copy thus runs with it
    // clear, yet the next dialog must open with it checked.
    click(GetDlgItem(dialog, IDC_KEY_KEEPDOSNAME));
    click(GetDlgItem(dialog, IDC_DOSNAME_ONCE));
    click(GetDlgItem(dialog, IDC_KEY_KEEPDOSNAME));
    fill_and_ok(dialog, "Third copy.doc");
    EXPECT_FALSE(IsWindow(dialog));
    dialog = request(3, kQuarterly, "Copy");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(check_state(GetDlgItem(dialog, IDC_KEY_KEEPDOSNAME)), 1);
    click(GetDlgItem(dialog, IDCANCEL));
}

TEST_F(FileTransfer, ACopyBesideItsSourceUnderTheSameLongNameIsRefused) {
    start();
    HWND dialog = request(3, kQuarterly, "Copy");
    ASSERT_TRUE(dialog);
    click(GetDlgItem(dialog, IDC_KEY_KEEPDOSNAME));
    click(GetDlgItem(dialog, IDC_DOSNAME_ONCE));
    // The DOS names differ, but the long name matches the source's except in case, and two files
    // in one directory may not share it.
    fill_and_ok(dialog, "quarterly REPORT.doc", "OTHER.DOC");
    EXPECT_TRUE(starts_with(answer(), "Another file has the same description as the one you are copying to."));
    EXPECT_FALSE(exists("C:\\DOCS\\OTHER.DOC"));
}

TEST_F(FileTransfer, TheNameIsCheckedBeforeAnythingIsWritten) {
    start();
    HWND dialog = request(3, kQuarterly, "Copy");
    ASSERT_TRUE(dialog);
    struct Bad {
        std::string name;
        const char* text_start;
    };
    // The long entry has 250 letters and an extension of 4 characters, 254 in all. The last one is
    // well formed but names a directory that does not exist, which the message repeats.
    const Bad bad[] = {
        {"", "The file name is missing."},
        {"Report <draft>.doc", "The name cannot contain"},
        {"Report|2.doc", "The name cannot contain"},
        {std::string(250, 'n') + ".doc", "The name is too long"},
        {"C:\\NOWHERE\\Report.doc", "The destination directory below does not exist...\n\nC:\\NOWHERE"},
    };
    // One dialog serves for all the names, so each refusal must leave it able to take the next.
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        fill_and_ok(dialog, b.name);
        EXPECT_EQ(answer().substr(0, std::string(b.text_start).size()), b.text_start);
        EXPECT_TRUE(IsWindow(dialog));
    }
    click(GetDlgItem(dialog, IDCANCEL));
    // The two entries are the source and DESCRIPT.ION, both from SetUp.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(host_of(kDocs)), {}), 2) << "nothing was written";
}

TEST_F(FileTransfer, AnExistingDestinationIsReplacedOnlyWhenTheUserSaysSo) {
    put("C:\\DOCS\\OLD.DOC", "old");
    put("C:\\DOCS\\LOCKED.DOC", "locked");
    put("C:\\DOCS\\SUB\\X.TXT", "");
    start();
    make_read_only("C:\\DOCS\\LOCKED.DOC");
    HWND dialog = request(3, kQuarterly, "Copy");
    ASSERT_TRUE(dialog);
    // The cases share one dialog. The copy that succeeds comes last because it closes the dialog.
    fill_and_ok(dialog, "OLD.DOC");
    EXPECT_EQ(answer("&No").substr(0, 32), "The New File you have entered ex");
    EXPECT_EQ(content("C:\\DOCS\\OLD.DOC"), "old");
    EXPECT_EQ(focused_id(dialog), IDC_TO_NAME);

    // A read-only destination is refused outright, without the question whether to replace it.
    fill_and_ok(dialog, "LOCKED.DOC");
    EXPECT_EQ(answer().substr(0, 58), "The specified action cannot be performed on the file below");
    // A DOS name that names a directory beside the file.
    click(GetDlgItem(dialog, IDC_KEY_KEEPDOSNAME));
    fill_and_ok(dialog, "Quarterly report.doc", "SUB");
    EXPECT_EQ(answer().substr(0, 21), "New Directory Exists.");
    // Clears the box again, so that the names typed from here on make their own DOS names instead
    // of using SUB.
    click(GetDlgItem(dialog, IDC_KEY_KEEPDOSNAME));

    // The source disappears while the dialog is open, so OK has to look for it again and not rely
    // on what was found when the dialog opened. It is put back for the last case.
    std::filesystem::remove(host_of(kQuarterly));
    fill_and_ok(dialog, "Another.doc");
    EXPECT_EQ(answer().substr(0, 32), "The \"From\" name cannot be found.");
    put(kQuarterly, "figures");

    fill_and_ok(dialog, "OLD.DOC");
    EXPECT_EQ(answer("&Yes").substr(0, 32), "The New File you have entered ex");
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(content("C:\\DOCS\\OLD.DOC"), "figures");
    EXPECT_EQ(content("C:\\DOCS\\LOCKED.DOC"), "locked");
}

TEST_F(FileTransfer, AFullDiskLeavesNoPartOfTheCopyAndTheOldDestinationAsItWas) {
    // D: has 65,536 bytes free and the source is 200,000 bytes long, so the copy has to fail part
    // of the way through.
    start(host::WindowsVersion::Win31, 64 * 1024);
    put("D:\\QUARTE~1.DOC", "old content");
    put(kQuarterly, std::string(200000, 'x'));
    HWND dialog = request(3, kQuarterly, "Copy");
    ASSERT_TRUE(dialog);
    fill_and_ok(dialog, "D:\\");
    // Three boxes in a row: the question about replacing, the cause of the failure, and then the
    // copy that failed with both paths.
    EXPECT_EQ(answer("&Yes").substr(0, 32), "The New File you have entered ex");
    EXPECT_EQ(answer(), "The destination disk is full.");
    EXPECT_EQ(answer(), "Could not copy file...\n\nC:\\DOCS\\QUARTE~1.DOC\nto\nD:\\QUARTE~1.DOC");
    // Yes allowed the replacement, but the old file may be given up only once the new one is
    // complete.
    EXPECT_EQ(content("D:\\QUARTE~1.DOC"), "old content");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(d_.path())) names.push_back(entry.path().filename());
    // The whole listing is compared, so a DESCRIPT.ION written for the failed copy would be
    // noticed as well.
    EXPECT_EQ(names, std::vector<std::string>{"QUARTE~1.DOC"}) << "no temporary file is left";
}

TEST_F(FileTransfer, EmptyFilesAndFilesOfExactlyOneBufferCopyWhole) {
    start();
    // No data, exactly one buffer, and two buffers with one byte over.
    for (std::size_t size : {std::size_t(0), std::size_t(20000), std::size_t(40001)}) {
        SCOPED_TRACE(size);
        std::string data(size, 'b');
        // The pattern repeats every 256 bytes and 20,000 is no multiple of 256, so a buffer
        // written twice or in the wrong place changes the content and not only the length.
        for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 7);
        put("C:\\DOCS\\DATA.BIN", data);
        HWND dialog = request(3, "C:\\DOCS\\DATA.BIN", "Copy");
        ASSERT_TRUE(dialog);
        std::string copy = "D:\\D" + std::to_string(size) + ".BIN";
        fill_and_ok(dialog, copy);
        EXPECT_FALSE(current_message_box()) << answer();
        // Compared inside EXPECT_TRUE so that a failure prints the size and not thousands of
        // binary bytes.
        EXPECT_TRUE(content(copy) == data) << content(copy).size() << " bytes";
    }
}

TEST_F(FileTransfer, OtherProgramsLinesInTheDescriptionsComeBackAsTheyWere) {
    // Data after 0x04 and comments come back as they were; a line ended by
    // LF alone is written back with the CR LF of every entry line.
    const std::string others = "NOTES.TXT Meeting notes\x04" "EDITOR:1,2\r\n; a comment\r\nBUDGET.XLS Budget 1998";
    // In the text above, the literal is split after \x04 because the E of EDITOR is a hexadecimal
    // digit and would be read as part of the escape. The "\n" added here gives the last line its
    // bare LF, which the copy below must turn into CR LF.
    put("C:\\DOCS\\DESCRIPT.ION", "QUARTE~1.DOC Quarterly report.doc\x04" "kept data\r\n" + others + "\n");
    put("C:\\DOCS\\NOTES.TXT", "n");
    put("C:\\DOCS\\BUDGET.XLS", "b");
    put("D:\\OTHER.TXT", "o");
    put("D:\\DESCRIPT.ION", "OTHER.TXT Somebody else's\r\n");
    start();
    HWND dialog = request(3, kQuarterly, "Copy");
    ASSERT_TRUE(dialog);
    fill_and_ok(dialog, "Copy of report.doc");
    EXPECT_FALSE(current_message_box()) << answer();
    std::string lines = content("C:\\DOCS\\DESCRIPT.ION");
    EXPECT_NE(lines.find(others + "\r\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("QUARTE~1.DOC Quarterly report.doc\x04kept data\r\n"), std::string::npos) << lines;
    // The copy's entry takes over the data after 0x04 along with the new long name.
    EXPECT_NE(lines.find("COPYOF~1.DOC Copy of report.doc\x04kept data\r\n"), std::string::npos) << lines;

    dialog = request(4, kQuarterly, "Move");
    ASSERT_TRUE(dialog);
    fill_and_ok(dialog, "D:\\");
    EXPECT_FALSE(current_message_box()) << answer();
    // The moved entry joins the line D: already had and brings its data along.
    lines = content("D:\\DESCRIPT.ION");
    EXPECT_NE(lines.find("OTHER.TXT Somebody else's\r\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("QUARTE~1.DOC Quarterly report.doc\x04kept data\r\n"), std::string::npos) << lines;
    lines = content("C:\\DOCS\\DESCRIPT.ION");
    EXPECT_NE(lines.find(others + "\r\n"), std::string::npos) << lines;
    // Only the moved file's entry goes; the lines of the other files were checked just before.
    EXPECT_EQ(lines.find("QUARTE~1"), std::string::npos) << lines;
}

TEST_F(FileTransfer, AMoveToAnotherDriveTakesTheLongNameAndLeavesNothingBehind) {
    start();
    HWND dialog = request(4, kQuarterly, "Move");
    ASSERT_TRUE(dialog);
    fill_and_ok(dialog, "D:\\");
    EXPECT_FALSE(current_message_box()) << answer();
    EXPECT_FALSE(exists(kQuarterly));
    EXPECT_EQ(content("D:\\QUARTE~1.DOC"), "figures");
    EXPECT_NE(content("D:\\DESCRIPT.ION").find("QUARTE~1.DOC Quarterly report.doc\r\n"), std::string::npos);
    // A description left behind would name a file that is no longer there.
    EXPECT_EQ(content("C:\\DOCS\\DESCRIPT.ION").find("QUARTE~1"), std::string::npos);
}

TEST_F(FileTransfer, AMoveWhoseSourceCannotGoLeavesBothFilesWithTheirNames) {
    start();
    // A read-only file can be read and copied but not deleted, so the move fails in its second
    // half.
    make_read_only(kQuarterly);
    HWND dialog = request(4, kQuarterly, "Move");
    ASSERT_TRUE(dialog);
    fill_and_ok(dialog, "D:\\");
    auto box = current_message_box();
    ASSERT_TRUE(box) << "the file layer's error";
    answer_message_box("OK");
    EXPECT_EQ(content(kQuarterly), "figures");
    // The finished copy is not taken back: the move ends as a copy would, with the file and its
    // long name on both drives.
    EXPECT_EQ(content("D:\\QUARTE~1.DOC"), "figures");
    EXPECT_NE(content("D:\\DESCRIPT.ION").find("QUARTE~1.DOC Quarterly report.doc\r\n"), std::string::npos);
    EXPECT_NE(content("C:\\DOCS\\DESCRIPT.ION").find("QUARTE~1.DOC Quarterly report.doc\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vtl::test
