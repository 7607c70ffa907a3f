// WinHelp: the help window, its topics, its messages and the call log.
#include "harness/machine_fixture.h"
#include "harness/shell_actions.h"
#include "harness/test_windows.h"
#include "harness/user_actions.h"
#include "platform/shell.h"

namespace vtl::test {
namespace {

// Opens help topics through WinHelp and through the help program's command line, and compares what
// the help window shows with the recorded state. The fixture installs one help file before
// booting. The tests look at the result from two sides: help_window gives the state behind the
// window, and topic_text reads the text from the window itself. Failures also raise a message box,
// which a test has to answer before it goes on.
class ShellHelp : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        install_module(c_drive(), "SHTEST.HLP", "C:\\VTL");
        boot();
    }

    // Reads the topic pane inside the help window. The result is empty when either window is
    // absent, and at most 511 characters long.
    std::string topic_text() {
        HWND help = FindWindow("MS_WINHELP", nullptr);
        HWND topic = help ? FindWindowOfClass(help, "MS_WINTOPIC") : 0;
        char text[512] = "";
        if (topic) GetWindowText(topic, text, sizeof text);
        return text;
    }

    // FindWindow sees only top-level windows, so the pane has to be found by walking the children.
    // Only direct children are visited; the class name is compared without regard to case, and 0
    // means no match.
    static HWND FindWindowOfClass(HWND parent, const char* cls) {
        for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            char name[32];
            GetClassName(c, name, sizeof name);
            if (lstrcmpi(name, cls) == 0) return c;
        }
        return 0;
    }
};

// Each command must have taken effect by the time WinHelp returns, since the state is read without
// running the machine in between.
TEST_F(ShellHelp, ShowsTopicsByContextContentsAndKeyword) {
    HWND owner = 0;
    host::start_task("C:\\VTL\\VTL.EXE", [&](HINSTANCE, HINSTANCE) {
        owner = create_test_window("Vantrel", nullptr);
        return run_message_loop();
    });
    host::run_until_idle();
    // For the two keyword commands, data carries a pointer to the text. Context 20 comes last
    // because the text check after the loop expects that topic to be showing.
    struct Case {
        UINT command;
        LPARAM data;
        unsigned topic;
    } cases[] = {
        {HELP_CONTEXT, 6012, 6012},
        {HELP_CONTENTS, 0, 10},
        {HELP_KEY, reinterpret_cast<LPARAM>("RECOVERY"), 6012},
        {HELP_PARTIALKEY, reinterpret_cast<LPARAM>("crash"), 6012},
        {HELP_CONTEXT, 20, 20},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(WinHelp(owner, "C:\\VTL\\SHTEST.HLP", c.command, c.data)) << c.command;
        auto state = help_window();
        ASSERT_TRUE(state) << c.command;
        EXPECT_TRUE(state->showing_topic) << c.command;
        EXPECT_EQ(state->topic, c.topic) << c.command;
    }
    HWND help = FindWindow("MS_WINHELP", "Test Help");
    ASSERT_TRUE(help) << "the window is titled with the file's title";
    EXPECT_TRUE(IsWindowVisible(help));
    EXPECT_NE(GetWindowTask(help), GetWindowTask(owner)) << "the help window has a task of its own";
    // The literal is split after \xDC because the following b and e are hex digits and would
    // otherwise be read as part of the escape.
    EXPECT_EQ(topic_text(), "Ein \xDC" "berblick.\r\n") << "the text in the machine's character set";
    EXPECT_TRUE(WinHelp(owner, "C:\\VTL\\SHTEST.HLP", HELP_CONTEXT, 6012));
    EXPECT_EQ(topic_text(), "The program did not end normally.\r\n# It starts again.\r\n");

    // Five calls from the table and the repeated context 6012. Entry 2 is the HELP_KEY call, whose
    // keyword is logged as text.
    ASSERT_EQ(help_calls().size(), 6u);
    EXPECT_EQ(help_calls()[2].owner, owner);
    EXPECT_EQ(help_calls()[2].file, "C:\\VTL\\SHTEST.HLP");
    EXPECT_EQ(help_calls()[2].command, static_cast<UINT>(HELP_KEY));
    EXPECT_EQ(help_calls()[2].key, "RECOVERY");
    EXPECT_EQ(help_calls()[0].data, 6012);

    // Fetched while the window still exists; afterwards its handle could no longer lead to the
    // task.
    HTASK help_task = GetWindowTask(help);
    EXPECT_TRUE(WinHelp(owner, "C:\\VTL\\SHTEST.HLP", HELP_QUIT, 0));
    host::run_until_idle();
    EXPECT_FALSE(IsWindow(help));
    EXPECT_FALSE(host::task_alive(help_task));
}

