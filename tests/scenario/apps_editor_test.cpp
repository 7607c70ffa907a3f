// The machine's editor as a person uses it: started from the shell, files
// opened and saved through the common dialogs, the questions before text
// is lost, and saves that fail without losing the text.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness/machine_fixture.h"
#include "harness/user_actions.h"
#include "platform/commdlg.h"
#include "platform/dosrt.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

// Drives the editor through mouse, keys and menus, and checks both what its windows show and the
// bytes that end up on the drive. SetUp installs the programs and a small document tree; a test
// then calls start_from_shell or start_with, which boot the machine, launch the editor and leave
// its frame in editor_ and its edit control in text_. Files are written and read directly on the
// host, so the checks on them do not depend on the editor. A dialog or message box left open by
// one action is what the next one works on, so the order of the steps matters.
class TextEditor : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        install_module(c_drive(), "EDITOR.EXE", "C:\\WINDOWS");
        install_module(c_drive(), "PROGMAN.EXE", "C:\\WINDOWS");
        write("DOCS/README.TXT", "Read me first.\r\n");
        write("DOCS/LETTER.TXT", "Dear reader,\r\n");
        write("DOCS/SETTINGS.INI", "[a]\r\n");
        write("DOCS/NOTES/TODO.TXT", "Buy milk\nCall Ann\n");  // line ends as a Unix editor left them
        write("DOCS/NOTES/OLD.INI", "[old]\r\n");
    }
    // Creates missing folders and writes in binary mode, so line ends reach the drive exactly as
    // given. The temporary stream is closed at the end of the statement, before the machine reads
    // the file.
    void write(const std::string& relative, const std::string& text) {
        fs::create_directories(host_path(relative).parent_path());
        std::ofstream(host_path(relative), std::ios::binary) << text;
    }
    std::string read(const std::string& relative) const {
        std::ifstream in(host_path(relative), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Names of the plain files only, so the NOTES folder does not appear for DOCS. They are sorted
    // because directory iteration has no fixed order.
    std::vector<std::string> files_in(const std::string& relative) const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(host_path(relative)))
            if (e.is_regular_file()) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Starts the editor as a person does: from the Main group of the shell.
    void start_from_shell() {
        // Written before boot, so the shell finds a single group whose first item is the editor;
        // that item is index 0 in the double-click below.
        write("WINDOWS/PROGMAN.INI", "[Groups]\r\nOrder=1\r\n[Group1]\r\nName=Main\r\nItem1=Editor\r\n"
                                     "Command1=C:\\WINDOWS\\EDITOR.EXE\r\nDirectory1=C:\\DOCS\r\n");
        boot();
        // WinExec reports failure with values below 32, so a larger one means the program was
        // started.
        ASSERT_GT(WinExec("C:\\WINDOWS\\PROGMAN.EXE", SW_SHOWNORMAL), 32u);
        host::run_until_idle();
        HWND frame = FindWindow("Progman", nullptr);
        ASSERT_TRUE(frame);
        double_click_list_item(find_child_by_id(GetWindow(frame, GW_CHILD), 1), 0);
        find_editor();
    }
    void start_with(const std::string& document) {
        boot();
        ASSERT_GT(WinExec(("C:\\WINDOWS\\EDITOR.EXE " + document).c_str(), SW_SHOWNORMAL), 32u);
        host::run_until_idle();
        find_editor();
    }
    // Refreshes both handles after a launch. It returns nothing because the ASSERT macros need a
    // void function.
    void find_editor() {
        editor_ = FindWindow("Editor", nullptr);
        ASSERT_TRUE(editor_);
        text_ = find_child_by_id(editor_, 1);
    }
    // The common dialog showing now, by its title.
    HWND dialog(const char* title) const { return FindWindow(nullptr, title); }
    // Home and Shift+End select the name already in the field, so the typed one replaces it. Enter
    // then acts as the default button; afterwards the dialog may be gone, still open, or covered
    // by a message box, and the caller checks which.
    void enter_name(HWND dialog, const std::string& name) {
        click(GetDlgItem(dialog, IDC_CD_FILE_NAME));
        press_keys("Home");
        press_keys("Shift+End");
        type_text(name);
        press_keys("Enter");
    }
    // Compares without case and returns -1 if the text is missing, so callers check the result
    // before clicking.
    static int index_of(HWND list, const std::string& text) {
        auto items = list_items(list);
        for (size_t i = 0; i < items.size(); ++i)
            if (lstrcmpi(items[i].c_str(), text.c_str()) == 0) return static_cast<int>(i);
        return -1;
    }
    // Works on its own copy, so lists can be compared whatever case the dialog shows names in.
    static std::vector<std::string> lower(std::vector<std::string> v) {
        for (auto& s : v) AnsiLowerBuff(s.data(), static_cast<UINT>(s.size()));
        return v;
    }
    // The click sets the focus but also moves the caret to the point hit; Ctrl+End makes sure the
    // text is appended.
    void type_into_editor(const std::string& text) {
        click(text_);
        press_keys("Ctrl+End");
        type_text(text);
    }
    HWND editor_ = 0;
    HWND text_ = 0;
};

