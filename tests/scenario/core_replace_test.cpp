// The line replace as a person does it: the found lines edited in the
// editor through "Edit lines!", the finder opened again and the files
// rewritten; and every refusal, which leaves its file byte for byte as it
// was.
#include <filesystem>
#include <map>

#include "platform/dos.h"
#include "scenario/core_finder_fixture.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

// Carries a line replace through its whole path: a search fills the list file, the test edits that
// list, and the replace dialog, opened from a new finder, writes the edited lines into the files.
// The list file on disk is what the search and the replace share, so edits must be saved there
// before open_replace. replace() answers the messages and returns their texts, and the tests then
// read the files back to see what changed and what did not. close_all shuts the replace dialog
// before the finder it came from.
class Replace : public FinderTest {
protected:
    // Replaces the text after the prefix of a line of the list file.
    static void edit_line(std::string& list, const std::string& from, const std::string& to) {
        // The first match in the whole list is taken, so the text must be particular enough to
        // name one line. A failed assertion leaves this helper but not the test that called it.
        size_t at = list.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in\n" << list;
        list.replace(at, from.size(), to);
    }
    // Opens the replace dialog from a new finder, selects every file and
    // turns prompting off.
    HWND open_replace() {
        // Zero stands for a finder or a dialog that did not open; callers assert on the result.
        if (!open_finder()) return 0;
        click(item(188));
        HWND dialog = FindWindow(nullptr, "Replace Text");
        if (!dialog) return 0;
        // A click toggles the box, so it is clicked just when checked; a blind click could turn
        // prompting on.
        if (IsDlgButtonChecked(dialog, 226)) click(GetDlgItem(dialog, 226));
        click(GetDlgItem(dialog, 221));
        return dialog;
    }
    // Presses Replace, answers No at the warning, and then each question
    // with No; the texts of the messages, in order.
    std::vector<std::string> replace(HWND dialog) {
        click(GetDlgItem(dialog, 224));
        std::vector<std::string> shown;
        auto box = current_message_box();
        // The text compared is exactly 43 characters long. The made-up entry "no warning" makes
        // the caller's comparison fail with a readable reason.
        if (!box || box->text.substr(0, 43) != "Make sure that all files selected for repla") return {"no warning"};
        answer_message_box(IDNO);
        // The limit of 40 ends the loop even if a message keeps coming back.
        for (int i = 0; i < 40 && (box = current_message_box()); ++i) {
            // Cuts the text at the first "...", so what follows the dots does not matter to the
            // comparison; a text without dots is kept whole.
            shown.push_back(box->text.substr(0, box->text.find("...")));
            // A box with a No button is a question and gets No; a box without one can just be
            // acknowledged.
            answer_message_box(GetDlgItem(box->window, IDNO) ? IDNO : IDOK);
        }
        host::advance_clock(100);
        return shown;
    }
    void close_all(HWND dialog) {
        click(GetDlgItem(dialog, IDCANCEL));
        close_finder();
    }
};

