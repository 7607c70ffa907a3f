// The desktop program with the default machine: laid out on first use in
// the user's data directory, the shell and its groups started, a script
// that opens a document in the editor as a person would, and later starts
// that leave the user's files alone while the machine's programs are
// brought up to date.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "harness/machine_fixture.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

// The program is built beside the test programs' folder.
fs::path desktop_program() {
    std::array<char, 4096> self{};
    ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) return {};
    return fs::path(std::string(self.data(), static_cast<size_t>(n))).parent_path().parent_path() / "desktop" /
           "vtldesktop";
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class DefaultMachine : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(desktop_program())) GTEST_SKIP() << "no desktop program at " << desktop_program();
    }
    // Runs the program on the default machine of a data directory of the
    // test's own; returns its exit status and keeps what it printed.
    int run(const std::string& script_text) {
        fs::path script = data_.path() / "script.txt";
        std::ofstream(script) << script_text;
        std::string command = "XDG_DATA_HOME='" + data_.path().string() + "' timeout 120 '" +
                              desktop_program().string() + "' --headless --script '" + script.string() + "' 2>&1";
        output_.clear();
        FILE* p = popen(command.c_str(), "r");
        if (!p) return -1;
        std::array<char, 512> line{};
        while (std::fgets(line.data(), static_cast<int>(line.size()), p)) output_ += line.data();
        int status = pclose(p);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    bool printed(const std::string& text) const { return output_.find(text) != std::string::npos; }
    fs::path c(const std::string& relative) const { return data_.path() / "vantrel" / "machine" / "c" / relative; }

    TempDir data_;
    std::string output_;
};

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
    "key Alt+F\n"
    "key X\n"
    "key Enter\n";

TEST_F(DefaultMachine, IsLaidOutOnFirstUseAndRunsTheDemo) {
    EXPECT_EQ(run(kDemo), 0) << "the shell's exit code\n" << output_;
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