TEST_F(TextEditor, OpensAFileThroughTheOpenDialogAsAPersonWould) {
    start_from_shell();
    EXPECT_EQ(window_text(editor_), "Editor - (Untitled)");
    ASSERT_TRUE(choose_menu_item(editor_, "File>Open..."));
    HWND open = dialog("Open");
    ASSERT_TRUE(open);
    EXPECT_EQ(combo_items(GetDlgItem(open, IDC_CD_FILE_TYPE)),
              (std::vector<std::string>{"Text Files (*.txt)", "All Files (*.*)"}));
    // Of the three files in DOCS only SETTINGS.INI matches the pattern.
    enter_name(open, "C:\\DOCS\\*.ini");
    ASSERT_TRUE(IsWindow(open)) << "a pattern refilters the list and the dialog stays";
    EXPECT_EQ(lower(list_items(GetDlgItem(open, IDC_CD_FILE_LIST))), (std::vector<std::string>{"settings.ini"}));

    HWND dirs = GetDlgItem(open, IDC_CD_DIRECTORY_LIST);
    int notes = index_of(dirs, "notes");
    ASSERT_GE(notes, 0);
    double_click_list_item(dirs, notes);
    HWND files = GetDlgItem(open, IDC_CD_FILE_LIST);
    EXPECT_EQ(lower(list_items(files)), (std::vector<std::string>{"old.ini"}));
    ASSERT_TRUE(choose_combo_item(GetDlgItem(open, IDC_CD_FILE_TYPE), "All Files (*.*)"));
    ASSERT_EQ(lower(list_items(files)), (std::vector<std::string>{"old.ini", "todo.txt"}));
    click_list_item(files, 1);
    click(GetDlgItem(open, IDOK));

    EXPECT_FALSE(IsWindow(open));
    EXPECT_EQ(window_text(editor_), "Editor - TODO.TXT");
    EXPECT_EQ(window_text(text_), "Buy milk\r\nCall Ann\r\n") << "line ends shown as Windows has them";
    // Converting the line ends while loading must not count as a change by the user.
    EXPECT_EQ(SendMessage(text_, EM_GETMODIFY, 0, 0), 0);
}

TEST_F(TextEditor, AFileThatDoesNotExistIsRefusedWithItsMessage) {
    start_with("C:\\DOCS\\README.TXT");
    ASSERT_TRUE(choose_menu_item(editor_, "File>Open..."));
    HWND open = dialog("Open");
    ASSERT_TRUE(open);
    enter_name(open, "missing.txt");
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_NE(box->text.find("File not found"), std::string::npos) << box->text;
    // The message belongs to the dialog rather than to the editor, so answering it leads back to
    // the dialog.
    EXPECT_EQ(box->owner, open);
    answer_message_box(IDOK);
    EXPECT_TRUE(IsWindow(open));
    click(GetDlgItem(open, IDCANCEL));
    EXPECT_EQ(window_text(editor_), "Editor - README.TXT");
    EXPECT_EQ(window_text(text_), "Read me first.\r\n");
}

