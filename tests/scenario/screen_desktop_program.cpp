// The desktop program on a small machine of the test's own: headless with
// a script that takes a screenshot, a script that drives a program, and
// the first line telling why it runs headless.
#include <vector>

#include "desktop_fixture.h"
#include "platform/host_probe.h"

namespace vtl::test {
namespace {

class DesktopProgram : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(desktop_program())) GTEST_SKIP() << "no desktop program at " << desktop_program();
        fs::create_directories(dir_.path() / "c" / "WINDOWS" / "SYSTEM");
        std::ofstream(dir_.path() / "c" / "WINDOWS" / "WIN.INI") << "[windows]\r\n";
        std::ofstream(dir_.path() / "machine.ini") << "[machine]\nscreen = 640x480\nclock = virtual\n[drives]\nC = c\n";
    }
    // Runs the program on the machine with a script; the exit code.
    int run(const std::string& script, std::vector<std::string> options = {"--headless"},
            const std::vector<std::string>& environment = {}) {
        std::ofstream(path("script.txt"), std::ios::trunc) << script;
        options.insert(options.end(), {"--machine", path("machine.ini").string(), "--script", path("script.txt").string()});
        DesktopProcess p(options, dir_.path(), environment);
        int code = p.finish();
        output_ = p.output();
        return code;
    }
    fs::path path(const std::string& name) const { return dir_.path() / name; }
    std::string first_line() const { return output_.substr(0, output_.find('\n')); }

    TempDir dir_;
    std::string output_;
};

TEST_F(DesktopProgram, RunsAScriptHeadlessAndWritesItsScreenshot) {
    EXPECT_EQ(run("# the desktop as it starts\nwait 100\nmove 10 10\nscreenshot shots/start.png\nquit\n"), 0) << output_;
    EXPECT_NE(first_line().find("headless"), std::string::npos) << output_;
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    ASSERT_TRUE(host::read_png(path("shots/start.png").string(), pixels, w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(pixels[static_cast<size_t>(240 * w + 320)], 0xC0C0C0u);  // the desktop's colour
}

TEST_F(DesktopProgram, AScriptStartsAProgramChoosesItsMenuAndChecksWhatShows) {
    install_module(path("c"), "EDITOR.EXE", "C:\\WINDOWS");
    std::ofstream(path("c/NOTE.TXT")) << "hello\r\n";
    EXPECT_EQ(run("start C:\\WINDOWS\\EDITOR.EXE C:\\NOTE.TXT\n"
                  "assert Editor - NOTE.TXT\n"
                  "assert hello\n"
                  "menu Editor - NOTE.TXT | File>Exit\n"
                  "assert Editor - NOTE.TXT\n"),
              1)
        << output_;
    EXPECT_NE(output_.find("script.txt:5: no window shows \"Editor - NOTE.TXT\""), std::string::npos) << output_;
}

// Without a display the program does not try to open a window at all; the
// first line says that it runs headless and why.
TEST_F(DesktopProgram, RunsHeadlessWithoutADisplayAndSaysWhy) {
    EXPECT_EQ(run("quit\n", {}, {"DISPLAY", "WAYLAND_DISPLAY"}), 0) << output_;
    EXPECT_EQ(first_line(), "Vantrel desktop: running headless: no window can be shown (neither DISPLAY nor "
                            "WAYLAND_DISPLAY is set).")
        << output_;
    EXPECT_EQ(output_.find("XDG_RUNTIME_DIR"), std::string::npos) << "no video driver was probed\n" << output_;
}

}  // namespace
}  // namespace vtl::test
