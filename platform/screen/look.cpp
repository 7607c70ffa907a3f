/*
 * Builds button faces, arrows and caption boxes from solid rectangles, with fill_solid_rect doing
 * the drawing for them all. Later rectangles cover earlier ones, so the order of the fills decides
 * how corners and overlaps look. Rectangles exclude their right and bottom edges, as in GDI.
 */
#include "screen/look.h"

#include <algorithm>

namespace vtl::platform {

void fill_solid_rect(HDC hdc, const RECT& r, COLORREF color) {
    HBRUSH b = CreateSolidBrush(color);
    FillRect(hdc, &r, b);
    DeleteObject(b);
}

void frame_solid_rect(HDC hdc, const RECT& r, COLORREF color) {
    fill_solid_rect(hdc, RECT{r.left, r.top, r.right, r.top + 1}, color);
    fill_solid_rect(hdc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, color);
    fill_solid_rect(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, color);
    fill_solid_rect(hdc, RECT{r.right - 1, r.top, r.right, r.bottom}, color);
}

// A pressed face has a one-pixel shadow along the top and left and no light edge. A raised face
// has a one-pixel light edge there and a two-pixel shadow opposite; the shadow is filled after the
// light and covers the ends of its lines.
void draw_bevel(HDC hdc, const RECT& r, bool pressed) {
    fill_solid_rect(hdc, r, GetSysColor(COLOR_BTNFACE));
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), dark = GetSysColor(COLOR_BTNSHADOW);
    if (pressed) {
        fill_solid_rect(hdc, RECT{r.left, r.top, r.right, r.top + 1}, dark);
        fill_solid_rect(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, dark);
        return;
    }
    fill_solid_rect(hdc, RECT{r.left, r.top, r.right - 1, r.top + 1}, light);
    fill_solid_rect(hdc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, light);
    fill_solid_rect(hdc, RECT{r.left, r.bottom - 2, r.right, r.bottom}, dark);
    fill_solid_rect(hdc, RECT{r.right - 2, r.top, r.right, r.bottom}, dark);
    fill_solid_rect(hdc, RECT{r.left + 1, r.bottom - 2, r.left + 2, r.bottom - 1}, light);
    fill_solid_rect(hdc, RECT{r.right - 2, r.top + 1, r.right - 1, r.top + 2}, light);
}

void draw_arrow(HDC hdc, const RECT& r, Arrow direction, int size, COLORREF color) {
    // Rows of a triangle: 1, 3, 5, ... pixels, size / 2 of them.
    int rows = std::max(1, size / 2);
    // Row i is 2 * i + 1 pixels wide and the tip is row 0. With size 9 and the centre at (8, 8)
    // there are 4 rows: an Up arrow has its tip at y 6 and its widest row, x 5 to 11, at y 9. A
    // Down arrow mirrors this, from y 10 up to y 7.
    int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    for (int i = 0; i < rows; ++i) {
        int half = i;
        RECT line{};
        switch (direction) {
            case Arrow::Up: line = RECT{cx - half, cy - rows / 2 + i, cx + half + 1, cy - rows / 2 + i + 1}; break;
            case Arrow::Down: line = RECT{cx - half, cy + rows / 2 - i, cx + half + 1, cy + rows / 2 - i + 1}; break;
            case Arrow::Left: line = RECT{cx - rows / 2 + i, cy - half, cx - rows / 2 + i + 1, cy + half + 1}; break;
            case Arrow::Right: line = RECT{cx + rows / 2 - i, cy - half, cx + rows / 2 - i + 1, cy + half + 1}; break;
        }
        fill_solid_rect(hdc, line, color);
    }
}

void draw_caption_button(HDC hdc, const RECT& r, CaptionButton kind, bool pressed) {
    fill_solid_rect(hdc, RECT{r.left, r.top, r.left + 1, r.bottom}, GetSysColor(COLOR_WINDOWFRAME));
    RECT face{r.left + 1, r.top, r.right, r.bottom};
    draw_bevel(hdc, face, pressed);
    // The bevel is already drawn, so only the sign shifts, as if it sank with the button.
    if (pressed) OffsetRect(&face, 1, 1);
    COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    int size = std::min(face.right - face.left, face.bottom - face.top) - 6;
    switch (kind) {
        case CaptionButton::Minimize: draw_arrow(hdc, face, Arrow::Down, size, ink); break;
        case CaptionButton::Maximize: draw_arrow(hdc, face, Arrow::Up, size, ink); break;
        case CaptionButton::Restore: {
            RECT upper = face, lower = face;
            int mid = (face.top + face.bottom) / 2;
            upper.bottom = mid;
            lower.top = mid;
            // Moves the upper arrow one pixel closer to the lower one. Both are two thirds of the
            // usual size, so 12 becomes 8, which gives 4 rows each.
            OffsetRect(&upper, 0, 1);
            draw_arrow(hdc, upper, Arrow::Up, size * 2 / 3, ink);
            draw_arrow(hdc, lower, Arrow::Down, size * 2 / 3, ink);
            break;
        }
    }
}

void draw_system_menu_box(HDC hdc, const RECT& r) {
    fill_solid_rect(hdc, r, GetSysColor(COLOR_BTNFACE));
    int w = r.right - r.left, h = r.bottom - r.top;
    // The right margin is one pixel wider to leave room for the shadow. In an 18 by 18 box the bar
    // covers x 3 to 13 and y 7 to 9, and its shadow ends at x 14. The frame leaves a single white
    // row inside.
    RECT bar{r.left + w / 6, r.top + h / 2 - 2, r.right - w / 6 - 1, r.top + h / 2 + 1};
    RECT shadow = bar;
    OffsetRect(&shadow, 1, 1);
    fill_solid_rect(hdc, shadow, GetSysColor(COLOR_BTNSHADOW));
    fill_solid_rect(hdc, bar, RGB(255, 255, 255));
    frame_solid_rect(hdc, bar, GetSysColor(COLOR_WINDOWFRAME));
}

}  // namespace vtl::platform