TEST_F(TextEditor, SaveAsOverAnExistingFileAsksAndNoKeepsIt) {
    start_with("C:\\DOCS\\README.TXT");
    // README.TXT ends with a line end, so the word lands on a line of its own: "Read me
    // first.\r\nMore."
    type_into_editor("More.");
    ASSERT_TRUE(choose_menu_item(editor_, "File>Save As..."));
    HWND save = dialog("Save As");
    ASSERT_TRUE(save);
    EXPECT_EQ(window_text(GetDlgItem(save, IDC_CD_FILE_NAME)), "README.TXT") << "the dialog starts at the document";
    enter_name(save, "letter.txt");
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_NE(box->text.find("already exists"), std::string::npos) << box->text;
    answer_message_box("No");
    ASSERT_TRUE(IsWindow(save)) << "No goes back to the dialog";
    click(GetDlgItem(save, IDCANCEL));
    EXPECT_EQ(read("DOCS/LETTER.TXT"), "Dear reader,\r\n");
    EXPECT_EQ(window_text(editor_), "Editor - README.TXT");
    // Neither the refused overwrite nor the cancelled dialog may clear the modified flag, or
    // closing would lose the text without a question.
    EXPECT_NE(SendMessage(text_, EM_GETMODIFY, 0, 0), 0) << "the text is still unsaved";

    ASSERT_TRUE(choose_menu_item(editor_, "File>Save As..."));
    // Typed without an extension this time. The question answered with Yes shows that the name was
    // completed to the existing LETTER.TXT before the check.
    enter_name(dialog("Save As"), "letter");
    answer_message_box("Yes");
    EXPECT_EQ(read("DOCS/LETTER.TXT"), "Read me first.\r\nMore.") << "the default extension completes the name";
    // Save As leaves the document it started from untouched.
    EXPECT_EQ(read("DOCS/README.TXT"), "Read me first.\r\n");
    EXPECT_EQ(window_text(editor_), "Editor - LETTER.TXT");
    EXPECT_EQ(files_in("DOCS"), (std::vector<std::string>{"LETTER.TXT", "README.TXT", "SETTINGS.INI"}))
        << "no temporary file is left";
}

TEST_F(TextEditor, AFailedSaveSaysSoAndKeepsTheTextAndTheFile) {
    start_with("C:\\DOCS\\README.TXT");
    type_into_editor("Precious words.");
    // Another program holds the file open, so it cannot be replaced.
    bool release = false;
    // A second task opens the file denying others both reading and writing, then waits in a
    // message loop so that the machine can still become idle. It captures release by reference, so
    // it has to finish before the test returns.
    HTASK holder = host::start_task("C:\\APPS\\HOLDER.EXE", [&](HINSTANCE, HINSTANCE) {
        DOSFILE* f = dos_fsopen("C:\\DOCS\\README.TXT", "rb", SH_DENYRW);
        MSG m;
        while (!release && GetMessage(&m, 0, 0, 0)) DispatchMessage(&m);
        if (f) dos_fclose(f);
        return 0;
    });
    // Gives the holder its turn to open the file before the save is tried.
    host::run_until_idle();

    ASSERT_TRUE(choose_menu_item(editor_, "File>Save"));
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, "Editor");
    EXPECT_NE(box->text.find("Cannot save the file C:\\DOCS\\README.TXT."), std::string::npos) << box->text;
    EXPECT_NE(box->text.find("in use"), std::string::npos) << box->text;
    answer_message_box(IDOK);
    EXPECT_EQ(read("DOCS/README.TXT"), "Read me first.\r\n");
    // A failed save must not leave a partial or temporary file behind either.
    EXPECT_EQ(files_in("DOCS"), (std::vector<std::string>{"LETTER.TXT", "README.TXT", "SETTINGS.INI"}));
    EXPECT_EQ(window_text(text_), "Read me first.\r\nPrecious words.");
    EXPECT_NE(SendMessage(text_, EM_GETMODIFY, 0, 0), 0);

    // Closing asks first; Cancel keeps the window, and once the file is
    // free, Yes saves it.
    PostMessage(editor_, WM_CLOSE, 0, 0);
    // The close is posted because a sent WM_CLOSE would not return while the question is showing.
    host::run_until_idle();
    box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "The text in the README.TXT file has changed.\n\nDo you want to save the changes?");
    answer_message_box("Cancel");
    EXPECT_TRUE(IsWindow(editor_));
    release = true;
    // The holder looks at release only between messages, so setting it is not enough: WM_NULL
    // makes GetMessage return, the loop condition then fails, and the file is closed.
    PostAppMessage(holder, WM_NULL, 0, 0);
    host::run_until_idle();
    PostMessage(editor_, WM_CLOSE, 0, 0);
    host::run_until_idle();
    // With the file free, Yes saves the text and the pending close goes through.
    answer_message_box("Yes");
    EXPECT_FALSE(IsWindow(editor_));
    EXPECT_EQ(read("DOCS/README.TXT"), "Read me first.\r\nPrecious words.");
}

