// The desktop program with the default machine: laid out on first use in
// the user's data directory, the shell and its groups started, a script
// that opens a document in the editor as a person would, and later starts
// that leave the user's files alone while the machine's programs are
// brought up to date.
#include "desktop_fixture.h"

namespace vtl::test {
namespace {

// The demo: the editor from the Main group (in front, its first item
// selected), README.TXT opened through File Open and saved under another
// name through Save As, the editor left and then Windows, from Program
// Manager. The script has no "quit": the program ends when the shell ends
// the session.
const char* kDemo =
    "key Enter\n"
    "key Alt+F\n"
    "key O\n"
    "type C:\\DOCS\\README.TXT\n"
    "key Enter\n"
    "screenshot shots/readme.png\n"
    "key Alt+F\n"
    "key A\n"
    "type C:\\DOCS\\COPY.TXT\n"
    "key Enter\n"
    "key Alt+F\n"
    "key X\n"
    // Leaving the editor makes Program Manager, active before it, active
    // again (not Vantrel's icon): its File menu is at hand.
    "key Alt+F\n"
    "key X\n"
    "key Enter\n";

TEST_F(DefaultMachine, IsLaidOutOnFirstUseAndRunsTheDemo) {
    EXPECT_EQ(run(std::string(kAnswerAgeWarning) + kDemo), 0) << "the shell's exit code\n" << output_;
    EXPECT_TRUE(printed("Laid out the default machine in")) << output_;
    EXPECT_TRUE(printed("Installed PROGMAN.EXE in C:\\WINDOWS.")) << output_;
    EXPECT_TRUE(printed("Installed EDITOR.EXE in C:\\WINDOWS.")) << output_;
    EXPECT_TRUE(printed("Started the shell C:\\WINDOWS\\PROGMAN.EXE")) << output_;
    EXPECT_TRUE(fs::exists(c("DOCS/README.TXT")));
    EXPECT_FALSE(fs::exists(c("TEMP/.keep"))) << "the template's folder markers stay in the sources";
    EXPECT_EQ(read_file(c("DOCS/COPY.TXT")), read_file(c("DOCS/README.TXT")))
        << "the editor showed README.TXT and saved it again\n" << output_;
    EXPECT_TRUE(fs::exists(data_.path() / "shots" / "readme.png"));
}

TEST_F(DefaultMachine, LaterStartsKeepTheUsersFilesAndUpdateOnlyTheMachinesPrograms) {
    ASSERT_EQ(run("quit\n"), 0) << output_;
    std::ofstream(c("DOCS/README.TXT"), std::ios::trunc) << "mine";
    fs::remove(c("DOCS/LETTER.TXT"));
    std::ofstream(c("WINDOWS/WIN.INI"), std::ios::app) << "[Vantrel]\r\nVTL_Path=C:\\VTL\r\n";
    std::string groups = read_file(c("WINDOWS/PROGMAN.INI"));
    std::ofstream(c("WINDOWS/EDITOR.EXE"), std::ios::trunc) << "an old editor";

    ASSERT_EQ(run("quit\n"), 0) << output_;
    EXPECT_FALSE(printed("Laid out")) << output_;
    EXPECT_TRUE(printed("Installed EDITOR.EXE in C:\\WINDOWS.")) << output_;
    EXPECT_FALSE(printed("Installed PROGMAN.EXE")) << "an unchanged program is left as it is\n" << output_;
    EXPECT_NE(read_file(c("WINDOWS/EDITOR.EXE")), "an old editor");
    EXPECT_EQ(read_file(c("DOCS/README.TXT")), "mine");
    EXPECT_FALSE(fs::exists(c("DOCS/LETTER.TXT"))) << "a file the user deleted stays deleted";
    EXPECT_NE(read_file(c("WINDOWS/WIN.INI")).find("VTL_Path=C:\\VTL"), std::string::npos);
    EXPECT_EQ(read_file(c("WINDOWS/PROGMAN.INI")).find("Name=Main"), groups.find("Name=Main"));
}

}  // namespace
}  // namespace vtl::test
