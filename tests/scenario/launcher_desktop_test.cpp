// Vantrel on the default machine of the desktop program: installed in
// C:\VTL and started from the StartUp group, its icon and menu on the
// screen, and added once to a machine laid out before it was part of it.
#include "desktop_fixture.h"
#include "vantrel_modules.h"

namespace vtl::test {
namespace {

size_t count_of(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(DefaultMachine, StartsVantrelFromItsStartUpGroup) {
    // The icon lies in the bottom left corner of the screen.
    ASSERT_EQ(run(std::string(kAnswerAgeWarning) +
                  "screenshot shots/first-start.png\n"
                  "assert Vantrel\n"
                  "screenshot shots/vantrel.png\n"
                  "click 36 428\n"
                  "screenshot shots/vantrel-menu.png\n"
                  "key Escape\n"
                  "quit\n"),
              0)
        << output_;
    for (const char* module : build::kVantrelModules)
        EXPECT_TRUE(printed(std::string("Installed ") + module + " in C:\\VTL.")) << output_;
    EXPECT_TRUE(fs::exists(c("VTL/DATA/VTLDB.DB"))) << "the core ran with the data directory of WIN.INI";
    EXPECT_TRUE(fs::exists(c("VTL/DATA/VTLDB.IDX")));
    EXPECT_EQ(read_file(c("VTL/DATA/looktext.des")),
              "C:\\VTL\\looktext.dll *.txt,*.ini,*.bat,*.log,*.sys,*.des,*.htm,*.c,*.h\r\nC:\\VTL\\lookarc.dll *.zip\r\n");
    EXPECT_NE(read_file(c("VTL/MORVANE.HTM")).find("http://www.vantrel.example/"), std::string::npos);
    EXPECT_TRUE(fs::exists(data_.path() / "shots" / "vantrel.png"));
    EXPECT_TRUE(fs::exists(data_.path() / "shots" / "vantrel-menu.png"));
}

TEST_F(DefaultMachine, AMachineLaidOutBeforeGetsVantrelOnceAndKeepsTheUsersSettings) {
    ASSERT_EQ(run("quit\n"), 0) << output_;
    // The machine as it was before Vantrel came with it, with settings of
    // the user's own.
    fs::remove_all(c("VTL"));
    std::ofstream(c("WINDOWS/WIN.INI"), std::ios::trunc) << "[windows]\r\nload=\r\n";
    std::ofstream(c("WINDOWS/PROGMAN.INI"), std::ios::trunc)
        << "[Settings]\r\nStartUp=Autostart\r\n[Groups]\r\nOrder=1 2\r\n"
        << "[Group1]\r\nName=Main\r\nItem1=Editor\r\nCommand1=C:\\WINDOWS\\EDITOR.EXE\r\n"
        << "[Group2]\r\nName=Autostart\r\nItem1=Editor\r\nCommand1=C:\\WINDOWS\\EDITOR.EXE\r\n";

    ASSERT_EQ(run("quit\n"), 0) << output_;
    EXPECT_TRUE(printed("Installed VTL.EXE in C:\\VTL.")) << output_;
    EXPECT_TRUE(printed("Set [Vantrel] VTL_Path=C:\\VTL\\DATA in WIN.INI.")) << output_;
    EXPECT_TRUE(printed("Added Vantrel to the Autostart group.")) << output_;
    EXPECT_TRUE(printed("Installed C:\\VTL\\DATA\\looktext.des.")) << output_;
    std::string groups = read_file(c("WINDOWS/PROGMAN.INI"));
    EXPECT_NE(groups.find("Item2=Vantrel\r\nCommand2=C:\\VTL\\VTL.EXE\r\nDirectory2=C:\\VTL"), std::string::npos)
        << groups;
    EXPECT_TRUE(fs::exists(c("VTL/DATA/VTLDB.DB"))) << "Vantrel ran from the StartUp group\n" << output_;

    // Later starts leave the set-up to the user: the item removed and the
    // data directory moved stay so.
    std::ofstream(c("WINDOWS/PROGMAN.INI"), std::ios::trunc) << groups.substr(0, groups.find("Item2=Vantrel"));
    std::ofstream(c("WINDOWS/WIN.INI"), std::ios::trunc) << "[windows]\r\n[Vantrel]\r\nVTL_Path=C:\\MINE\r\n";
    ASSERT_EQ(run("quit\n"), 0) << output_;
    EXPECT_FALSE(printed("Added Vantrel")) << output_;
    EXPECT_EQ(count_of(read_file(c("WINDOWS/PROGMAN.INI")), "VTL.EXE"), 0u);
    EXPECT_EQ(read_file(c("WINDOWS/WIN.INI")), "[windows]\r\n[Vantrel]\r\nVTL_Path=C:\\MINE\r\n");
}

}  // namespace
}  // namespace vtl::test