TEST_F(Replace, EditedLinesAreWrittenBackAndEverythingElseStaysAsItWas) {
    // The files differ in what a rewrite could spoil: CR LF against bare LF ends, a leading tab,
    // trailing blanks, and a last line with no line end. A.TXT also matches the search but its
    // line is never edited.
    write("DOCS/R1.TXT", "keep 1\r\n\tfoo alpha;\r\nkeep 3\r\nalpha beta  \r\nlast alpha");
    write("DOCS/R2.TXT", "x\nalpha two\ny\n");
    write("DOCS/A.TXT", "alphabet\r\n");
    write("DOCS/DESCRIPT.ION", "R2.TXT Second report.txt\r\n");
    start();
    ASSERT_TRUE(open_finder());
    search("*.txt", "C:\\DOCS", "alpha");
    ASSERT_GE(index_of("c:\\docs\\second report.txt"), 0) << ::testing::PrintToString(found());
    // Hidden and system since the search: the replace finds it all the same.
    TaskAgent probe("C:\\VTL\\PROBE.EXE");
    probe.run([] { _dos_setfileattr("C:\\DOCS\\R2.TXT", _A_HIDDEN | _A_SYSTEM | _A_ARCH); });
    click(item(186));
    EXPECT_FALSE(IsWindow(finder_));
    EXPECT_EQ(window_text(editor_), "Editor - CD_FOUND.FIL") << "Edit lines opens the list file in the dialog";

    // The person edits the lines in the editor and saves.
    std::string list = read(kListFile);
    // The list shows this line without its leading tab. The tab must still be in R1.TXT after the
    // replace, so it has to come from the file and not from the list.
    edit_line(list, "2......:foo alpha;", "2......:foo ALPHA;");
    edit_line(list, "5......:last alpha", "5......:");
    edit_line(list, "2......:alpha two", "2......:alpha 2");
    // Line feeds alone are typed; the saved file must have its carriage returns again, which the
    // comparison with the list checks.
    std::string typed;
    for (char c : list)
        if (c != '\r') typed += c;
    HWND text = find_child_by_id(editor_, 1);
    click(text);
    press_keys("Ctrl+Home");
    press_keys("Ctrl+Shift+End");
    press_key(VK_DELETE);
    type_text(typed);
    ASSERT_TRUE(choose_menu_item(editor_, "File>Save"));
    // Fatal, because the replace below depends on these edits being in the list file.
    ASSERT_EQ(read(kListFile), list) << "saved as typed";

    open_dialog();
    HWND dialog = open_replace();
    ASSERT_TRUE(dialog);
    auto files = list_items(GetDlgItem(dialog, 205));
    EXPECT_NE(std::find(files.begin(), files.end(), "c:\\docs\\SECOND REPORT.TXT"), files.end())
        << "the path of a long name with a blank " << ::testing::PrintToString(files);
    auto shown = replace(dialog);
    // One message in all: with prompting off, no file brings a question of its own.
    EXPECT_EQ(shown, (std::vector<std::string>{"Finished replacing lines into the specified files."}));
    EXPECT_EQ(read("DOCS/R1.TXT"), "keep 1\r\n\tfoo ALPHA;\r\nkeep 3\r\nalpha beta  \r\n");
    EXPECT_EQ(read("DOCS/R2.TXT"), "x\nalpha 2\ny\n");
    EXPECT_EQ(read("DOCS/A.TXT"), "alphabet\r\n") << "unchanged lines come back as they were";
    unsigned attributes = 0;
    probe.run([&] { _dos_getfileattr("C:\\DOCS\\R2.TXT", &attributes); });
    // Just the hidden and system bits are compared; the archive bit is left out.
    EXPECT_EQ(attributes & (_A_HIDDEN | _A_SYSTEM), static_cast<unsigned>(_A_HIDDEN | _A_SYSTEM));
    EXPECT_EQ(read("DOCS/DESCRIPT.ION"), "R2.TXT Second report.txt\r\n") << "the long name stays";

    close_all(dialog);
    // The warning is held back until the open dialog itself closes, so none may have been shown
    // when the replace dialog and the finder are gone.
    size_t warnings = 0;
    for (auto& box : message_box_history())
        if (box.text.find("A line replace was performed") == 0) ++warnings;
    EXPECT_EQ(warnings, 0u);
    click(GetDlgItem(open_, IDCANCEL));
    host::advance_clock(100);
    auto box = current_message_box();
    ASSERT_TRUE(box) << "closing the dialog warns once about files the application may hold";
    EXPECT_EQ(box->text.find("A line replace was performed"), 0u);
    answer_message_box(IDOK);
    EXPECT_FALSE(current_message_box());
}

