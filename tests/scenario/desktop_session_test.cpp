// The end of the Windows session in the desktop program, whatever the
// moment: during each of Vantrel's start-up warnings, with a program that
// still asks about unsaved work, on SIGTERM, and when a script cannot
// write its screenshot. Only a real crash shows the crash warning at the
// next start.
#include "desktop_fixture.h"

namespace vtl::test {
namespace {

constexpr const char* kCrashWarning = "did not shut down properly";

class DesktopSession : public DefaultMachine {
protected:
    // The program killed while Vantrel runs: a real crash.
    void crash() {
        DesktopProcess p({"--headless"}, data_.path(), environment());
        ASSERT_TRUE(p.wait_for_line("Started the shell")) << p.output();
        p.signal(SIGKILL);
        EXPECT_EQ(p.finish(), 128 + SIGKILL);
    }
};

TEST_F(DesktopSession, EndedDuringEitherStartUpWarningTheNextStartIsClean) {
    ASSERT_EQ(run("assert Vantrel Over The Hill Warning\nquit\n"), 0) << output_;

    crash();
    ASSERT_EQ(run(std::string("assert ") + kCrashWarning + "\nquit\n"), 0) << "told truthfully\n" << output_;

    // A script that ends without quit ends the session all the same.
    EXPECT_EQ(run(std::string("assert-not ") + kCrashWarning + "\nassert Vantrel Over The Hill Warning\n"), 0)
        << output_;
    EXPECT_EQ(run(std::string("assert-not ") + kCrashWarning + "\n"), 0) << output_;
}

TEST_F(DesktopSession, TheCrashWarningsHelpShowsItsPage) {
    ASSERT_EQ(run("quit\n"), 0) << output_;
    crash();
    EXPECT_EQ(run(std::string("assert ") + kCrashWarning + "\nkey Alt+H\nwait-for Vantrel Help\n"
                  "assert Vantrel keeps a mark in its database\nassert Close Windows with File > Exit Windows in Program Manager\n"
                  "screenshot shots/crash-help.png\nquit\n"),
              0)
        << output_;
    EXPECT_FALSE(printed("Cannot find the help file")) << output_;
}

TEST_F(DesktopSession, AProgramStillAskingIsNamedAndTheSessionEndedByForce) {
    ASSERT_EQ(run(std::string(kAnswerAgeWarning) + "start C:\\WINDOWS\\EDITOR.EXE\ntype unsaved\nquit\n",
                  {"--quit-timeout", "200"}),
              3)
        << output_;
    EXPECT_TRUE(printed("the Windows session has not ended after 200 ms: \"Editor\"")) << output_;
    EXPECT_TRUE(printed("Do you want to save the changes?\") is still asking; ending the session by force.")) << output_;
    EXPECT_EQ(run(std::string("assert-not ") + kCrashWarning + "\n"), 0) << "Vantrel was shut down in order\n" << output_;
}

TEST_F(DesktopSession, SigtermEndsTheSessionInOrder) {
    ASSERT_EQ(run(std::string(kAnswerAgeWarning) + "quit\n"), 0) << output_;
    DesktopProcess p({"--headless"}, data_.path(), environment());
    ASSERT_TRUE(p.wait_for_line("Started the shell")) << p.output();
    p.signal(SIGTERM);
    EXPECT_EQ(p.finish(), 0) << p.output();
    EXPECT_NE(p.output().find("Session ended."), std::string::npos) << p.output();
    EXPECT_EQ(run(std::string("assert-not ") + kCrashWarning + "\nassert Program Manager\n"), 0) << output_;
}

TEST_F(DesktopSession, AScreenshotThatCannotBeWrittenStopsTheScriptInOrder) {
    std::ofstream(data_.path() / "plain-file") << "not a folder";
    fs::path shot = data_.path() / "plain-file" / "shot.png";
    EXPECT_EQ(run(std::string(kAnswerAgeWarning) + "screenshot " + shot.string() + "\nquit\n"), 1) << output_;
    EXPECT_TRUE(printed("script.txt:5: cannot write the screenshot " + shot.string())) << output_;
    EXPECT_EQ(run(std::string("assert-not ") + kCrashWarning + "\n"), 0) << output_;
}

}  // namespace
}  // namespace vtl::test
