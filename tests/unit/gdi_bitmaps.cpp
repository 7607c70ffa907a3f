// Bitmaps, DIBs, icons and cursors: what GetObject reports, DIB scanlines
// of every depth in and out, and LoadBitmap and LoadIcon on the resources
// of a module.
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/host_probe.h"
#include "platform/win.h"
#include "harness/machine_fixture.h"
#include "rc_support.h"
#include "unit/gdi_canvas.h"

namespace vtl::test {
namespace {

using Bitmaps = MachineTest;

// Low byte first, as the file formats want it: 0x1234 is stored as 34 12.
void put16(std::vector<std::uint8_t>& v, unsigned x) {
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}
void put32(std::vector<std::uint8_t>& v, unsigned x) {
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

// A BITMAPINFOHEADER, colour table and bottom-up rows of pixels given top
// row first, each pixel an index (or, at 24 bits, an RGB).
std::vector<std::uint8_t> packed_dib(int bits, const std::vector<COLORREF>& table, const std::vector<std::vector<unsigned>>& rows) {
    // The width comes from the first row, so there must be at least one row and the others must be
    // as long.
    int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
    std::vector<std::uint8_t> v;
    put32(v, 40);
    put32(v, static_cast<unsigned>(w));
    put32(v, static_cast<unsigned>(h));
    put16(v, 1);
    put16(v, static_cast<unsigned>(bits));
    // Compression, image size and the two resolutions. Zero compression means plain, unpacked
    // rows.
    for (int i = 0; i < 4; ++i) put32(v, 0);
    // The count is needed because the tables here are shorter than the depth allows; a zero would
    // promise a full table of 2, 16 or 256 entries.
    put32(v, static_cast<unsigned>(table.size()));  // colours used
    put32(v, 0);
    // Table entries are stored blue, green, red and a spare byte, the reverse of a COLORREF's
    // order.
    for (COLORREF c : table) {
        v.push_back(GetBValue(c));
        v.push_back(GetGValue(c));
        v.push_back(GetRValue(c));
        v.push_back(0);
    }
    // Rows are padded to 4 bytes: 5 pixels of 4 bits are 20 bits and take 4 bytes, 3 pixels of 24
    // bits are 72 bits and take 12.
    size_t stride = ((static_cast<size_t>(w) * bits + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> line(stride, 0);
        for (int x = 0; x < w; ++x) {
            unsigned p = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            switch (bits) {
                // The leftmost pixel sits in the highest bit.
                case 1: line[x / 8] |= static_cast<std::uint8_t>((p & 1) << (7 - x % 8)); break;
                // The even pixel takes the high half of the byte, so the row 1, 0, 1, 1, 0 becomes
                // 10 11 00.
                case 4: line[x / 2] |= static_cast<std::uint8_t>((p & 15) << (x % 2 ? 0 : 4)); break;
                case 8: line[x] = static_cast<std::uint8_t>(p); break;
                case 24:
                    line[3 * x] = GetBValue(p);
                    line[3 * x + 1] = GetGValue(p);
                    line[3 * x + 2] = GetRValue(p);
                    break;
            }
        }
        v.insert(v.end(), line.begin(), line.end());
    }
    return v;
}

TEST_F(Bitmaps, GetObjectReportsSizeAndDepth) {
    boot();
    HDC screen = GetDC(0);
    struct Case {
        HBITMAP bm;
        int width, height, width_bytes, bits;
    };
    // Rows of a device bitmap are padded to 16-bit words, not to the 4 bytes of a DIB: 17 pixels
    // of 1 bit need 3 bytes and take 4, 10 pixels of 4 bits need 5 and take 6.
    const Case cases[] = {
        {CreateBitmap(8, 8, 1, 1, nullptr), 8, 8, 2, 1},
        {CreateBitmap(17, 3, 1, 1, nullptr), 17, 3, 4, 1},
        {CreateCompatibleBitmap(screen, 10, 4), 10, 4, 6, GetDeviceCaps(screen, BITSPIXEL)},
    };
    for (const Case& c : cases) {
        BITMAP info{};
        EXPECT_EQ(GetObject(c.bm, sizeof info, &info), static_cast<int>(sizeof info));
        EXPECT_EQ(info.bmWidth, c.width);
        EXPECT_EQ(info.bmHeight, c.height);
        EXPECT_EQ(info.bmWidthBytes, c.width_bytes);
        EXPECT_EQ(info.bmBitsPixel, c.bits);
        DeleteObject(c.bm);
    }
    EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), 16);
    ReleaseDC(0, screen);
}

TEST_F(Bitmaps, MonochromeBitsGoInAndComeOutWordAligned) {
    boot();
    const WORD rows[2] = {0x00F0, 0x0055};  // low byte first: 11110000 then 01010101
    HBITMAP bm = CreateBitmap(8, 2, 1, 1, rows);
    WORD back[2] = {};
    // Two rows of one word each.
    EXPECT_EQ(GetBitmapBits(bm, sizeof back, back), 4);
    EXPECT_EQ(back[0], rows[0]);
    EXPECT_EQ(back[1], rows[1]);
    Canvas c(8, 2);
    HDC mem = CreateCompatibleDC(c.dc);
    HGDIOBJ old = SelectObject(mem, bm);
    // Copied from monochrome to colour, set bits take the target's background colour and clear
    // bits its text colour, which are white and black by default.
    BitBlt(c.dc, 0, 0, 8, 2, mem, 0, 0, SRCCOPY);
    for (int x = 0; x < 8; ++x) EXPECT_EQ(c.at(x, 0), x < 4 ? kWhite : kBlack) << x;
    EXPECT_EQ(c.at(1, 1), kWhite);
    EXPECT_EQ(c.at(0, 1), kBlack);
    // A bitmap cannot be deleted while a DC holds it, so the old one goes back first.
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(bm);
}

TEST_F(Bitmaps, DibScanlinesOfEveryDepthRoundTrip) {
    boot();
    const COLORREF red = RGB(255, 0, 0), navy = RGB(0, 0, 128), white = RGB(255, 255, 255), olive = RGB(128, 128, 0);
    struct Case {
        int bits;
        std::vector<COLORREF> table;
        std::vector<std::vector<unsigned>> rows;
        std::vector<std::vector<COLORREF>> colours;
    };
    // Both rows and colours are given top row first. At 24 bits there is no table and the pixel
    // values are the colours themselves.
    const Case cases[] = {
        {1, {kBlack, kWhite}, {{1, 0, 1}, {0, 0, 1}}, {{kWhite, kBlack, kWhite}, {kBlack, kBlack, kWhite}}},
        {4, {kBlack, red, navy, white}, {{1, 2, 3}, {0, 3, 1}}, {{red, navy, white}, {kBlack, white, red}}},
        {8, {kBlack, olive, navy}, {{2, 1, 0}, {1, 1, 2}}, {{navy, olive, kBlack}, {olive, olive, navy}}},
        {24, {}, {{red, navy, olive}, {white, kBlack, red}}, {{red, navy, olive}, {white, kBlack, red}}},
    };
    HDC screen = GetDC(0);
    for (const Case& k : cases) {
        std::vector<std::uint8_t> dib = packed_dib(k.bits, k.table, k.rows);
        auto* info = reinterpret_cast<BITMAPINFO*>(dib.data());
        // Pixels follow the 40-byte header and 4 bytes for each table entry, so the 4-bit case
        // starts at 56.
        const std::uint8_t* bits = dib.data() + 40 + 4 * k.table.size();
        HBITMAP bm = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
        ASSERT_TRUE(bm) << k.bits;
        Canvas c(3, 2);
        HDC mem = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(mem, bm);
        BitBlt(c.dc, 0, 0, 3, 2, mem, 0, 0, SRCCOPY);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(c.at(x, y), k.colours[static_cast<size_t>(y)][static_cast<size_t>(x)]) << k.bits;
        SelectObject(mem, old);
        DeleteDC(mem);
        // Out again at the same depth: the same colours through GetDIBits' table.
        std::vector<std::uint8_t> out(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* oinfo = reinterpret_cast<BITMAPINFO*>(out.data());
        // Width and height stay zero here. GetDIBits has to fill them in along with the colour
        // table, because the second CreateDIBitmap takes its size from this header.
        oinfo->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        oinfo->bmiHeader.biBitCount = static_cast<WORD>(k.bits);
        // Enough for the largest case, two 24-bit rows of 12 bytes.
        std::vector<std::uint8_t> obits(64);
        EXPECT_EQ(GetDIBits(screen, bm, 0, 2, obits.data(), oinfo, DIB_RGB_COLORS), 2);
        HBITMAP again = CreateDIBitmap(screen, &oinfo->bmiHeader, CBM_INIT, obits.data(), oinfo, DIB_RGB_COLORS);
        mem = CreateCompatibleDC(screen);
        old = SelectObject(mem, again);
        // Wipes the first picture, so the second comparison cannot pass on pixels left over from
        // it.
        PatBlt(c.dc, 0, 0, 3, 2, WHITENESS);
        BitBlt(c.dc, 0, 0, 3, 2, mem, 0, 0, SRCCOPY);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(c.at(x, y), k.colours[static_cast<size_t>(y)][static_cast<size_t>(x)]) << k.bits;
        SelectObject(mem, old);
        DeleteDC(mem);
        DeleteObject(again);
        DeleteObject(bm);
    }
    ReleaseDC(0, screen);
}

// A module whose script names a .BMP and an .ICO written by the test.
class ModuleImages : public MachineTest {
protected:
    // The script is compiled at once, so the files it names must have been written before this
    // call.
    HINSTANCE load(const std::string& script) {
        std::vector<std::uint8_t> blob = ws_.compile(script).blob;
        blob_ = blob;
        boot();
        return host::register_resource_module("C:\\WINDOWS\\SYSTEM\\IMAGES.DLL", blob_.data(), blob_.size());
    }
    void write_file(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::string text(bytes.begin(), bytes.end());
        ws_.write(name, text);
    }
    RcWorkspace ws_;
    // Kept in the fixture because the module is registered by pointer, and the bytes must outlive
    // load().
    std::vector<std::uint8_t> blob_;
};

// Puts the 14-byte file header before the DIB. The caller gives the table's size, which sets where
// the pixels start: 8 bytes of table put them at 14 + 40 + 8 = 62.
std::vector<std::uint8_t> bmp_file(const std::vector<std::uint8_t>& dib, size_t table_bytes) {
    std::vector<std::uint8_t> f = {'B', 'M'};
    put32(f, static_cast<unsigned>(14 + dib.size()));
    put32(f, 0);
    put32(f, static_cast<unsigned>(14 + 40 + table_bytes));
    f.insert(f.end(), dib.begin(), dib.end());
    return f;
}

// A 4 x 4 icon of 4 bits: its top row transparent (black image, set
// mask), the first pixel of the second row inverting the screen (white
// image, set mask), red everywhere else.
std::vector<std::uint8_t> ico_file() {
    std::vector<std::uint8_t> dib = packed_dib(4, {kBlack, RGB(255, 0, 0), kWhite}, {{0, 0, 0, 0}, {2, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
    // Byte 8 is the low byte of the header's height, which turns from 4 to 8.
    dib[8] = 8;  // the height counts the colour image and the mask
    const std::uint8_t mask[4] = {0xF0, 0x80, 0x00, 0x00};  // top row first
    // The mask is stored bottom row first like the image, one byte of pixels and three of padding
    // a row. In 0xF0 the four high bits cover the whole width, in 0x80 just the first pixel.
    for (int y = 3; y >= 0; --y) dib.insert(dib.end(), {mask[y], 0, 0, 0});
    std::vector<std::uint8_t> f;
    put16(f, 0);
    put16(f, 1);  // an icon
    put16(f, 1);  // of one image
    f.insert(f.end(), {4, 4, 3, 0});
    put16(f, 1);
    put16(f, 4);
    put32(f, static_cast<unsigned>(dib.size()));
    // The image starts after the 6-byte directory and its single 16-byte entry.
    put32(f, 22);
    f.insert(f.end(), dib.begin(), dib.end());
    return f;
}

TEST_F(ModuleImages, LoadBitmapAndLoadIconReadTheModulesResources) {
    std::vector<std::uint8_t> dib = packed_dib(4, {kBlack, RGB(0, 128, 0)}, {{1, 0, 1, 1, 0}, {0, 1, 1, 1, 1}});
    write_file("pic.bmp", bmp_file(dib, 8));
    write_file("app.ico", ico_file());
    HINSTANCE inst = load("Picture BITMAP \"pic.bmp\"\n7 ICON \"app.ico\"\n");
    ASSERT_TRUE(inst);
    // Resource names match without regard to case: the script says "Picture".
    HBITMAP bm = LoadBitmap(inst, "picture");
    ASSERT_TRUE(bm);
    BITMAP info{};
    GetObject(bm, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_FALSE(LoadBitmap(inst, "missing"));

    HICON icon = LoadIcon(inst, MAKEINTRESOURCE(7));
    ASSERT_TRUE(icon);
    EXPECT_EQ(LoadIcon(inst, MAKEINTRESOURCE(7)), icon);  // one icon for one resource
    Canvas c(6, 6);
    // The icon is drawn at 1, 1, so its pixel x, y lands on x + 1, y + 1. The blue dot lies under
    // its transparent top row and has to survive.
    c.set(1, 1, RGB(0, 0, 255));
    DrawIcon(c.dc, 1, 1, icon);
    EXPECT_EQ(c.at(1, 1), RGB(0, 0, 255));  // transparent top row
    EXPECT_EQ(c.at(1, 2), kBlack);          // white image over a set mask inverts white
    EXPECT_EQ(c.at(2, 3), RGB(255, 0, 0));
    // One column left of the icon, so it keeps the canvas's white.
    EXPECT_EQ(c.at(0, 3), kWhite);
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_EQ(LoadIcon(inst, MAKEINTRESOURCE(7)), icon);  // shared icons outlive DestroyIcon
    DeleteObject(bm);
}

TEST_F(Bitmaps, TheSystemsIconsCursorsAndBitmapsExist) {
    boot();
    // Stands out from the icons' own colours, so whatever is not this colour afterwards was
    // painted by DrawIcon.
    const COLORREF ground = RGB(1, 2, 3);
    for (LPCSTR id : {IDI_APPLICATION, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK}) {
        HICON icon = LoadIcon(0, id);
        ASSERT_TRUE(icon);
        EXPECT_NE(icon, LoadCursor(0, id));  // icons and cursors share numbers, not images
        Canvas c(32, 32);
        HBRUSH b = CreateSolidBrush(ground);
        RECT all{0, 0, 32, 32};
        FillRect(c.dc, &all, b);
        DeleteObject(b);
        DrawIcon(c.dc, 0, 0, icon);
        int covered = 32 * 32 - c.count(ground);
        EXPECT_GT(covered, 400);
        EXPECT_EQ(c.at(0, 0), ground);  // round or inset: the corner shows through
    }
    for (LPCSTR id : {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_SIZEWE, IDC_SIZENS, IDC_SIZENWSE, IDC_SIZENESW})
        EXPECT_TRUE(LoadCursor(0, id));
    for (int id : {OBM_CLOSE, OBM_REDUCE, OBM_ZOOM, OBM_RESTORE, OBM_UPARROW, OBM_DNARROW, OBM_COMBO, OBM_CHECK}) {
        HBITMAP bm = LoadBitmap(0, MAKEINTRESOURCE(id));
        BITMAP info{};
        ASSERT_TRUE(bm) << id;
        GetObject(bm, sizeof info, &info);
        // The structure starts zeroed, so a GetObject that fails also fails this check.
        EXPECT_GT(info.bmWidth, 4) << id;
        DeleteObject(bm);
    }
}

}  // namespace
}  // namespace vtl::test
