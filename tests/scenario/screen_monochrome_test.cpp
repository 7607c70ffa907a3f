// A machine with a two-colour display: what it reports of itself, its
// system colours, and a screen drawn in black and white only.
#include <set>

#include "harness/machine_fixture.h"
#include "harness/screen_probe.h"
#include "harness/user_actions.h"
#include "platform/host_probe.h"

namespace vtl::test {
namespace {

using MonochromeScreen = MachineTest;

TEST_F(MonochromeScreen, ReportsTwoColoursAndBlackAndWhiteSystemColours) {
    // The callback edits the configuration before the machine starts, so the display has two
    // colours from the first query on.
    boot([](host::MachineConfig& c) { c.colors = 2; });
    HDC screen = GetDC(0);
    HDC info = CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    // The screen's device context and an information context must report the same device.
    for (HDC dc : {screen, info}) {
        EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), 2);
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 1);
        EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
        EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), 0);
        EXPECT_EQ(GetDeviceCaps(dc, NUMPENS), 10);
        // Each colour goes to the nearer end: navy lies 128 from black but about 382 from white,
        // while yellow lies 255 from white and about 361 from black.
        EXPECT_EQ(GetNearestColor(dc, RGB(0, 0, 128)), RGB(0, 0, 0));
        EXPECT_EQ(GetNearestColor(dc, RGB(255, 255, 0)), RGB(255, 255, 255));
    }
    DeleteDC(info);
    BITMAP bm{};
    // Made from the screen's context on purpose: a new memory context holds a monochrome bitmap,
    // so a bitmap compatible with that would have one bit per pixel on a colour display too.
    HBITMAP compatible = CreateCompatibleBitmap(screen, 8, 8);
    GetObject(compatible, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 1) << "bitmaps compatible with the display are monochrome";
    DeleteObject(compatible);
    ReleaseDC(0, screen);

    struct Expected {
        int index;
        COLORREF color;
    };
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
    for (auto [index, color] : {Expected{COLOR_DESKTOP, white}, Expected{COLOR_ACTIVECAPTION, black},
                                Expected{COLOR_CAPTIONTEXT, white}, Expected{COLOR_INACTIVECAPTION, white},
                                Expected{COLOR_INACTIVECAPTIONTEXT, black}, Expected{COLOR_WINDOW, white},
                                Expected{COLOR_WINDOWTEXT, black}, Expected{COLOR_HIGHLIGHT, black},
                                Expected{COLOR_HIGHLIGHTTEXT, white}, Expected{COLOR_BTNFACE, white},
                                Expected{COLOR_BTNSHADOW, black}, Expected{COLOR_BTNTEXT, black},
                                Expected{COLOR_GRAYTEXT, 0}})
        EXPECT_EQ(GetSysColor(index), color) << "system colour " << index;
}

TEST_F(MonochromeScreen, AProgramAndItsDialogAreDrawnInBlackAndWhiteOnly) {
    install_module(c_drive(), "DLGAPP.EXE", "C:\\APPS");
    boot([](host::MachineConfig& c) { c.colors = 2; });
    ASSERT_GT(WinExec("C:\\APPS\\DLGAPP.EXE", SW_SHOWNORMAL), 32u);
    host::run_until_idle();
    HWND app = FindWindow("DlgAppClass", nullptr);
    ASSERT_TRUE(app);
    ASSERT_TRUE(choose_menu_item(app, "File>Copy..."));
    HWND dialog = GetActiveWindow();
    // The dialog is found as the active window, so this makes sure that the menu command opened
    // one.
    ASSERT_NE(dialog, app);
    ASSERT_TRUE(choose_combo_item(GetDlgItem(dialog, 203), "Green"));

    // Colours drawn by a program become the nearer of black and white,
    // also those of a DIB (not by the background colour, as a colour
    // bitmap's pixels would).
    HDC screen = GetDC(0);
    // SetPixel returns the colour it really set, so the rounding shows without reading the pixel
    // back.
    EXPECT_EQ(SetPixel(screen, 0, 0, RGB(255, 255, 0)), RGB(255, 255, 255));
    // BITMAPINFO declares room for one colour only, so this lays a table of two directly behind
    // the header.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[2];
    } dib{};
    // Two pixels wide, one high, 8 bits each; the 2 near the end limits the colour table to two
    // entries, where 0 would mean 256.
    dib.header = {sizeof(BITMAPINFOHEADER), 2, 1, 1, 8, BI_RGB, 0, 0, 0, 2, 0};
    dib.colors[0] = {0, 255, 255, 0};  // yellow (blue, green, red)
    dib.colors[1] = {128, 0, 0, 0};    // navy
    // Indices 0 and 1 are the two pixels; the other bytes pad the row to four.
    const BYTE pixels[4] = {0, 1, 0, 0};
    // Navy as background tells the two rules apart: matching against it would turn the navy pixel
    // white and the yellow one black, the reverse of what is expected below.
    SetBkColor(screen, RGB(0, 0, 128));
    StretchDIBits(screen, 0, 1, 2, 1, 0, 0, 2, 1, pixels, reinterpret_cast<BITMAPINFO*>(&dib), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(GetPixel(screen, 0, 1), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(screen, 1, 1), RGB(0, 0, 0));
    ReleaseDC(0, screen);

    std::string path = screenshot_path("monochrome_dialog.png");
    ASSERT_TRUE(host::save_screenshot(path));
    std::vector<std::uint32_t> png;
    int width = 0, height = 0;
    ASSERT_TRUE(host::read_png(path, png, width, height));
    std::set<std::uint32_t> colours(png.begin(), png.end());
    // Equality of the sets also demands that both colours occur, so a blank picture fails.
    EXPECT_EQ(colours, (std::set<std::uint32_t>{0x000000, 0xFFFFFF}));
    press_key(VK_ESCAPE);
}

}  // namespace
}  // namespace vtl::test
