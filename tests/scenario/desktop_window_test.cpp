// The desktop program in a real window: an X server of the test's own
// (Xvfb), the desktop showing the machine's screen in an SDL window at
// scale 2, the window's pixels compared with the machine's screenshot,
// and clicks and keys given through the X server reaching the machine's
// programs.
#include "desktop_fixture.h"
#include "platform/host_probe.h"

#ifdef VTL_HAVE_XTEST
#include "x_server.h"
#endif

namespace vtl::test {
namespace {

constexpr int kScale = 2;

TEST(DesktopWindow, ShowsTheScreenAndTakesTheMouseAndKeyboardOfTheDisplay) {
#ifndef VTL_HAVE_XTEST
    GTEST_SKIP() << "built without the X11 and XTest development files (scripts/deps.sh installs them)";
#else
    ASSERT_TRUE(fs::exists(desktop_program()));
    XServer x;
    ASSERT_TRUE(x.started()) << "Xvfb did not start";
    TempDir dir;
    fs::create_directories(dir.path() / "c" / "WINDOWS" / "SYSTEM");
    std::ofstream(dir.path() / "c" / "WINDOWS" / "WIN.INI") << "[windows]\r\n";
    std::ofstream(dir.path() / "machine.ini") << "[machine]\nscreen = 640x480\nclock = real\n[drives]\nC = c\n";
    install_module(dir.path() / "c", "EDITOR.EXE", "C:\\WINDOWS");
    // The script waits for what the test does through the X server.
    std::ofstream(dir.path() / "script.txt") << "start C:\\WINDOWS\\EDITOR.EXE\n"
                                                "wait-for Editor - (Untitled)\n"
                                                "screenshot shown.png\n"
                                                "wait 100\n"  // the window shows it meanwhile
                                                "echo shown\n"
                                                "wait-for xtest 60000\n"
                                                "key Alt+F4\n"
                                                "wait-for save the changes\n"
                                                "echo asking\n"
                                                "wait-for-not Editor - (Untitled) 60000\n"
                                                "quit\n";
    // The display's libraries keep memory to the end of the process, which a
    // sanitizer build would report as leaks of the program.
    DesktopProcess p({"--scale", std::to_string(kScale), "--machine", (dir.path() / "machine.ini").string(), "--script",
                      (dir.path() / "script.txt").string()},
                     dir.path(), {"DISPLAY=" + x.name(), "WAYLAND_DISPLAY", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_TRUE(p.wait_for_line("showing the screen in a window")) << p.output();
    XServer::Window w = x.shown_window();
    ASSERT_TRUE(w.id);
    EXPECT_EQ(w.width, 640 * kScale);
    EXPECT_EQ(w.height, 480 * kScale);
    // The machine's cursor follows the display's pointer: parked in a corner
    // of the window, it stays out of what is compared.
    x.move_pointer(w.x + w.width - 1, w.y + w.height - 1);
    ASSERT_TRUE(p.wait_for_line("shown")) << p.output();

    std::vector<std::uint32_t> screen;
    int sw = 0, sh = 0;
    ASSERT_TRUE(host::read_png((dir.path() / "shown.png").string(), screen, sw, sh));
    // Pixels of the window that differ from the machine's screen; the edit's
    // caret blinks in the real window, nothing else may differ.
    auto differing = [&] {
        std::vector<std::uint32_t> window = x.capture(w);
        if (window.size() != static_cast<size_t>(w.width) * static_cast<size_t>(w.height)) return w.width * w.height;
        int n = 0;
        for (int y = 0; y < w.height; ++y)
            for (int xx = 0; xx < w.width; ++xx) {
                int mx = xx / kScale, my = y / kScale;
                if (mx >= sw - 32 && my >= sh - 32) continue;  // the cursor
                n += window[static_cast<size_t>(y * w.width + xx)] != screen[static_cast<size_t>(my * sw + mx)];
            }
        return n;
    };
    constexpr int kCaretPixels = 2 * 16 * kScale * kScale;
    int differ = differing();
    // The window may still be drawing what the script saw; it catches up.
    for (int tries = 0; differ > kCaretPixels && tries < 100; ++tries) {
        usleep(50 * 1000);
        differ = differing();
    }
    EXPECT_LE(differ, kCaretPixels) << "pixels of the window that differ from the machine's screen";
    if (const char* folder = std::getenv("VTL_SCREENSHOT_DIR")) {
        fs::create_directories(folder);
        std::vector<std::uint32_t> window = x.capture(w);
        host::write_png((fs::path(folder) / "desktop-window-xvfb.png").string(), window.data(), w.width, w.height,
                            w.width);
    }

    x.type("xtest");  // into the editor, through the window's keyboard focus
    ASSERT_TRUE(p.wait_for_line("asking")) << p.output();
    x.click(w.x + 319 * kScale, w.y + 271 * kScale);  // "No" in "Do you want to save the changes?"
    EXPECT_EQ(p.finish(), 0) << p.output();
#endif
}

// A display whose only video driver shows nothing does not count: the
// desktop runs headless and says why.
TEST(DesktopWindow, AVideoDriverThatShowsNothingMeansHeadless) {
#ifndef VTL_HAVE_XTEST
    GTEST_SKIP() << "built without the X11 and XTest development files (scripts/deps.sh installs them)";
#else
    XServer x;
    ASSERT_TRUE(x.started()) << "Xvfb did not start";
    TempDir dir;
    fs::create_directories(dir.path() / "c" / "WINDOWS");
    std::ofstream(dir.path() / "c" / "WINDOWS" / "WIN.INI") << "[windows]\r\n";
    std::ofstream(dir.path() / "machine.ini") << "[machine]\nscreen = 640x480\n[drives]\nC = c\n";
    std::ofstream(dir.path() / "script.txt") << "quit\n";
    DesktopProcess p({"--machine", (dir.path() / "machine.ini").string(), "--script", (dir.path() / "script.txt").string()},
                     dir.path(), {"DISPLAY=" + x.name(), "SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0"});
    EXPECT_EQ(p.finish(), 0) << p.output();
    EXPECT_EQ(p.output().substr(0, p.output().find('\n')),
              "Vantrel desktop: running headless: no window can be shown (the only video driver is \"offscreen\", "
              "which shows nothing).");
#endif
}

}  // namespace
}  // namespace vtl::test
