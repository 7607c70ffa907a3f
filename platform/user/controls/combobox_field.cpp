// The combo box's field: the edit of the simple and drop-down kinds (under
// the combo box's own procedure), or the selection a drop-down list draws;
// and the list's items as the field shows them.
#include <algorithm>
#include <cstring>

#include "gdi/gdi_internal.h"
#include "user/controls/combobox_state.h"

namespace vtl::platform::controls {
namespace {

constexpr int kFieldPadding = 8;

// The field is the top of the client area, cut to the window if that is shorter; in a simple combo
// box the list lies below it.
RECT field_rect(HWND h, const Combo& c) {
    RECT r;
    GetClientRect(h, &r);
    r.bottom = std::min(static_cast<int>(r.bottom), c.field_height);
    return r;
}

}  // namespace

StateTable<Combo>& combos() {
    // One table for all combo boxes, built on first use.
    static StateTable<Combo> t;
    return t;
}

LRESULT to_list(const Combo& c, UINT msg, WPARAM wParam, LPARAM lParam) {
    return c.list ? SendMessage(c.list, msg, wParam, lParam) : CB_ERR;
}

std::string item_text(const Combo& c, int index) {
    if (index < 0) return {};
    LRESULT len = to_list(c, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (len < 0) return {};
    // The extra bytes hold the terminating null and also a whole DWORD, which LB_GETTEXT copies in
    // place of text when an owner-drawn list keeps no strings. "Red" gets a buffer of 7 and is cut
    // back to 3 at the first null.
    std::string s(static_cast<size_t>(len) + sizeof(DWORD), '\0');
    to_list(c, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(strnlen(s.c_str(), s.size()));
    return s;
}

int current(const Combo& c) { return static_cast<int>(to_list(c, LB_GETCURSEL, 0, 0)); }

RECT button_rect(HWND h, const Combo& c) {
    RECT r = field_rect(h, c);
    r.left = std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL));
    return r;
}

// Light top and left edges with dark bottom and right ones make the button look raised. Pressed,
// the top and left turn dark and the other two are left out.
void draw_button(HDC dc, const RECT& b, bool pressed) {
    FillRect(dc, &b, sys_color_brush(COLOR_BTNFACE));
    RECT lit{b.left, b.top, b.right - 1, b.top + 1}, side{b.left, b.top, b.left + 1, b.bottom - 1};
    RECT dark{b.left, b.bottom - 1, b.right, b.bottom}, edge{b.right - 1, b.top, b.right, b.bottom};
    int light = pressed ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
    FillRect(dc, &lit, sys_color_brush(light));
    FillRect(dc, &side, sys_color_brush(light));
    if (!pressed) {
        FillRect(dc, &dark, sys_color_brush(COLOR_BTNSHADOW));
        FillRect(dc, &edge, sys_color_brush(COLOR_BTNSHADOW));
    }
    // The arrow pointing down.
    int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2 - 1;
    // LineTo leaves out its end point, so the four rows are 7, 5, 3 and 1 pixels wide, each
    // centred on cx.
    for (int i = 0; i < 4; ++i) {
        MoveTo(dc, cx - 3 + i, cy + i);
        LineTo(dc, cx + 4 - i, cy + i);
    }
}

void draw_field(HWND h, const Combo& c, HDC dc) {
    RECT r = field_rect(h, c);
    // The parent may set the text colour in dc while it answers for the brush, so this comes
    // before the text is drawn; only the focused highlight overrides that colour.
    HBRUSH brush = control_brush(h, dc, CTLCOLOR_EDIT);
    FillRect(dc, &r, brush);
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
    if (drops(c.style)) {
        RECT b = button_rect(h, c);
        // Brings the button inside the black frame. r then ends at the dividing line, so neither
        // the highlight nor an owner-drawn item can cover the button.
        InflateRect(&b, 0, -1);
        b.right -= 1;
        RECT line{b.left - 1, b.top, b.left, b.bottom};
        FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        draw_button(dc, b, c.dropped);
        r.right = line.left;
    }
    // The edit draws its own text; only the frame and the button are painted here.
    if (has_edit(c.style)) return;
    int sel = current(c);
    if (c.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
        UINT state = (c.focused ? ODS_FOCUS | ODS_SELECTED : 0) | ((style_of(h) & WS_DISABLED) ? ODS_DISABLED : 0);
        LPARAM data = sel >= 0 ? to_list(c, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0) : 0;
        // With no selection the item id is -1 as an unsigned value and the data is 0, so the
        // parent is still asked to draw the empty field.
        DRAWITEMSTRUCT dis{ODT_COMBOBOX, control_id(h), static_cast<UINT>(sel), ODA_DRAWENTIRE, state, h, dc, r, data};
        SendMessage(notify_target(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    std::string text = item_text(c, sel);
    HGDIOBJ old = c.font ? SelectObject(dc, c.font) : 0;
    // A focused drop-down list shows its selection in the highlight colours.
    if (c.focused) {
        FillRect(dc, &r, sys_color_brush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    // Centred by height: a field of 24 leaves 22 inside its frame, so text 16 high starts 3 below
    // the inner top.
    TextOut(dc, r.left + 2, r.top + (r.bottom - r.top - tm.tmHeight) / 2, text.c_str(), static_cast<int>(text.size()));
    // The focus rectangle is drawn by inverting, so a second one on top would wipe it out; filling
    // r on each pass avoids that.
    if (c.focused) DrawFocusRect(dc, &r);
    if (old) SelectObject(dc, old);
}

void redraw_field(HWND h, const Combo& c) {
    if (!can_draw(h)) return;
    HDC dc = GetDC(h);
    draw_field(h, c, dc);
    ReleaseDC(h, dc);
}

// Shows the list's current item in the field.
void show_selection(HWND h, Combo& c) {
    if (c.edit) {
        // The edit sends its change notifications during SetWindowText, so the flag only has to
        // hold for this one call.
        c.setting_edit = true;
        SetWindowText(c.edit, item_text(c, current(c)).c_str());
        c.setting_edit = false;
        SendMessage(c.edit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    } else {
        redraw_field(h, c);
    }
}

void place_children(HWND h, Combo& c) {
    RECT r;
    GetClientRect(h, &r);
    // The edit sits inside the field's frame, left of the button.
    int edit_width = drops(c.style) ? r.right - GetSystemMetrics(SM_CXVSCROLL) - 1 : r.right - 1;
    // For a dropping kind with a client width of 100, a scroll bar width of 16 and a field of 24,
    // the edit is 82 by 22 and ends at x 83, where the line beside the button begins.
    if (c.edit) MoveWindow(c.edit, 1, 1, std::max(0, edit_width - 1), std::max(0, c.field_height - 2), TRUE);
    // Only a child list is placed here; drop_list positions the popup each time it opens.
    if (c.list && !drops(c.style)) MoveWindow(c.list, 0, c.field_height, r.right, std::max(0, r.bottom - c.field_height), TRUE);
}

int field_height_for(HWND h, Combo& c) {
    if (c.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
        // An item id of -1 asks about the field rather than an item. The height starts as that of
        // the font, so a parent that leaves it alone gets a usable field: text 16 high gives 20,
        // against 24 when not owner-drawn.
        MEASUREITEMSTRUCT mis{ODT_COMBOBOX, control_id(h), static_cast<UINT>(-1), 0,
                              static_cast<UINT>(text_cell(h, c.font).height), 0};
        SendMessage(notify_target(h), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        return static_cast<int>(mis.itemHeight) + kFieldPadding / 2;
    }
    return text_cell(h, c.font).height + kFieldPadding;
}

// Sees the edit's messages first, takes the keys that work the list and reports focus changes as
// the combo box's; the rest goes to the edit's own procedure.
LRESULT CALLBACK combo_edit_proc(HWND e, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND h = GetParent(e);
    auto state = combos().get(h);
    if (!state || !state->edit_proc) return DefWindowProc(e, msg, wParam, lParam);
    Combo& c = *state;
    WNDPROC own = c.edit_proc;
    switch (msg) {
        case WM_GETDLGCODE:
            return CallWindowProc(own, e, msg, wParam, lParam) | keys_while_dropped(c, lParam);
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (field_key(h, c, wParam, msg == WM_SYSKEYDOWN)) return 0;
            break;
        case WM_CHAR:
            if (c.dropped && (wParam == '\r' || wParam == 27)) return 0;
            break;
        case WM_SETFOCUS: {
            LRESULT r = CallWindowProc(own, e, msg, wParam, lParam);
            // focused stays set while the focus moves between the combo box's own windows, so
            // coming back to the edit sends no second CBN_SETFOCUS.
            if (!c.focused) {
                c.focused = true;
                notify_parent(h, CBN_SETFOCUS);
            }
            return r;
        }
        case WM_KILLFOCUS: {
            LRESULT r = CallWindowProc(own, e, msg, wParam, lParam);
            HWND to = static_cast<HWND>(wParam);
            // Focus passing to the combo box or its list has not left the control, so the list
            // stays open and the parent is not told.
            if (to != h && to != c.list && c.focused && !c.dead) {
                c.focused = false;
                close_list(h, c, false);
                // Tested again because the notifications from close_list may have led the parent
                // to destroy the combo box.
                if (!c.dead) notify_parent(h, CBN_KILLFOCUS);
            }
            return r;
        }
    }
    return CallWindowProc(own, e, msg, wParam, lParam);
}

}  // namespace vtl::platform::controls
