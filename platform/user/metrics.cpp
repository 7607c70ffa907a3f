// System metrics and colours of a Windows 3.1 VGA screen (in colour or
// monochrome), and the rectangle helpers.
#include <algorithm>
#include <array>

#include "kernel/component.h"
#include "kernel/machine.h"

namespace vtl::platform {
namespace {

// An entry's position is its colour index, because GetSysColor and SetSysColors index the array
// directly: index 2 is the active caption, RGB(0, 0, 128). Keep the order, and change the size
// here and in g_colors together.
constexpr std::array<COLORREF, 21> kDefaultColors = {
    RGB(192, 192, 192),  // scroll bar
    RGB(192, 192, 192),  // desktop
    RGB(0, 0, 128),      // active caption
    RGB(255, 255, 255),  // inactive caption
    RGB(255, 255, 255),  // menu
    RGB(255, 255, 255),  // window
    RGB(0, 0, 0),        // window frame
    RGB(0, 0, 0),        // menu text
    RGB(0, 0, 0),        // window text
    RGB(255, 255, 255),  // caption text
    RGB(192, 192, 192),  // active border
    RGB(192, 192, 192),  // inactive border
    RGB(255, 255, 255),  // application workspace
    RGB(0, 0, 128),      // highlight
    RGB(255, 255, 255),  // highlight text
    RGB(192, 192, 192),  // button face
    RGB(128, 128, 128),  // button shadow
    RGB(128, 128, 128),  // gray text
    RGB(0, 0, 0),        // button text
    RGB(0, 0, 0),        // inactive caption text
    RGB(255, 255, 255),  // button highlight
};

// A monochrome display has only black and white: light faces, borders and
// backgrounds are white, frames, text and the bars that stand out (active
// caption, highlight) black with white text, button shadows black. Gray
// text is 0, which says that the display has no solid gray.
constexpr COLORREF kBlackColor = RGB(0, 0, 0), kWhiteColor = RGB(255, 255, 255);
constexpr std::array<COLORREF, 21> kMonochromeColors = {
    kWhiteColor,  // scroll bar
    kWhiteColor,  // desktop
    kBlackColor,  // active caption
    kWhiteColor,  // inactive caption
    kWhiteColor,  // menu
    kWhiteColor,  // window
    kBlackColor,  // window frame
    kBlackColor,  // menu text
    kBlackColor,  // window text
    kWhiteColor,  // caption text
    kWhiteColor,  // active border
    kWhiteColor,  // inactive border
    kWhiteColor,  // application workspace
    kBlackColor,  // highlight
    kWhiteColor,  // highlight text
    kWhiteColor,  // button face
    kBlackColor,  // button shadow
    kBlackColor,  // gray text
    kBlackColor,  // button text
    kBlackColor,  // inactive caption text
    kWhiteColor,  // button highlight
};

// The working copy. SetSysColors writes only here, so the defaults stay intact for the start-up
// callback to copy back.
std::array<COLORREF, 21> g_colors = kDefaultColors;
UINT g_double_click = 500;

ComponentRegistration g_component(kOrderClock + 1, "metrics", [] {
    g_colors = machine_config().colors == 2 ? kMonochromeColors : kDefaultColors;
    g_double_click = 500;
}, nullptr);

}  // namespace
}  // namespace vtl::platform

using namespace vtl::platform;

// Screen sizes follow the machine's configuration; the other metrics are fixed pixel values. An
// index without a case gives 0, which a caller can't tell from a real zero.
int WINAPI GetSystemMetrics(int index) {
    auto& cfg = machine_config();
    switch (index) {
        case SM_CXSCREEN: return cfg.screen_width;
        case SM_CYSCREEN: return cfg.screen_height;
        case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 17;
        case SM_CYCAPTION: return 20;
        case SM_CXBORDER: case SM_CYBORDER: return 1;
        case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 4;
        case SM_CYVTHUMB: case SM_CXHTHUMB: return 17;
        case SM_CXICON: case SM_CYICON: return 32;
        case SM_CXCURSOR: case SM_CYCURSOR: return 32;
        case SM_CYMENU: return 18;
        case SM_CXFULLSCREEN: return cfg.screen_width;
        // The screen less the caption height returned for SM_CYCAPTION: 480 gives 460. Change both
        // together.
        case SM_CYFULLSCREEN: return cfg.screen_height - 20;
        case SM_MOUSEPRESENT: return 1;
        case SM_CXMIN: case SM_CXMINTRACK: return 100;
        case SM_CYMIN: case SM_CYMINTRACK: return 27;
        case SM_CXSIZE: case SM_CYSIZE: return 18;
        case SM_CXFRAME: case SM_CYFRAME: return 4;
        case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
        case SM_CXICONSPACING: case SM_CYICONSPACING: return 72;
    }
    return 0;
}

