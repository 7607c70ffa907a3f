// Long names typed into and shown in the file-name field of an attached
// dialog, and the patterns it remembers.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/vtllib.h"
#include "scenario/core_dialog_fixture.h"

namespace vtl::test {
namespace {

using CoreTypedNames = CoreDialogTest;

// Reads the whole file in binary mode, so the "\r\n" line ends the tests look for arrive
// unchanged. A file that cannot be opened gives an empty string, not an error.
std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets up C:\DOCS with files of both sorts: LETTER.TXT and NOTES.DOC have a long name in
// DESCRIPT.ION, PLAIN.TXT and README.TXT have none. A test calls start_in_docs() first, then
// prepare_in_docs() for each dialog it opens.
class CoreTypedNamesInDocs : public CoreDialogTest {
protected:
    void start_in_docs() {
        write_host_file("C:\\DOCS\\LETTER.TXT", "dear");
        write_host_file("C:\\DOCS\\PLAIN.TXT", "plain");
        write_host_file("C:\\DOCS\\README.TXT", "read");
        write_host_file("C:\\DOCS\\NOTES.DOC", "notes");
        write_host_file("C:\\DOCS\\DESCRIPT.ION", "LETTER.TXT Letter to Ann\r\nNOTES.DOC Meeting notes\r\n");
        start();
    }
    void prepare_in_docs(DialogRun& run, DWORD flags) {
        prepare(run, flags);
        // The filter is a list of null-ended pairs closed by an empty string. The literal's own
        // final null supplies that closing one after "*.*\0".
        run.ofn.lpstrFilter = "All Files (*.*)\0*.*\0";
        run.ofn.lpstrInitialDir = "C:\\DOCS";
    }
    // Lets a deferred commit of long names run.
    void let_long_names_commit() {
        // Both steps come before descriptions() is read. Without them a check that nothing was
        // written could pass merely because the write was still pending.
        host::advance_clock(1000);
        host::run_until_idle();
    }
    std::string descriptions() { return read_file(host("C:\\DOCS\\DESCRIPT.ION")); }
};

TEST_F(CoreTypedNamesInDocs, ALongNameWithBlanksSavesUnderADosNameAndBecomesItsDescription) {
    start_in_docs();
    DialogRun run;
    prepare_in_docs(run, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    HWND dialog = open(run, true);
    ASSERT_TRUE(dialog);
    type_into_name(dialog, "Minutes of the May meeting");
    ok(dialog);
    ASSERT_TRUE(run.result.has_value());
    EXPECT_TRUE(*run.result);
    // The DOS name is the first six letters in capitals plus "~1". It has no extension because the
    // typed text has no dot.
    EXPECT_STREQ(run.file, "C:\\DOCS\\MINUTE~1");
    let_long_names_commit();
    // Searched for as a part of the file, because the two lines written by start_in_docs() may
    // stand beside it.
    EXPECT_NE(descriptions().find("MINUTE~1 Minutes of the May meeting\r\n"), std::string::npos) << descriptions();
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreTypedNamesInDocs, TheTypedLongNameComesBackAfterTheDialogsMessageAndBelongsToThatPressOnly) {
    start_in_docs();
    DialogRun run;
    prepare_in_docs(run, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST);
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    // Neither a file nor a description in C:\DOCS has this name, so OFN_FILEMUSTEXIST makes the
    // first OK end in a message and the dialog stays open for a second try.
    type_into_name(dialog, "Letter to Bob");
    ok(dialog);
    auto box = current_message_box();
    ASSERT_TRUE(box) << "the file does not exist";
    answer_message_box(IDOK);
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1152)), "Letter to Bob") << "shown again as typed";
    DLGCONTEXT* c = dialog_context(context_of(dialog));
    ASSERT_TRUE(c);
    // If the text outlived the failed press, the next OK, which picks PLAIN.TXT, could store
    // "Letter to Bob" as that file's description. The end of the test checks the same rule on
    // disk.
    EXPECT_STREQ(c->typedLongName, "") << "cleared with the press";
    // A file chosen later does not get the earlier text as its long name.
    HWND files = GetDlgItem(dialog, 1120);
    auto items = list_items(files);
    auto plain = std::find(items.begin(), items.end(), "plain.txt");
    // The position is used as a list index below, so a missing name has to stop the test here.
    ASSERT_NE(plain, items.end());
    click_list_item(files, static_cast<int>(plain - items.begin()));
    ok(dialog);
    ASSERT_TRUE(run.result.has_value());
    EXPECT_STREQ(run.file, "C:\\DOCS\\PLAIN.TXT");
    let_long_names_commit();
    EXPECT_EQ(descriptions().find("Letter to Bob"), std::string::npos);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreTypedNamesInDocs, ADosNameTypedInOtherLettersWritesNoDescription) {
    start_in_docs();
    // Taken before the dialog opens, so that the comparison at the end covers the whole file and
    // not just a line for README.TXT.
    std::string before = descriptions();
    DialogRun run;
    prepare_in_docs(run, OFN_HIDEREADONLY);
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    // Differs from the DOS name only in case, so it counts as that file's own name and not as a
    // long name for it.
    type_into_name(dialog, "readme.txt");
    ok(dialog);
    ASSERT_TRUE(run.result.has_value());
    EXPECT_STREQ(run.file, "C:\\DOCS\\README.TXT");
    let_long_names_commit();
    EXPECT_EQ(descriptions(), before);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreTypedNamesInDocs, QuotedLongNamesInAMultipleSelectionDialogBecomeDosNames) {
    start_in_docs();
    DialogRun run;
    prepare_in_docs(run, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT);
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    // The quotes keep the blanks inside each name. "Letter to Ann" is looked up as LETTER.TXT and
    // "Meeting notes" as NOTES.DOC, and the result is the directory followed by the DOS names,
    // parted by blanks.
    type_into_name(dialog, "\"Letter to Ann\" \"Meeting notes\"");
    ok(dialog);
    ASSERT_TRUE(run.result.has_value());
    EXPECT_TRUE(*run.result);
    EXPECT_STREQ(run.file, "C:\\DOCS LETTER.TXT NOTES.DOC");
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreTypedNamesInDocs, SelectedFilesShowTheirLongNamesAndNoneIsLeftOut) {
    start_in_docs();
    DialogRun single, multiple;
    prepare_in_docs(single, OFN_HIDEREADONLY);
    HWND dialog = open(single);
    ASSERT_TRUE(dialog);
    HWND files = GetDlgItem(dialog, 1120);
    auto items = list_items(files);
    // Holds items by reference, so once the list is read again for the second dialog it searches
    // the new contents. A name that is not there gives items.size(), one past the last index.
    auto index_of = [&](const char* name) {
        return static_cast<int>(std::find(items.begin(), items.end(), name) - items.begin());
    };
    click_list_item(files, index_of("letter.txt"));
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1152)), "Letter to Ann");
    click_list_item(files, index_of("plain.txt"));
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1152)), "plain.txt") << "a file without long name shows as the dialog shows it";
    cancel(dialog);

    prepare_in_docs(multiple, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT);
    dialog = open(multiple);
    ASSERT_TRUE(dialog);
    files = GetDlgItem(dialog, 1120);
    items = list_items(files);
    // LB_SETSEL changes the selection without notifying the parent, so the LBN_SELCHANGE message
    // is sent by hand after both files are selected. Without it the dialog would not learn of the
    // selection and the name field would not follow.
    app_->run([&] {
        SendMessage(files, LB_SETSEL, TRUE, index_of("letter.txt"));
        SendMessage(files, LB_SETSEL, TRUE, index_of("plain.txt"));
        SendMessage(dialog, WM_COMMAND, 1120, MAKELPARAM(files, LBN_SELCHANGE));
    });
    // With several files selected even a name without blanks is quoted.
    EXPECT_EQ(window_text(GetDlgItem(dialog, 1152)), "\"Letter to Ann\" \"plain.txt\"");
    ok(dialog);
    ASSERT_TRUE(multiple.result.has_value());
    EXPECT_STREQ(multiple.file, "C:\\DOCS LETTER.TXT PLAIN.TXT") << "both files, none dropped";
    EXPECT_EQ(uninit(), 1);
}