TEST_F(TextEditor, ARefusedFileIsReportedAndTheEditorStaysAsItWas) {
    // The length is passed explicitly because the zero bytes would otherwise end the string after
    // "MZ".
    write("DOCS/BINARY.DAT", std::string("MZ\0\0\x01", 5));
    // 70,000 characters lie above the limit of 65,535 quoted in the expected message.
    write("DOCS/HUGE.TXT", std::string(70000, 'x'));
    start_with("C:\\DOCS\\README.TXT");
    struct Case {
        const char* name;
        const char* message;
    } cases[] = {
        {"binary.dat", "The file C:\\DOCS\\BINARY.DAT is not a text file."},
        {"huge.txt", "The file C:\\DOCS\\HUGE.TXT is too large for Editor, which holds up to 65,535 characters."},
    };
    // Both cases run in the same editor, so the second also shows that it still works after a
    // refusal. The names are typed in lower case without a folder, while the messages give the
    // full path in capitals.
    for (const auto& c : cases) {
        ASSERT_TRUE(choose_menu_item(editor_, "File>Open..."));
        enter_name(dialog("Open"), c.name);
        auto box = current_message_box();
        ASSERT_TRUE(box) << c.name;
        EXPECT_EQ(box->text, c.message);
        answer_message_box(IDOK);
        EXPECT_EQ(window_text(editor_), "Editor - README.TXT") << c.name;
        EXPECT_EQ(window_text(text_), "Read me first.\r\n") << c.name;
    }
}

TEST_F(TextEditor, ExitingWindowsAsksToSaveChangedText) {
    start_from_shell();
    type_into_editor("Draft");
    // The person goes back to Program Manager and leaves Windows.
    HWND frame = FindWindow("Progman", nullptr);
    // The editor was in front after the typing; the shell is activated and allowed to settle
    // before its menu is used.
    SetActiveWindow(frame);
    host::run_until_idle();
    ASSERT_TRUE(choose_menu_item(frame, "File>Exit Windows..."));
    // Confirms Program Manager's own question; the editor's question about the changed text comes
    // after it.
    answer_message_box("OK");
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "The text in the (Untitled) file has changed.\n\nDo you want to save the changes?");
    answer_message_box("Cancel");
    EXPECT_FALSE(host::session_ended()) << "Cancel keeps the session";
    EXPECT_EQ(window_text(text_), "Draft");

    // The same route again, now with Yes, after the cancelled attempt left the text and the
    // session intact.
    SetActiveWindow(frame);
    host::run_until_idle();
    ASSERT_TRUE(choose_menu_item(frame, "File>Exit Windows..."));
    answer_message_box("OK");
    answer_message_box("Yes");
    HWND save = dialog("Save As");
    ASSERT_TRUE(save) << "an untitled text is saved under a name the person gives";
    // The text has no file yet, so the name is given with its full path and does not depend on the
    // folder the dialog shows.
    enter_name(save, "C:\\DOCS\\DRAFT.TXT");
    // The exit begun in Program Manager carries on once the text is saved, without a further
    // request.
    EXPECT_TRUE(host::session_ended());
    EXPECT_EQ(read("DOCS/DRAFT.TXT"), "Draft");
}

}  // namespace
}  // namespace vtl::test