// An index out of range gives 0, the same value as black.
COLORREF WINAPI GetSysColor(int index) {
    if (index < 0 || index >= static_cast<int>(g_colors.size())) return 0;
    return g_colors[index];
}

// Pairs are applied in order, so the last one wins for a repeated index, and a bad index is
// skipped without stopping the rest.
void WINAPI SetSysColors(int count, const int* indices, const COLORREF* colors) {
    if (!indices || !colors) return;
    for (int i = 0; i < count; ++i)
        if (indices[i] >= 0 && indices[i] < static_cast<int>(g_colors.size())) g_colors[indices[i]] = colors[i];
    // Sent after the whole loop, so a window that calls GetSysColor in its handler sees the
    // complete new set. Before boot the colours change without a broadcast.
    if (machine_booted()) SendMessage(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
}

UINT WINAPI GetDoubleClickTime() { return g_double_click; }
// Zero restores the default of 500.
void WINAPI SetDoubleClickTime(UINT ms) { g_double_click = ms ? ms : 500; }

void WINAPI SetRect(LPRECT r, int left, int top, int right, int bottom) {
    if (r) *r = RECT{left, top, right, bottom};
}
void WINAPI SetRectEmpty(LPRECT r) {
    if (r) *r = RECT{};
}
BOOL WINAPI CopyRect(LPRECT dst, LPCRECT src) {
    if (!dst || !src) return FALSE;
    *dst = *src;
    return TRUE;
}
// Null counts as empty, and so does a zero or negative width or height.
BOOL WINAPI IsRectEmpty(LPCRECT r) { return !r || r->right <= r->left || r->bottom <= r->top; }
// Left and top edges are inside, right and bottom outside: {0, 0, 10, 10} holds (9, 9) but not
// (10, 9), so adjoining rectangles don't share points.
BOOL WINAPI PtInRect(LPCRECT r, POINT pt) {
    return r && pt.x >= r->left && pt.x < r->right && pt.y >= r->top && pt.y < r->bottom;
}
void WINAPI OffsetRect(LPRECT r, int dx, int dy) {
    if (!r) return;
    r->left += dx;
    r->right += dx;
    r->top += dy;
    r->bottom += dy;
}
// Negative amounts shrink, and may cross the edges: {0, 0, 10, 10} with dx -6 gets left 6 and
// right 4, which IsRectEmpty reports as empty.
void WINAPI InflateRect(LPRECT r, int dx, int dy) {
    if (!r) return;
    r->left -= dx;
    r->right += dx;
    r->top -= dy;
    r->bottom += dy;
}
BOOL WINAPI IntersectRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    // Built in a local first, so dst may be a or b. Rectangles that only touch, such as right 10
    // against left 10, give an empty result.
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right), std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *dst = RECT{};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}
// An empty operand is ignored, not stretched to: {0, 0, 0, 0} with {50, 50, 60, 60} gives the
// second. dst may be an operand, as in invalidate_window.
BOOL WINAPI UnionRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    if (IsRectEmpty(a)) {
        *dst = *b;
    } else if (IsRectEmpty(b)) {
        *dst = *a;
    } else {
        *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right), std::max(a->bottom, b->bottom)};
    }
    return !IsRectEmpty(dst);
}
// Cuts only when the rest is still one rectangle: {0, 0, 10, 10} less {6, 0, 20, 10} gives {0, 0,
// 6, 10}. A corner, a hole or a middle band leaves a whole; full cover leaves it empty and returns
// FALSE.
BOOL WINAPI SubtractRect(LPRECT dst, LPCRECT a, LPCRECT b) {
    if (!dst || !a || !b) return FALSE;
    RECT r = *a;
    RECT i;
    if (IntersectRect(&i, a, b)) {
        if (i.top == r.top && i.bottom == r.bottom) {
            if (i.left == r.left) r.left = i.right;
            else if (i.right == r.right) r.right = i.left;
        } else if (i.left == r.left && i.right == r.right) {
            if (i.top == r.top) r.top = i.bottom;
            else if (i.bottom == r.bottom) r.bottom = i.top;
        }
    }
    *dst = r;
    return !IsRectEmpty(dst);
}
// Compares coordinates, so two empty rectangles at different places differ, and null equals
// nothing, not even null.
BOOL WINAPI EqualRect(LPCRECT a, LPCRECT b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}
