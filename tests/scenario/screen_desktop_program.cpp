// The desktop program as a person or a script runs it: headless with a
// script that takes a screenshot, a script's mistake reported with its
// line, and a real window when the host has a display.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "harness/machine_fixture.h"
#include "screen/png_file.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;

// The program is built beside the test programs' folder.
fs::path desktop_program() {
    // readlink writes no terminating zero, so the string below is built from the count it returns.
    // From there the path goes two parents up and down again: /b/tests/run gives
    // /b/desktop/vtldesktop. On failure the path is empty, which SetUp finds not to exist, and it
    // skips the test.
    std::array<char, 4096> self{};
    ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) return {};
    return fs::path(std::string(self.data(), static_cast<size_t>(n))).parent_path().parent_path() / "desktop" / "vtldesktop";
}

// The status is the wait status from pclose, not a bare exit code: 0 means the command exited with
// 0, and -1 stays when the pipe could not be opened.
struct ProgramRun {
    int status = -1;
    std::vector<std::string> lines;
};

// The shell reads args as they stand, so callers quote their paths. 2>&1 folds errors into the
// same lines, and timeout ends a hung run after 120 seconds with a status other than 0.
ProgramRun run_program(const std::string& args, const std::string& environment = "") {
    ProgramRun r;
    std::string command = environment + " timeout 120 '" + desktop_program().string() + "' " + args + " 2>&1";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return r;
    std::array<char, 512> line{};
    // A line longer than 511 characters arrives in pieces, each its own entry. A last line without
    // a newline is kept whole.
    while (std::fgets(line.data(), static_cast<int>(line.size()), p)) {
        std::string s = line.data();
        if (!s.empty() && s.back() == '\n') s.pop_back();
        r.lines.push_back(s);
    }
    r.status = pclose(p);
    return r;
}

class DesktopProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp, and the test's body does not run.
        if (!fs::exists(desktop_program())) GTEST_SKIP() << "no desktop program at " << desktop_program();
        // An ofstream makes no folders, so they come first. Each unnamed stream closes at the end
        // of its statement, so the files are complete before the program starts.
        fs::create_directories(dir_.path() / "c" / "WINDOWS" / "SYSTEM");
        std::ofstream(dir_.path() / "c" / "WINDOWS" / "WIN.INI") << "[windows]\r\n";
        std::ofstream(dir_.path() / "machine.ini") << "[machine]\nscreen = 640x480\nclock = virtual\n[drives]\nC = c\n";
    }
    std::string write_script(const std::string& text) {
        fs::path p = dir_.path() / "script.txt";
        std::ofstream(p) << text;
        return p.string();
    }
    std::string machine() const { return (dir_.path() / "machine.ini").string(); }
    fs::path path(const std::string& name) const { return dir_.path() / name; }

private:
    TempDir dir_;
};

TEST_F(DesktopProgram, RunsAScriptHeadlessAndWritesItsScreenshot) {
    std::string script = write_script("# the desktop as it starts\nwait 100\nmove 10 10\nscreenshot shots/start.png\nquit\n");
    ProgramRun r = run_program("--headless --machine '" + machine() + "' --script '" + script + "'");
    EXPECT_EQ(r.status, 0);
    ASSERT_FALSE(r.lines.empty());
    EXPECT_NE(r.lines.front().find("headless"), std::string::npos) << r.lines.front();
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    // The fixture makes no shots folder, so the program has to. The script's relative path counts
    // from the folder that holds the script and machine.ini.
    ASSERT_TRUE(platform::read_png(path("shots/start.png").string(), pixels, w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // Rows follow each other without gaps: 240 * 640 + 320 = 153920 is the middle of the screen.
    EXPECT_EQ(pixels[static_cast<size_t>(240 * w + 320)], 0xC0C0C0u);  // the desktop's colour
}

TEST_F(DesktopProgram, AScriptStartsAProgramChoosesItsMenuAndChecksWhatShows) {
    install_module(path("c"), "EDITOR.EXE", "C:\\WINDOWS");
    std::ofstream(path("c/NOTE.TXT")) << "hello\r\n";
    std::string script = write_script(
        "start C:\\WINDOWS\\EDITOR.EXE C:\\NOTE.TXT\n"
        "assert Editor - NOTE.TXT\n"
        "menu Editor - NOTE.TXT | File>Exit\n"
        "assert Editor - NOTE.TXT\n");
    ProgramRun r = run_program("--headless --machine '" + machine() + "' --script '" + script + "'");
    EXPECT_NE(r.status, 0) << "the editor has gone when the last line looks for it";
    bool reported = false;
    for (auto& line : r.lines) reported |= line.find("script line 4: no window shows") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(DesktopProgram, AScriptsMistakeEndsTheRunWithItsLine) {
    std::string script = write_script("wait 10\nfrobnicate 1 2\nquit\n");
    ProgramRun r = run_program("--headless --machine '" + machine() + "' --script '" + script + "'");
    EXPECT_NE(r.status, 0);
    bool told = false;
    // The line number and the unknown word must stand in the same line of output.
    for (auto& l : r.lines) told |= l.find("line 2") != std::string::npos && l.find("frobnicate") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(DesktopProgram, ShowsAWindowWhenTheHostHasADisplay) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "the host has no display";
    std::string script = write_script("screenshot shown.png\nquit\n");
    // The display's libraries keep memory to the end of the process, which a
    // sanitizer build would report as leaks of the program.
    ProgramRun r = run_program("--machine '" + machine() + "' --script '" + script + "'", "ASAN_OPTIONS=detect_leaks=0");
    ASSERT_FALSE(r.lines.empty());
    // A variable that is set may still name a display that cannot be opened. The program then says
    // so in its first line, which counts as a skip and not as a failure.
    if (r.lines.front().find("no display") != std::string::npos) GTEST_SKIP() << r.lines.front();
    EXPECT_NE(r.lines.front().find("window"), std::string::npos) << r.lines.front();
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(fs::exists(path("shown.png")));
}

}  // namespace
}  // namespace vtl::test
