// Run... from the launcher's menu: the chosen file runs, a document with
// the program associated with it, several chosen files each in turn.
#include "harness/shell_actions.h"
#include "launcher_fixture.h"

namespace vtl::test {
namespace {

// Runs files through the launcher's Run dialog and checks either the commands that were executed
// or the message box shown instead. SetUp writes the files, boots, associates txt with the editor
// and bad with BROKEN.EXE, and only then starts the launcher. Each test hands its choices to
// run_with, which opens the dialog, types them and expects it to close, and then looks at the end
// of exec_commands or at the current box.
class LauncherRun : public LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        // BROKEN.EXE holds plain text, so it exists but cannot start as a program, and DATA.XYZ
        // has an extension that is given no association below.
        for (const char* f : {"DOCS/A.TXT", "DOCS/B.TXT", "DOCS/DATA.XYZ", "APPS/BROKEN.EXE", "DOCS/PLAN.BAD"})
            write_host_file(f, "text\r\n");
        boot();
        set_association("txt", "editor.exe");
        set_association("bad", "C:\\APPS\\BROKEN.EXE");
        launcher_ = start_launcher();
        ASSERT_TRUE(launcher_);
    }
    // Opens Run... and chooses what is typed, one step per text (a
    // directory to go to, then the names).
    void run_with(const std::vector<std::string>& typed, bool several = false) {
        {
            // The held M covers only the menu choice: the object ends with this block, before
            // anything is typed into the dialog, and a single choice never creates it.
            std::optional<KeysHeld> m;
            if (several) m.emplace(std::initializer_list<WORD>{'M'});
            ASSERT_TRUE(choose_system_menu_item(launcher_, "Run..."));
        }
        HWND dialog = FindWindow(nullptr, "Run");
        ASSERT_TRUE(dialog);
        for (const std::string& text : typed) {
            SetWindowText(find_child_by_id(dialog, 1152), text.c_str());
            click(find_child_by_id(dialog, IDOK));
        }
        EXPECT_FALSE(IsWindow(dialog));
    }
    HWND launcher_ = 0;
};

TEST_F(LauncherRun, ADocumentRunsWithItsProgramAndAProgramAlone) {
    struct Case {
        const char* chosen;
        const char* command;
    };
    const Case cases[] = {
        {"C:\\DOCS\\A.TXT", "C:\\WINDOWS\\EDITOR.EXE C:\\DOCS\\A.TXT"},
        {"C:\\WINDOWS\\EDITOR.EXE", "C:\\WINDOWS\\EDITOR.EXE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        run_with({c.chosen});
        ASSERT_FALSE(exec_commands().empty());
        // The list grows from case to case, so the last entry is the one this case added.
        EXPECT_EQ(exec_commands().back(), c.command);
        EXPECT_FALSE(current_message_box());
    }
}

TEST_F(LauncherRun, SeveralChosenFilesRunEachWithItsProgramInOrder) {
    // Commands recorded before this point are not this test's, so the two new ones are expected at
    // before and before + 1.
    size_t before = exec_commands().size();
    run_with({"C:\\DOCS", "a.txt b.txt"}, true);
    std::vector<std::string> commands = exec_commands();
    ASSERT_EQ(commands.size(), before + 2);
    EXPECT_EQ(commands[before], "C:\\WINDOWS\\EDITOR.EXE C:\\DOCS\\A.TXT");
    EXPECT_EQ(commands[before + 1], "C:\\WINDOWS\\EDITOR.EXE C:\\DOCS\\B.TXT");
}

TEST_F(LauncherRun, AFileWithoutAProgramOrWithOneThatCannotStartSaysSo) {
    struct Case {
        const char* chosen;
        const char* text;
    };
    const Case cases[] = {
        {"C:\\DOCS\\DATA.XYZ",
         "No application has been associated with this file. Use the File/Associate option in File Manager to "
         "associate this file with an application."},
        {"C:\\DOCS\\PLAN.BAD",
         "The application associated with this file could not be found. Please verify the association using the "
         "File/Associate option in File Manager."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        run_with({c.chosen});
        auto box = current_message_box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, c.text);
        EXPECT_EQ(box->caption, "Vantrel");
        // The box is answered before the next case, which would otherwise find this one's text.
        answer_message_box(IDOK);
        EXPECT_EQ(launcher_window(), launcher_);
    }
}

}  // namespace
}  // namespace vtl::test