TEST_F(Replace, EveryRefusalLeavesItsFileByteForByteAsItWas) {
    // FULL.TXT has a directory to itself, so that using up the temporary names there does not
    // affect the other files.
    const std::map<std::string, std::string> files = {
        {"DOCS/READONLY.TXT", "alpha\r\n"}, {"DOCS/GONE.TXT", "alpha\r\n"},   {"DOCS/SAVED.TXT", "alpha\r\n"},
        {"DOCS/FALLING.TXT", "alpha1\nalpha2\nalpha3\n"}, {"DOCS/TWICE.TXT", "alpha\n"},
        {"DOCS/PASTEND.TXT", "alpha\n"}, {"DOCS/ZERO.TXT", "alpha\n"}, {"DOCS/FULL/FULL.TXT", "alpha\r\n"},
    };
    for (auto& [name, content] : files) write(name, content);
    start();
    ASSERT_TRUE(open_finder());
    search("*.txt", "C:\\DOCS", "alpha");
    close_finder();
    std::string list = read(kListFile);
    // Each file's first line edited, and the numbers of some put wrong.
    auto after = [&](const std::string& name, const std::string& from, const std::string& to) {
        // The search for the line starts at the file's name, since "1......:alpha" occurs under
        // several files and a plain search would change the first of them.
        size_t at = list.find(name);
        ASSERT_NE(at, std::string::npos) << name;
        at = list.find(from, at);
        ASSERT_NE(at, std::string::npos) << from;
        list.replace(at, from.size(), to);
    };
    for (const char* name : {"READONLY.TXT", "GONE.TXT", "SAVED.TXT", "FULL.TXT", "TWICE.TXT"})
        after(name, "1......:alpha", "1......:ALPHA");
    // The numbers for FALLING.TXT now run 1, 2, 1, so the last one goes backwards.
    after("FALLING.TXT", "3......:alpha3", "1......:ALPHA");
    after("TWICE.TXT", "1......:ALPHA\r\n", "1......:ALPHA\r\n1......:again\r\n");
    after("PASTEND.TXT", "1......:alpha", "2......:ALPHA");
    // The list counts lines from 1, so 0 names no line.
    after("ZERO.TXT", "1......:alpha", "0......:ALPHA");
    write(kListFile, list);

    fs::permissions(host_path("DOCS/READONLY.TXT"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::remove(host_path("DOCS/GONE.TXT"));
    // The file grows from 7 bytes to 8, so it differs from the one searched in size as well as in
    // content.
    write("DOCS/SAVED.TXT", "alpha!\r\n");
    // Takes every name from $$TMP000 to $$TMP255, which leaves no temporary name for FULL.TXT.
    for (int n = 0; n < 256; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "DOCS/FULL/$$TMP%03d", n);
        write(name, "");
    }

    HWND dialog = open_replace();
    ASSERT_TRUE(dialog);
    auto shown = replace(dialog);
    // Sorted, so the test does not depend on the order in which the files are handled; the
    // expected texts must therefore be kept in sorted order too.
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> expected = {
        "Could not create a temporary file in the following directory",
        "Error while processing the following file",  // after the temporary file
        "Error while processing the following file",  // after each refusal of numbers
        "Error while processing the following file",
        "Error while processing the following file",
        "Error while processing the following file",
        "Line numbers are out of sequence in the following file",
        "Line numbers are out of sequence in the following file",
        "Line numbers are out of sequence in the following file",
        "Line numbers are out of sequence in the following file",
        "The following file has been modified since the find was performed",
        "The following file was not found",
        "You have insufficient access rights to the following file",
    };
    EXPECT_EQ(shown, expected);
    for (auto& [name, content] : files) {
        if (name == "DOCS/GONE.TXT") continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(read(name), name == "DOCS/SAVED.TXT" ? "alpha!\r\n" : content);
    }
    EXPECT_FALSE(fs::exists(host_path("DOCS/GONE.TXT"))) << "a missing file is not made";
    size_t temporaries = 0;
    // Looks at DOCS itself and not below it, so the 256 files put into DOCS/FULL are not counted.
    for (auto& e : fs::directory_iterator(host_path("DOCS")))
        if (e.path().filename().string().rfind("$$TMP", 0) == 0) ++temporaries;
    EXPECT_EQ(temporaries, 0u) << "no temporary file is left behind";
    close_all(dialog);
}

}  // namespace
}  // namespace vtl::test
