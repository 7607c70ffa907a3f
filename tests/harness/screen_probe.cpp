/*
 * Reads single pixels through a device context for the whole screen, and builds screenshot paths,
 * creating their folder on the way.
 */
#include "harness/screen_probe.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace vtl::test {

COLORREF screen_at(int x, int y) {
    HDC screen = GetDC(0);
    COLORREF c = GetPixel(screen, x, y);
    ReleaseDC(0, screen);
    return c;
}

std::string screenshot_path(const std::string& name) {
    const char* dir = std::getenv("VTL_SCREENSHOT_DIR");
    // An empty variable counts as unset.
    fs::path base = dir && *dir ? fs::path(dir) : fs::temp_directory_path() / "vtl-screenshots";
    fs::create_directories(base);
    return (base / name).string();
}

}  // namespace vtl::test