TEST_F(CoreTypedNamesInDocs, APatternTypedWithOkIsKeptAPlainNameIsNot) {
    start_in_docs();
    DialogRun run;
    prepare_in_docs(run, OFN_HIDEREADONLY);
    HWND dialog = open(run);
    ASSERT_TRUE(dialog);
    DLGCONTEXT* c = dialog_context(context_of(dialog));
    ASSERT_TRUE(c);
    type_into_name(dialog, "*.DOC");
    ok(dialog);
    // Read while the dialog is still open: a pattern only filters the list, whereas the file name
    // typed next closes the dialog.
    EXPECT_STREQ(c->profile.lastPattern, "*.DOC");
    type_into_name(dialog, "notes.doc");
    ok(dialog);
    ASSERT_TRUE(run.result.has_value());
    auto profile = read_record("PROF.EDITOR.Open.Main");
    ASSERT_TRUE(profile);
    const StoredSetting* pattern = profile->find(132, 4);
    ASSERT_TRUE(pattern);
    // The text begins after the first two bytes and runs to the end of the data. The comparison
    // includes the length, so a stored closing null would fail it. Finding "*.DOC" here also shows
    // that "notes.doc" did not replace it.
    EXPECT_EQ(std::string(pattern->data.begin() + 2, pattern->data.end()), "*.DOC");
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
