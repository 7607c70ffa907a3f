/*
 * Compares a fresh screenshot with a stored PNG and reports the result as a gtest assertion.
 * matches_reference takes the shot, then either copies it over the reference or passes both paths
 * to same_pictures, which reads the files back, counts differing pixels and can write a picture of
 * them. The comparison thus works on files alone and needs no running machine.
 */
#include "harness/reference_pictures.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "harness/screen_probe.h"
#include "platform/host.h"
#include "screen/png_file.h"

namespace fs = std::filesystem;

namespace vtl::test {
namespace {

struct Picture {
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
};

bool load(const std::string& path, Picture& p) { return platform::read_png(path, p.pixels, p.width, p.height); }

std::string hex(std::uint32_t pixel) {
    std::ostringstream s;
    // The width holds for the next output only, so it is set after the "#" has been written. A
    // pixel of 0x00FF00 gives "#00ff00".
    s << "#" << std::hex;
    s.width(6);
    s.fill('0');
    s << (pixel & 0xFFFFFF);
    return s.str();
}

bool refreshing() {
    // Only the exact value "1" turns refreshing on; an unset variable or any other text leaves the
    // references alone.
    const char* v = std::getenv("VTL_REFRESH_REFERENCES");
    return v && std::string(v) == "1";
}

}  // namespace

std::string reference_path(const std::string& name) {
    return (fs::path(VTL_SOURCE_DIR) / "tests" / "references" / (name + ".png")).string();
}

::testing::AssertionResult same_pictures(const std::string& actual_png, const std::string& expected_png,
                                         const std::string& diff_png) {
    Picture actual, expected;
    if (!load(actual_png, actual)) return ::testing::AssertionFailure() << "cannot read " << actual_png;
    if (!load(expected_png, expected)) return ::testing::AssertionFailure() << "cannot read " << expected_png;
    // The sizes must agree before the loop, because one index, worked out from the expected width,
    // is used for both pixel arrays.
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << actual_png << " is " << actual.width << " x " << actual.height
                                             << ", " << expected_png << " " << expected.width << " x "
                                             << expected.height;
    long differing = 0;
    int first_x = 0, first_y = 0;
    std::vector<std::uint32_t> diff(expected.pixels.size());
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(expected.width) + static_cast<size_t>(x);
            // The top byte is masked off on both sides, so pictures that differ there alone count
            // as equal.
            std::uint32_t e = expected.pixels[i] & 0xFFFFFF;
            if ((actual.pixels[i] & 0xFFFFFF) == e) {
                // Dimmed towards white, so that the red of a difference stands out.
                std::uint32_t r = (e >> 16) & 0xFF, g = (e >> 8) & 0xFF, b = e & 0xFF;
                // Each channel is averaged with two parts of white: 0 becomes 510 / 3 = 170, and
                // 255 becomes 765 / 3 = 255.
                diff[i] = (((r + 510) / 3) << 16) | (((g + 510) / 3) << 8) | ((b + 510) / 3);
                continue;
            }
            // The scan runs row by row from the top, so the first difference is the leftmost one
            // in the highest differing row.
            if (differing++ == 0) {
                first_x = x;
                first_y = y;
            }
            diff[i] = 0xFF0000;
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    size_t first = static_cast<size_t>(first_y) * static_cast<size_t>(expected.width) + static_cast<size_t>(first_x);
    failure << differing << " pixels of " << actual_png << " differ from " << expected_png << ", the first at ("
            << first_x << ", " << first_y << "): " << hex(actual.pixels[first]) << " instead of "
            << hex(expected.pixels[first]);
    if (!diff_png.empty()) {
        if (platform::write_png(diff_png, diff.data(), expected.width, expected.height, expected.width))
            failure << "; the differences in red: " << diff_png;
        else
            failure << "; cannot write " << diff_png;
    }
    return failure;
}

::testing::AssertionResult matches_reference(const std::string& name, HWND window) {
    std::string shot = screenshot_path(name + ".png");
    if (!host::save_screenshot(shot, window)) return ::testing::AssertionFailure() << "no screenshot for " << name;
    std::string reference = reference_path(name);
    if (refreshing()) {
        // An error from making the folder is not tested by itself: the copy then fails as well and
        // sets ec, which is reported below.
        std::error_code ec;
        fs::create_directories(fs::path(reference).parent_path(), ec);
        fs::copy_file(shot, reference, fs::copy_options::overwrite_existing, ec);
        if (ec) return ::testing::AssertionFailure() << "cannot write " << reference << ": " << ec.message();
        return ::testing::AssertionSuccess();
    }
    if (!fs::exists(reference))
        return ::testing::AssertionFailure() << "no reference " << reference
                                             << " (scripts/refresh-references.sh makes it from " << shot << ")";
    auto result = same_pictures(shot, reference, screenshot_path(name + "-diff.png"));
    if (!result) {
        std::error_code ec;
        // The copy is an aid for the person looking at the failure, so an error here is ignored
        // and the result of the comparison stands.
        fs::copy_file(reference, screenshot_path(name + "-expected.png"), fs::copy_options::overwrite_existing, ec);
    }
    return result;
}

}  // namespace vtl::test
