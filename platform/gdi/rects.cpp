// FillRect, FrameRect, InvertRect and DrawFocusRect.
#include "gdi/draw.h"
#include "gdi/gdi_internal.h"

namespace vtl::platform {
namespace {

// FillRect and FrameRect take a system colour's number plus one in place
// of a brush.
HBRUSH brush_or_color(HBRUSH brush) {
    // Handles start at 0x2000, so these small numbers can't be real brushes. COLOR_WINDOW is 5, so
    // a caller passes 6 and gets the brush at 5.
    if (brush >= 1 && brush <= COLOR_BTNHIGHLIGHT + 1) return sys_color_brush(brush - 1);
    return brush;
}

}  // namespace
}  // namespace vtl::platform

using namespace vtl::platform;

int WINAPI FillRect(HDC hdc, LPCRECT rect, HBRUSH brush) {
    if (!rect) return 0;
    return fill_logical_rect(hdc, *rect, brush_or_color(brush), PATCOPY);
}

int WINAPI FrameRect(HDC hdc, LPCRECT rect, HBRUSH brush) {
    if (!rect || IsRectEmpty(rect)) return 0;
    note_drawing(hdc, "FrameRect", *rect);
    brush = brush_or_color(brush);
    const RECT& r = *rect;
    // The top and bottom edges take the full width and the sides leave out those rows. A 10 x 10
    // frame fills 10 + 10 + 8 + 8 = 36 pixels.
    fill_logical_rect(hdc, RECT{r.left, r.top, r.right, r.top + 1}, brush, PATCOPY);
    fill_logical_rect(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, brush, PATCOPY);
    fill_logical_rect(hdc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, brush, PATCOPY);
    fill_logical_rect(hdc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, brush, PATCOPY);
    return 1;
}

void WINAPI InvertRect(HDC hdc, LPCRECT rect) {
    if (!rect) return;
    note_drawing(hdc, "InvertRect", *rect);
    // DSTINVERT uses the destination alone, so no brush is passed.
    fill_logical_rect(hdc, *rect, 0, DSTINVERT);
}

// A dotted frame drawn by inverting every other pixel, so that drawing it
// twice takes it away.
void WINAPI DrawFocusRect(HDC hdc, LPCRECT rect) {
    if (!rect || IsRectEmpty(rect)) return;
    note_drawing(hdc, "DrawFocusRect", *rect);
    DrawTarget t;
    if (!draw_target(hdc, t)) return;
    // Converted first, so that each edge below is one surface pixel thick.
    RECT r = rect_to_surface(*t.dc, *rect);
    Pattern dots;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) dots.pixels[y * 8 + x] = ((x + y) & 1) ? kBlack : kWhite;
    // Ties the dots to the frame's corner, so a second call with the same rectangle inverts the
    // same pixels.
    dots.origin = POINT{r.left, r.top};
    // Under this XOR the white dots invert and the black ones leave the pixel alone.
    std::uint8_t xor_pattern = rop_index(PATINVERT);
    fill_rect(t, RECT{r.left, r.top, r.right, r.top + 1}, &dots, xor_pattern);
    // In a frame one row high, top and bottom are the same row, and a second XOR would erase the
    // first. The right edge is guarded likewise.
    if (r.bottom - 1 > r.top) fill_rect(t, RECT{r.left, r.bottom - 1, r.right, r.bottom}, &dots, xor_pattern);
    fill_rect(t, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, &dots, xor_pattern);
    if (r.right - 1 > r.left) fill_rect(t, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, &dots, xor_pattern);
}
