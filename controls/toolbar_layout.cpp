// The toolbar's layout: buttons in rows that wrap at a width, separators
// as gaps between groups, a button and its drop-down arrow kept together.
#include <algorithm>

#include "controls/toolbar_record.h"

namespace vtl::controls {
namespace {

constexpr int kArrowWidth = 13;
constexpr int kSeparatorGap = 6;
// What the group estimate counts for a button of any size.
constexpr int kEstimatedButton = 24;

struct Pass {
    int width;        // the wrap width the next pass uses
    int last_row_y;
};

// The room the group after the separator at index i takes: 0 when none of
// its records is visible.
int group_estimate(ToolbarRecord* t, int i) {
    int sum = 0;
    for (int j = i + 1; j < t->count && !t->buttons()[j].separator; ++j) {
        const ToolbarButton& b = t->buttons()[j];
        if (b.visible) sum += kEstimatedButton;
        else if (b.dropdown) sum += kArrowWidth;
    }
    return sum ? sum + kSeparatorGap : 0;
}

Pass run_pass(ToolbarRecord* t, int wrap, int margin, int top, bool assign) {
    const bool single_row = (t->style & TBS_SINGLEROW) != 0;
    int x = margin / 2, y = top, rightmost = 0;
    bool placed = false, wrapped = false;
    ToolbarButton* b = t->buttons();
    for (int i = 0; i < t->count; ++i) {
        if (!b[i].visible) {
            while (i + 1 < t->count && b[i + 1].separator) ++i;
            continue;
        }
        if (b[i].separator) {
            if (!placed) continue;
            int estimate = group_estimate(t, i);
            // A group with nothing visible takes no room; the records after
            // it are still placed.
            if (estimate == 0) continue;
            if (!wrapped && x + estimate <= wrap) {
                x += kSeparatorGap;
            } else {
                x = margin / 2;
                y += t->button_cy + 2;
            }
            wrapped = false;
            continue;
        }
        int extent = b[i].width + (i + 1 < t->count && b[i + 1].dropdown ? kArrowWidth : 0);
        if (!single_row && x + extent > wrap) {
            x = margin / 2;
            y += t->button_cy - 1;
            wrapped = true;
        }
        if (assign) {
            SetRect(&b[i].rect, x, y, x + b[i].width, y + t->button_cy);
            // The arrow overlaps its button.
            if (b[i].dropdown) b[i].rect.left -= 2;
        }
        placed = true;
        rightmost = std::max(rightmost, x + extent);
        x += b[i].width - 1;
    }
    return Pass{margin / 2 + rightmost + 1, y};
}

}  // namespace

SIZE layout_toolbar(ToolbarRecord* t, int wrap_width, bool assign) {
    const bool margins = !(t->style & TBS_NOMARGINS);
    const int margin = margins ? 6 : 0, top = margins ? 2 : 0;
    for (int i = 0; i < t->count; ++i)
        t->buttons()[i].width = static_cast<WORD>(t->buttons()[i].dropdown ? kArrowWidth : t->button_cx);
    Pass first = run_pass(t, wrap_width, margin, top, assign);
    Pass second = run_pass(t, first.width, margin, top, assign);
    return SIZE{second.width, second.last_row_y + t->button_cy + top};
}

void relayout(ToolbarRecord* t) {
    SIZE s = layout_toolbar(t, t->cx, true);
    t->needed_cx = static_cast<WORD>(s.cx);
    t->needed_cy = static_cast<WORD>(s.cy);
}

}  // namespace vtl::controls

using namespace vtl::controls;

int WINAPI TOOLBAR_CALCRECT(HWND hwnd, LPRECT rc, int maxWidth) {
    ToolbarRecord* t = toolbar_of(hwnd);
    if (!t) return 0;
    SIZE s = layout_toolbar(t, maxWidth, false);
    if (rc) SetRect(rc, 0, 0, s.cx, s.cy);
    return s.cx;
}

BOOL WINAPI TOOLBAR_GETRECT(HWND hwnd, LPRECT rc) {
    ToolbarRecord* t = toolbar_of(hwnd);
    if (!t || !rc) return 0;
    SetRect(rc, 0, 0, t->needed_cx, t->needed_cy);
    return 1;
}

void WINAPI TOOLBAR_SETBUTTONSIZE(HWND hwnd, int cx, int cy) {
    ToolbarRecord* t = toolbar_of(hwnd);
    if (!t || (t->button_cx == cx && t->button_cy == cy)) return;
    t->button_cx = static_cast<WORD>(cx);
    t->button_cy = static_cast<WORD>(cy);
    layout_toolbar(t, 2000, true);
}

void WINAPI TOOLBAR_SETBITMAPSIZE(HWND hwnd, int cx, int cy) {
    ToolbarRecord* t = toolbar_of(hwnd);
    if (!t || (t->image_cx == cx && t->image_cy == cy)) return;
    t->image_cx = static_cast<WORD>(cx);
    t->image_cy = static_cast<WORD>(cy);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void WINAPI TOOLBAR_SETLARGEBUTTONS(HWND hwnd, BOOL large) {
    TOOLBAR_SETBUTTONSIZE(hwnd, large ? 32 : 24, large ? 29 : 22);
    TOOLBAR_SETBITMAPSIZE(hwnd, large ? 20 : 16, large ? 19 : 15);
}
