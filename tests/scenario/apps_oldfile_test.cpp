// The application with an old-style Open dialog of its own: lists filled
// with DlgDirList, navigation by double click, patterns, directories and
// file names typed into its edit.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "harness/machine_fixture.h"
#include "platform/dos.h"
#include "harness/user_actions.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

// The dialog's controls.
constexpr int kName = 100;
constexpr int kPath = 101;
constexpr int kFiles = 102;
constexpr int kDirectories = 103;

// Leaves a test with the program's Open dialog already up: SetUp makes the files, boots, runs the
// program and picks the menu item. main_ and dialog_ are set there and never refreshed, so
// IsWindow(dialog_) tells later whether that same dialog has closed.
class OldFileDialog : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        install_module(c_drive(), "OLDFILE.EXE", "C:\\WINDOWS");
        // Two .TXT files beside one .INI show that a pattern filters, and the .INI one level down
        // shows that the pattern outlives a change of directory.
        for (const char* f : {"DOCS/README.TXT", "DOCS/LETTER.TXT", "DOCS/SETTINGS.INI", "DOCS/NOTES/OLD.INI"}) {
            fs::create_directories(host_path(f).parent_path());
            std::ofstream(host_path(f)) << "12345";
        }
        boot();
        // Started from C:\WINDOWS, as a shell starts a program in its working directory.
        ASSERT_EQ(_dos_chdir("C:\\WINDOWS"), 0u);
        ASSERT_GT(WinExec("C:\\WINDOWS\\OLDFILE.EXE", SW_SHOWNORMAL), 32u);
        host::run_until_idle();
        main_ = FindWindow("OldFile", nullptr);
        ASSERT_TRUE(main_);
        ASSERT_TRUE(choose_menu_item(main_, "File>Open..."));
        dialog_ = FindWindow(nullptr, "Open File");
        ASSERT_TRUE(dialog_);
    }
    HWND control(int id) const { return GetDlgItem(dialog_, id); }
    // The list action takes an index, so the row is looked up by its exact text, with the brackets
    // of a directory. A failed ASSERT returns from this helper alone, and the calling test goes
    // on.
    void double_click_entry(int list, const std::string& text) {
        auto items = list_items(control(list));
        auto it = std::find(items.begin(), items.end(), text);
        ASSERT_NE(it, items.end()) << text;
        double_click_list_item(control(list), static_cast<int>(it - items.begin()));
    }
    // Home and then Shift+End select what the edit holds, so the typed text replaces it. The
    // newline at the end submits the name.
    void enter(const std::string& text) {
        click(control(kName));
        press_keys("Home");
        press_keys("Shift+End");
        type_text(text + "\n");
    }
    HWND main_ = 0;
    HWND dialog_ = 0;
};

TEST_F(OldFileDialog, NavigatesByDoubleClickAndTypedNamesThenOpensTheFile) {
    EXPECT_EQ(window_text(control(kPath)), "c:\\windows") << "it opens in the current directory";
    EXPECT_EQ(window_text(control(kName)), "*.TXT");
    EXPECT_EQ(list_items(control(kDirectories)), (std::vector<std::string>{"[-c-]", "[..]", "[system]"}));

    // From c:\windows, "[..]" leads to the root and "[docs]" down again. The rows change with the
    // directory, so the helper reads the list afresh on each call.
    double_click_entry(kDirectories, "[..]");
    double_click_entry(kDirectories, "[docs]");
    EXPECT_EQ(window_text(control(kPath)), "c:\\docs");
    EXPECT_EQ(list_items(control(kFiles)), (std::vector<std::string>{"letter.txt", "readme.txt"}));

    enter("*.ini");
    ASSERT_TRUE(IsWindow(dialog_)) << "a pattern lists its files";
    EXPECT_EQ(list_items(control(kFiles)), (std::vector<std::string>{"settings.ini"}));
    enter("notes");
    EXPECT_EQ(window_text(control(kPath)), "c:\\docs\\notes") << "a directory is entered with the pattern kept";
    EXPECT_EQ(list_items(control(kFiles)), (std::vector<std::string>{"old.ini"}));

    click_list_item(control(kFiles), 0);
    EXPECT_EQ(window_text(control(kName)), "old.ini") << "a selected file goes into the name field";
    double_click_list_item(control(kFiles), 0);
    EXPECT_FALSE(IsWindow(dialog_));
    // The list shows the name in lower case, but the title has it in upper case.
    EXPECT_EQ(window_text(main_), "Old File - OLD.INI");
}

TEST_F(OldFileDialog, AFileThatDoesNotExistIsReportedAndTheDialogStays) {
    // A full path is typed while the dialog is still in C:\WINDOWS, so the result does not depend
    // on the current directory.
    enter("C:\\DOCS\\NOTHING.TXT");
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Cannot find the file C:\\DOCS\\NOTHING.TXT.");
    EXPECT_EQ(box->owner, dialog_);
    answer_message_box(IDOK);
    ASSERT_TRUE(IsWindow(dialog_));
    enter("C:\\DOCS\\README.TXT");
    EXPECT_FALSE(IsWindow(dialog_));
    EXPECT_EQ(window_text(main_), "Old File - README.TXT");
}

}  // namespace
}  // namespace vtl::test