// WinHelp returns TRUE even when the file or topic cannot be found. The error is told to the user
// instead, both as the pane's text and in a message box.
TEST_F(ShellHelp, MissingFilesAndTopicsAreShownAsMessages) {
    struct Case {
        const char* file;
        UINT command;
        LPARAM data;
        const char* message;
    } cases[] = {
        {"C:\\VTL\\SHTEST.HLP", HELP_CONTEXT, 999, "Help topic does not exist."},
        {"C:\\VTL\\NONE.HLP", HELP_CONTENTS, 0, "Cannot find the help file C:\\VTL\\NONE.HLP."},
        {"C:\\VTL\\SHTEST.HLP", HELP_KEY, reinterpret_cast<LPARAM>("nothing"), "No topic has the keyword \"nothing\"."},
        {"", HELP_HELPONHELP, 0, "Cannot find the help file C:\\WINHELP.HLP."},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(WinHelp(0, c.file, c.command, c.data)) << c.message;
        auto state = help_window();
        ASSERT_TRUE(state);
        EXPECT_FALSE(state->showing_topic) << c.message;
        EXPECT_EQ(state->error, c.message);
        EXPECT_EQ(topic_text(), c.message);
        // The window's text is set at once, but the box appears only after the help task has run.
        host::run_until_idle();
        auto box = current_message_box();
        ASSERT_TRUE(box) << c.message;
        EXPECT_EQ(box->text, c.message);
        EXPECT_EQ(box->owner, state->window);
        // The box has to be closed before the next case, or that case could find this one's
        // message.
        EXPECT_TRUE(answer_message_box(IDOK));
        host::run_until_idle();
        EXPECT_FALSE(current_message_box());
    }
    EXPECT_FALSE(WinHelp(0, nullptr, HELP_CONTEXT, 1)) << "a help file is needed";
}

TEST_F(ShellHelp, TheHelpProgramRunsFromACommandLineAndFindsFilesOnThePath) {
    // WinExec reports only that WINHELP itself started. The help file lies in C:\VTL, where the
    // program does not look, so the failure shows up later as a message.
    EXPECT_GT(WinExec("WINHELP SHTEST.HLP", SW_SHOW), 32u) << "not found: shows the message";
    host::run_until_idle();
    ASSERT_TRUE(help_window());
    EXPECT_FALSE(help_window()->showing_topic);
    ASSERT_TRUE(current_message_box());
    answer_message_box(IDOK);
    // A help file on the PATH is found wherever the caller is.
    std::filesystem::copy_file(host_path("VTL/SHTEST.HLP"), host_path("WINDOWS/SHTEST.HLP"));
    // The copy in C:\WINDOWS can now be found by its bare name. The second help program passes the
    // file to the running one and ends, which leaves one task.
    EXPECT_GT(WinExec("C:\\WINDOWS\\WINHELP.EXE SHTEST.HLP", SW_SHOW), 32u) << "a second copy hands over its file";
    host::run_until_idle();
    auto state = help_window();
    ASSERT_TRUE(state);
    EXPECT_EQ(state->file, "C:\\WINDOWS\\SHTEST.HLP");
    // With no topic on the command line the contents topic is shown, number 10 in this file.
    EXPECT_EQ(state->topic, 10u);
    EXPECT_EQ(host::tasks().size(), 1u) << "only the first help program still runs";
}

}  // namespace
}  // namespace vtl::test
