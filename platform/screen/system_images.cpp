// The system's own icons, cursors and bitmaps, drawn with GDI when first
// asked for: the message-box icons, the standard cursors, and the bitmaps
// of the caption buttons, scroll arrows and check mark.
#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "gdi/dc.h"
#include "gdi/system_images.h"
#include "screen/look.h"

namespace vtl::platform {
namespace {

using Painter = std::function<void(HDC dc, bool mask)>;

// Runs the painter into a colour bitmap and again into a monochrome mask
// (where it paints in black what is to cover the screen).
Surface paint_surface(int w, int h, bool mono, std::uint32_t background, const std::function<void(HDC)>& paint) {
    HDC mem = CreateCompatibleDC(0);
    HBITMAP bm = mono ? CreateBitmap(w, h, 1, 1, nullptr) : CreateBitmap(w, h, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(mem, bm);
    // The background is what remains wherever the painter draws nothing. For an icon that is black
    // in the image and white in the mask, which together leave the screen as it is.
    fill_solid_rect(mem, RECT{0, 0, w, h}, colorref_of(background));
    paint(mem);
    // The bitmap has to leave the DC before it is deleted, and its surface is copied out before
    // DeleteObject ends the bitmap's life.
    SelectObject(mem, old);
    Surface out = *object_as<BitmapObject>(bm)->surface;
    DeleteObject(bm);
    DeleteDC(mem);
    return out;
}

// The mask is ANDed with the screen and the image is then XORed in. The painter therefore has to
// draw the same shapes in both passes, with black in the mask pass, or the picture would mix with
// what lies behind it.
IconObject paint_icon(const Painter& paint) {
    IconObject icon;
    icon.image = paint_surface(32, 32, false, kBlack, [&](HDC dc) { paint(dc, false); });
    icon.mask = paint_surface(32, 32, true, kWhite, [&](HDC dc) { paint(dc, true); });
    return icon;
}

// Turns a painter's colour into the one for the current pass. Whatever is black in the picture can
// skip this, since it is black in both passes.
COLORREF ink(bool mask, COLORREF c) { return mask ? RGB(0, 0, 0) : c; }

// Runs draw with a filling brush and a one-pixel black pen selected. The pen needs no ink call,
// and its outline counts as part of the covered area in the mask.
void shape(HDC dc, bool mask, COLORREF fill, const std::function<void(HDC)>& draw) {
    HBRUSH brush = CreateSolidBrush(ink(mask, fill));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ old_brush = SelectObject(dc, brush), old_pen = SelectObject(dc, pen);
    draw(dc);
    // The old objects go back first, because a brush or pen must not be deleted while a DC has it
    // selected.
    SelectObject(dc, old_brush);
    SelectObject(dc, old_pen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// A negative height asks for that character height, without the internal leading, rather than a
// cell height. The transparent background mode keeps the text from painting a box over the shape
// beneath it. In the mask pass the text is black on a shape that is already black, so it matters
// only where it reaches outside the shape.
void centred_text(HDC dc, bool mask, const char* text, const char* face, int height, int weight, COLORREF color, RECT r) {
    HFONT font = CreateFont(height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
    HGDIOBJ old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ink(mask, color));
    DrawText(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
}

// The ellipse excludes its right and bottom bounds, so 1 to 31 leaves a margin of one pixel on
// each side of the 32 by 32 image. The sign is centred in the same rectangle.
IconObject balloon_icon(COLORREF face, const char* sign, COLORREF sign_color) {
    return paint_icon([=](HDC dc, bool mask) {
        shape(dc, mask, face, [](HDC d) { Ellipse(d, 1, 1, 31, 31); });
        centred_text(dc, mask, sign, "Times New Roman", -22, FW_BOLD, sign_color, RECT{1, 1, 31, 31});
    });
}

IconObject stop_icon() {
    return paint_icon([](HDC dc, bool mask) {
        // Polygon draws its end points, so the corners run from 1 to 30, not 31. Opposite
        // coordinates add up to 31 (1 and 30, 10 and 21), which centres the octagon in the 32
        // pixels.
        const POINT octagon[] = {{10, 1}, {21, 1}, {30, 10}, {30, 21}, {21, 30}, {10, 30}, {1, 21}, {1, 10}};
        shape(dc, mask, RGB(255, 0, 0), [&](HDC d) { Polygon(d, octagon, 8); });
        centred_text(dc, mask, "STOP", "Small Fonts", -9, FW_BOLD, RGB(255, 255, 255), RECT{1, 1, 31, 31});
    });
}

IconObject application_icon() {
    return paint_icon([](HDC dc, bool mask) {
        shape(dc, mask, RGB(255, 255, 255), [](HDC d) { Rectangle(d, 2, 4, 30, 28); });
        // The outline occupies columns 2 and 29 and row 4, so the blue band fills the inside from
        // column 3 to 28 in rows 5 to 9. The black line in row 10 closes it off and needs no ink
        // call.
        fill_solid_rect(dc, RECT{3, 5, 29, 10}, ink(mask, RGB(0, 0, 128)));
        fill_solid_rect(dc, RECT{3, 10, 29, 11}, RGB(0, 0, 0));
    });
}

// Cursors from pictures: 'X' black, '.' white, ' ' the screen shows
// through, '~' the screen inverted.
IconObject cursor_from_art(const std::vector<std::string>& art, int hot_x, int hot_y) {
    IconObject c;
    c.cursor = true;
    c.hot_x = hot_x;
    c.hot_y = hot_y;
    // Starts with each pixel see-through: a white mask keeps the screen and a black image changes
    // nothing. A space in the picture, or a row that ends early, just leaves this in place.
    c.mask = Surface(32, 32, true, kWhite);
    c.image = Surface(32, 32, false, kBlack);
    // Pictures start at the top left corner, and whatever lies beyond 32 rows or columns is cut
    // off.
    for (size_t y = 0; y < art.size() && y < 32; ++y)
        for (size_t x = 0; x < art[y].size() && x < 32; ++x) {
            std::uint32_t& m = c.mask.row(static_cast<int>(y))[x];
            std::uint32_t& i = c.image.row(static_cast<int>(y))[x];
            switch (art[y][x]) {
                // A black mask pixel blanks the screen and the image then supplies black or white.
                // A white mask pixel with a white image pixel keeps the screen and XORs it with
                // white, which inverts it.
                case 'X': m = kBlack; i = kBlack; break;
                case '.': m = kBlack; i = kWhite; break;
                case '~': m = kWhite; i = kWhite; break;
            }
        }
    return c;
}

// Swaps rows and columns, so a horizontal picture becomes a vertical one. Rows may differ in
// length: the longest sets the number of result rows, and the gaps stay spaces. A hot spot has to
// be swapped by the caller as well.
std::vector<std::string> transposed(const std::vector<std::string>& art) {
    size_t w = 0;
    for (auto& row : art) w = std::max(w, row.size());
    std::vector<std::string> out(w, std::string(art.size(), ' '));
    for (size_t y = 0; y < art.size(); ++y)
        for (size_t x = 0; x < art[y].size(); ++x) out[x][y] = art[y][x];
    return out;
}

// Flips a picture left to right. Each row is a copy and is padded to the longest row before it is
// reversed; otherwise short rows would lose their place. In a picture 13 wide, a row of six X
// becomes seven spaces followed by six X.
std::vector<std::string> mirrored(const std::vector<std::string>& art) {
    size_t w = 0;
    for (auto& row : art) w = std::max(w, row.size());
    std::vector<std::string> out;
    for (auto row : art) {
        row.resize(w, ' ');
        std::reverse(row.begin(), row.end());
        out.push_back(row);
    }
    return out;
}

// Lays b over a, both centred on the same point.
std::vector<std::string> overlaid(std::vector<std::string> a, const std::vector<std::string>& b, int dx, int dy) {
    for (size_t y = 0; y < b.size(); ++y)
        for (size_t x = 0; x < b[y].size(); ++x) {
            if (b[y][x] == ' ') continue;
            size_t ty = y + static_cast<size_t>(dy), tx = x + static_cast<size_t>(dx);
            if (a.size() <= ty) a.resize(ty + 1);
            if (a[ty].size() <= tx) a[ty].resize(tx + 1, ' ');
            if (a[ty][tx] != 'X') a[ty][tx] = b[y][x];
        }
    return a;
}

// The tip is the top left pixel, which is why the hot spot is (0, 0). Trailing spaces can be left
// off in these pictures, but leading ones set the position.
const std::vector<std::string> kArrow = {
    "X",           "XX",          "X.X",         "X..X",        "X...X",       "X....X",      "X.....X",
    "X......X",    "X.......X",   "X........X",  "X.....XXXXX", "X..X..X",     "X.X X..X",    "XX  X..X",
    "X    X..X",   "     X..X",   "      X..X",  "      X..X",  "       XX",
};

const std::vector<std::string> kIBeam = {
    "XXX XXX", "   X", "   X", "   X", "   X", "   X", "   X", "   X",
    "   X",    "   X", "   X", "   X", "   X", "   X", "   X", "XXX XXX",
};

// The hot spot (6, 8) lies in the narrow neck, in the middle of the 13 columns.
const std::vector<std::string> kHourglass = {
    "XXXXXXXXXXXXX", "X...........X", " X.........X", " X.........X", "  X.......X",  "   X.....X",
    "    X...X",     "     X.X",      "     X.X",     "    X...X",     "   X..X..X",   "  X...X...X",
    " X...XXX...X",  " X..XXXXX..X",  "X.XXXXXXXXX.X", "XXXXXXXXXXXXX",
};

const std::vector<std::string> kSizeWE = {
    "    X           X",     "   XX           XX",   "  X.X           X.X",  " X..XXXXXXXXXXXXX..X",
    "X...................X", " X..XXXXXXXXXXXXX..X", "  X.X           X.X",  "   XX           XX",
    "    X           X",
};

// Both the picture and its mirror image use the hot spot (6, 6), the middle of 13 rows and 13
// columns. Changing the size of the picture would mean setting both again.
const std::vector<std::string> kSizeNWSE = {
    "XXXXXX",      "X....X",      "X...X",       "X....X",      "X.XX..X",     "XX  X..X",
    "     X..X",   "      X..XX", "       X..XX", "       X....X", "        X...X", "       X....X",
    "       XXXXXX",
};

const std::vector<std::string> kUpArrow = {
    "    X",     "   X.X",    "  X...X",   " X.....X",  "X.......X", "XXXX.XXXX", "   X.X",
    "   X.X",    "   X.X",    "   X.X",    "   X.X",    "   X.X",    "   X.X",    "   XXX",
};

// The arms meet at (7, 7), the hot spot, where the picture has a space, so the pixel being pointed
// at stays visible.
const std::vector<std::string> kCross = {
    "       X",         "       X", "       X",         "       X", "       X", "       X", "       X",
    "XXXXXXX XXXXXXX", "       X", "       X",         "       X", "       X", "       X", "       X",
    "       X",
};

// The space inside the frame is see-through; only the white ring and its black edges cover the
// screen.
const std::vector<std::string> kIconFrame = {
    "XXXXXXXXXXXXXXXX", "X..............X", "X.XXXXXXXXXXXX.X", "X.X          X.X", "X.X          X.X",
    "X.X          X.X", "X.X          X.X", "X.X          X.X", "X.X          X.X", "X.X          X.X",
    "X.X          X.X", "X.X          X.X", "X.X          X.X", "X.XXXXXXXXXXXX.X", "X..............X",
    "XXXXXXXXXXXXXXXX",
};

// Bitmaps of the system: (w, h) and what to draw.
Surface system_bitmap(int w, int h, const std::function<void(HDC)>& paint) {
    // GetSysColor gives a COLORREF while paint_surface takes its background as a pixel value,
    // hence the conversion. Parts that a painter leaves alone show the button face colour.
    return paint_surface(w, h, false, pixel_of(GetSysColor(COLOR_BTNFACE)), paint);
}

// The frame takes the outer pixel of the 17 by 17 square and the bevel fills the 15 by 15 inside.
// When pressed, the rectangle moves after the bevel is drawn, so only the arrow's centre shifts,
// from (8, 8) to (9, 9).
Surface arrow_bitmap(Arrow direction, bool pressed) {
    return system_bitmap(17, 17, [=](HDC dc) {
        RECT r{0, 0, 17, 17};
        frame_solid_rect(dc, r, GetSysColor(COLOR_WINDOWFRAME));
        InflateRect(&r, -1, -1);
        draw_bevel(dc, r, pressed);
        if (pressed) OffsetRect(&r, 1, 1);
        draw_arrow(dc, r, direction, 9, GetSysColor(COLOR_BTNTEXT));
    });
}

Surface caption_bitmap(CaptionButton kind, bool pressed) {
    return system_bitmap(GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CYSIZE), [=](HDC dc) {
        draw_caption_button(dc, RECT{0, 0, GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CYSIZE)}, kind, pressed);
    });
}

}  // namespace

// An unknown id returns false and leaves out untouched. The ids 32512 to 32516 mean other pictures
// in make_system_cursor, so the two functions are not interchangeable.
bool make_system_icon(int id, IconObject& out) {
    switch (id) {
        case 32512: out = application_icon(); return true;                                      // IDI_APPLICATION
        case 32513: out = stop_icon(); return true;                                             // IDI_HAND
        case 32514: out = balloon_icon(RGB(255, 255, 255), "?", RGB(0, 128, 128)); return true;  // IDI_QUESTION
        case 32515: out = balloon_icon(RGB(255, 255, 0), "!", RGB(0, 0, 0)); return true;        // IDI_EXCLAMATION
        case 32516: out = balloon_icon(RGB(255, 255, 255), "i", RGB(0, 0, 255)); return true;    // IDI_ASTERISK
    }
    return false;
}

// The two numbers after each picture are its hot spot, counted from the picture's top left, and
// have to follow any change to the art. The cursor_image function relies on 32512 as its fallback
// for cursors without an image of their own.
bool make_system_cursor(int id, IconObject& out) {
    switch (id) {
        case 32512: out = cursor_from_art(kArrow, 0, 0); return true;       // IDC_ARROW
        case 32513: out = cursor_from_art(kIBeam, 3, 8); return true;       // IDC_IBEAM
        case 32514: out = cursor_from_art(kHourglass, 6, 8); return true;   // IDC_WAIT
        case 32515: out = cursor_from_art(kCross, 7, 7); return true;       // IDC_CROSS
        case 32516: out = cursor_from_art(kUpArrow, 4, 0); return true;     // IDC_UPARROW
        case 32641: out = cursor_from_art(kIconFrame, 8, 8); return true;   // IDC_ICON
        case 32642: out = cursor_from_art(kSizeNWSE, 6, 6); return true;    // IDC_SIZENWSE
        case 32643: out = cursor_from_art(mirrored(kSizeNWSE), 6, 6); return true;  // IDC_SIZENESW
        case 32644: out = cursor_from_art(kSizeWE, 10, 4); return true;     // IDC_SIZEWE
        // The hot spot (10, 4) of the horizontal picture becomes (4, 10) here, swapped along with
        // the rows and columns.
        case 32645: out = cursor_from_art(transposed(kSizeWE), 4, 10); return true;  // IDC_SIZENS
        case 32640: out = cursor_from_art(overlaid(transposed(kSizeWE), kSizeWE, -6, 6), 4, 10); return true;  // IDC_SIZE
    }
    return false;
}

// Each call draws the bitmap again with the system colours and metrics of that moment; nothing is
// kept here. The ids ending in D whose plain form is also listed give the pressed look. An unknown
// id returns false and leaves out unchanged.
bool make_system_bitmap(int id, Surface& out) {
    switch (id) {
        case OBM_UPARROW: out = arrow_bitmap(Arrow::Up, false); return true;
        case OBM_DNARROW: out = arrow_bitmap(Arrow::Down, false); return true;
        case OBM_LFARROW: out = arrow_bitmap(Arrow::Left, false); return true;
        case OBM_RGARROW: out = arrow_bitmap(Arrow::Right, false); return true;
        case OBM_UPARROWD: out = arrow_bitmap(Arrow::Up, true); return true;
        case OBM_DNARROWD: out = arrow_bitmap(Arrow::Down, true); return true;
        case OBM_LFARROWD: out = arrow_bitmap(Arrow::Left, true); return true;
        case OBM_RGARROWD: out = arrow_bitmap(Arrow::Right, true); return true;
        case OBM_REDUCE: out = caption_bitmap(CaptionButton::Minimize, false); return true;
        case OBM_REDUCED: out = caption_bitmap(CaptionButton::Minimize, true); return true;
        case OBM_ZOOM: out = caption_bitmap(CaptionButton::Maximize, false); return true;
        case OBM_ZOOMD: out = caption_bitmap(CaptionButton::Maximize, true); return true;
        case OBM_RESTORE: out = caption_bitmap(CaptionButton::Restore, false); return true;
        case OBM_RESTORED: out = caption_bitmap(CaptionButton::Restore, true); return true;
        case OBM_CLOSE:
            out = system_bitmap(GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CYSIZE), [](HDC dc) {
                draw_system_menu_box(dc, RECT{0, 0, GetSystemMetrics(SM_CXSIZE), GetSystemMetrics(SM_CYSIZE)});
            });
            return true;
        case OBM_COMBO:
            // Holds just the arrow and a line below it, without a bevel or frame. With scroll bar
            // metrics of 17 the bitmap is 15 by 15: the arrow runs from y 6 to its tip at y 9, and
            // the line at y 11 covers x 4 to 10, as wide as the arrow's widest row.
            out = system_bitmap(GetSystemMetrics(SM_CXVSCROLL) - 2, GetSystemMetrics(SM_CYVSCROLL) - 2, [](HDC dc) {
                RECT r{0, 0, GetSystemMetrics(SM_CXVSCROLL) - 2, GetSystemMetrics(SM_CYVSCROLL) - 2};
                draw_arrow(dc, r, Arrow::Down, 9, GetSysColor(COLOR_BTNTEXT));
                fill_solid_rect(dc, RECT{r.left + 4, r.bottom - 4, r.right - 4, r.bottom - 3}, GetSysColor(COLOR_BTNTEXT));
            });
            return true;
        case OBM_MNARROW:
            // Monochrome, black on white, unlike the arrows above. Size 8 gives four columns, from
            // the widest at x 3, covering y 1 to 7, to the tip at x 6.
            out = paint_surface(8, 8, true, kWhite, [](HDC dc) { draw_arrow(dc, RECT{0, 0, 8, 8}, Arrow::Right, 8, RGB(0, 0, 0)); });
            return true;
        case OBM_CHECK:
            out = paint_surface(14, 14, true, kWhite, [](HDC dc) {
                // The middle height of the stroke in each of 11 columns, starting at x 1. Each
                // column is filled three pixels tall around it: the first covers y 6 to 8, the
                // lowest, at x 4, covers y 9 to 11, and the last, at x 11, covers y 2 to 4.
                const int ys[] = {7, 8, 9, 10, 9, 8, 7, 6, 5, 4, 3};
                for (int i = 0; i < 11; ++i)
                    fill_solid_rect(dc, RECT{1 + i, ys[i] - 1, 2 + i, ys[i] + 2}, RGB(0, 0, 0));
            });
            return true;
    }
    return false;
}

}  // namespace vtl::platform
