// The combo box: a simple, drop-down or drop-down-list selection field
// over a list box. The list is a child under the field (CBS_SIMPLE) or a
// popup that drops below the field and closes on a choice or when the
// focus goes. CB_ messages are answered by the list with the same results.
#include <algorithm>
#include <cstring>

#include "user/controls/combobox_internal.h"
#include "user/controls/control_util.h"
#include "user/controls/controls.h"
#include "user/window.h"

namespace vtl::platform::controls {
namespace {

constexpr WORD kListId = 1000;
constexpr WORD kEditId = 1001;
constexpr int kFieldPadding = 8;
constexpr int kMinDropItems = 1;

struct Combo : ControlBase {
    DWORD style = 0;
    HWND edit = 0;
    HWND list = 0;
    WNDPROC edit_proc = nullptr;  // the edit's own procedure, under the combo's
    int field_height = 0;
    int drop_height = 0;
    bool dropped = false;
    bool hover = false;  // the dropped list follows the mouse
    bool focused = false;
    bool extended_ui = false;
    bool setting_edit = false;  // the field's text changes because of the list
};

StateTable<Combo>& combos() {
    static StateTable<Combo> t;
    return t;
}

UINT kind_of(DWORD style) { return style & 3; }
bool has_edit(DWORD style) { return kind_of(style) == CBS_SIMPLE || kind_of(style) == CBS_DROPDOWN; }
bool drops(DWORD style) { return kind_of(style) != CBS_SIMPLE; }

void notify(HWND h, WORD code) { notify_parent(h, code); }

LRESULT to_list(const Combo& c, UINT msg, WPARAM wParam, LPARAM lParam) {
    return c.list ? SendMessage(c.list, msg, wParam, lParam) : CB_ERR;
}

std::string item_text(const Combo& c, int index) {
    if (index < 0) return {};
    LRESULT len = to_list(c, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    if (len < 0) return {};
    std::string s(static_cast<size_t>(len) + sizeof(DWORD), '\0');
    to_list(c, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(strnlen(s.c_str(), s.size()));
    return s;
}

int current(const Combo& c) { return static_cast<int>(to_list(c, LB_GETCURSEL, 0, 0)); }

RECT field_rect(HWND h, const Combo& c) {
    RECT r;
    GetClientRect(h, &r);
    r.bottom = std::min(static_cast<int>(r.bottom), c.field_height);
    return r;
}

RECT button_rect(HWND h, const Combo& c) {
    RECT r = field_rect(h, c);
    r.left = std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL));
    return r;
}

void draw_field(HWND h, const Combo& c, HDC dc) {
    RECT r = field_rect(h, c);
    HBRUSH brush = control_brush(h, dc, CTLCOLOR_EDIT);
    FillRect(dc, &r, brush);
    if (drops(c.style)) {
        RECT b = button_rect(h, c);
        FrameRect(dc, &b, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        r.right = b.left;
    }
    if (has_edit(c.style)) return;
    int sel = current(c);
    if (c.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
        UINT state = (c.focused ? ODS_FOCUS | ODS_SELECTED : 0) | ((style_of(h) & WS_DISABLED) ? ODS_DISABLED : 0);
        LPARAM data = sel >= 0 ? to_list(c, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0) : 0;
        DRAWITEMSTRUCT dis{ODT_COMBOBOX, control_id(h), static_cast<UINT>(sel), ODA_DRAWENTIRE, state, h, dc, r, data};
        SendMessage(notify_target(h), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
        return;
    }
    std::string text = item_text(c, sel);
    HGDIOBJ old = c.font ? SelectObject(dc, c.font) : 0;
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    TextOut(dc, r.left + 2, r.top + (r.bottom - r.top - tm.tmHeight) / 2, text.c_str(), static_cast<int>(text.size()));
    if (c.focused) {
        RECT f = r;
        InflateRect(&f, -1, -1);
        DrawFocusRect(dc, &f);
    }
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
    int edit_width = drops(c.style) ? r.right - GetSystemMetrics(SM_CXVSCROLL) : r.right;
    if (c.edit) MoveWindow(c.edit, 0, 0, std::max(0, edit_width), c.field_height, TRUE);
    if (c.list && !drops(c.style)) MoveWindow(c.list, 0, c.field_height, r.right, std::max(0, r.bottom - c.field_height), TRUE);
}

void close_list(HWND h, Combo& c, bool accept) {
    if (!c.dropped) return;
    c.dropped = false;
    c.hover = false;
    if (GetCapture() == c.list) ReleaseCapture();
    ShowWindow(c.list, SW_HIDE);
    notify(h, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (!c.dead) notify(h, CBN_CLOSEUP);
}

void drop_list(HWND h, Combo& c, bool by_mouse) {
    if (c.dropped || !drops(c.style) || !c.list) return;
    notify(h, CBN_DROPDOWN);
    if (c.dead) return;
    RECT w;
    GetWindowRect(h, &w);
    int height = std::max(c.drop_height, static_cast<int>(SendMessage(c.list, LB_GETITEMHEIGHT, 0, 0)) * kMinDropItems + 2);
    int y = w.bottom;
    if (y + height > GetSystemMetrics(SM_CYSCREEN)) y = std::max(0, static_cast<int>(w.top) - height);
    SetWindowPos(c.list, HWND_TOP, w.left, y, w.right - w.left, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    int sel = current(c);
    if (sel >= 0) SendMessage(c.list, LB_SETTOPINDEX, static_cast<WPARAM>(sel), 0);
    c.dropped = true;
    c.hover = by_mouse;
    SetCapture(c.list);
}

void toggle_list(HWND h, Combo& c, bool by_mouse) {
    if (c.dropped) close_list(h, c, true);
    else drop_list(h, c, by_mouse);
}

void select_item(HWND h, Combo& c, int index) {
    if (index < 0 || index >= static_cast<int>(to_list(c, LB_GETCOUNT, 0, 0)) || index == current(c)) return;
    to_list(c, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    show_selection(h, c);
    notify(h, CBN_SELCHANGE);
}

// Arrows, F4 and Alt+arrows in the field, and Enter and Esc while the list
// is down. True when the key was taken.
bool field_key(HWND h, Combo& c, WPARAM vk, bool alt) {
    // The extended interface drops the list with Down as well.
    bool extended_drop = c.extended_ui && !c.dropped && vk == VK_DOWN && drops(c.style);
    if (vk == VK_F4 || extended_drop || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        toggle_list(h, c, false);
        return true;
    }
    if (c.dropped) {
        if (vk == VK_RETURN || vk == VK_ESCAPE) {
            close_list(h, c, vk == VK_RETURN);
            return true;
        }
        if (vk == VK_UP || vk == VK_DOWN || vk == VK_PRIOR || vk == VK_NEXT || vk == VK_HOME || vk == VK_END) {
            SendMessage(c.list, WM_KEYDOWN, vk, 0);
            return true;
        }
        return false;
    }
    int sel = current(c), count = static_cast<int>(to_list(c, LB_GETCOUNT, 0, 0));
    switch (vk) {
        case VK_UP:
        case VK_LEFT:
            if (vk == VK_LEFT && c.edit) return false;
            select_item(h, c, sel < 0 ? 0 : sel - 1);
            return true;
        case VK_DOWN:
        case VK_RIGHT:
            if (vk == VK_RIGHT && c.edit) return false;
            select_item(h, c, sel < 0 ? 0 : sel + 1);
            return true;
        case VK_HOME:
            if (c.edit) return false;
            select_item(h, c, 0);
            return true;
        case VK_END:
            if (c.edit) return false;
            select_item(h, c, count - 1);
            return true;
    }
    return false;
}

// While the list is down, Enter and Esc close it instead of reaching the
// dialog.
LRESULT keys_while_dropped(const Combo& c, LPARAM lParam) {
    const MSG* m = reinterpret_cast<const MSG*>(lParam);
    bool key = m && m->message == WM_KEYDOWN && (m->wParam == VK_RETURN || m->wParam == VK_ESCAPE);
    return c.dropped && key ? DLGC_WANTALLKEYS : 0;
}

int field_height_for(HWND h, Combo& c) {
    if (c.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
        MEASUREITEMSTRUCT mis{ODT_COMBOBOX, control_id(h), static_cast<UINT>(-1), 0,
                              static_cast<UINT>(text_cell(h, c.font).height), 0};
        SendMessage(notify_target(h), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
        return static_cast<int>(mis.itemHeight) + kFieldPadding / 2;
    }
    return text_cell(h, c.font).height + kFieldPadding;
}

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
            if (!c.focused) {
                c.focused = true;
                notify(h, CBN_SETFOCUS);
            }
            return r;
        }
        case WM_KILLFOCUS: {
            LRESULT r = CallWindowProc(own, e, msg, wParam, lParam);
            HWND to = static_cast<HWND>(wParam);
            if (to != h && to != c.list && c.focused && !c.dead) {
                c.focused = false;
                close_list(h, c, false);
                if (!c.dead) notify(h, CBN_KILLFOCUS);
            }
            return r;
        }
    }
    return CallWindowProc(own, e, msg, wParam, lParam);
}

void create_parts(HWND h, Combo& c) {
    Window* w = find_window(h);
    c.style = w->style;
    c.field_height = field_height_for(h, c);
    RECT r;
    GetClientRect(h, &r);
    DWORD list_style = LBS_NOTIFY | WS_VSCROLL | WS_BORDER;
    if (c.style & CBS_SORT) list_style |= LBS_SORT;
    if (c.style & CBS_OWNERDRAWFIXED) list_style |= LBS_OWNERDRAWFIXED;
    if (c.style & CBS_OWNERDRAWVARIABLE) list_style |= LBS_OWNERDRAWVARIABLE;
    if (c.style & CBS_HASSTRINGS) list_style |= LBS_HASSTRINGS;
    if (c.style & CBS_NOINTEGRALHEIGHT) list_style |= LBS_NOINTEGRALHEIGHT;
    if (c.style & CBS_DISABLENOSCROLL) list_style |= LBS_DISABLENOSCROLL;
    void* self = reinterpret_cast<void*>(static_cast<std::uintptr_t>(h));
    if (has_edit(c.style)) {
        DWORD es = WS_CHILD | WS_VISIBLE | ((c.style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
        c.edit = CreateWindowEx(0, "edit", "", es, 0, 0, 0, 0, h, static_cast<HMENU>(kEditId), w->instance, nullptr);
        c.edit_proc = reinterpret_cast<WNDPROC>(SetWindowLong(c.edit, GWL_WNDPROC, reinterpret_cast<LPARAM>(combo_edit_proc)));
    }
    if (drops(c.style)) {
        c.drop_height = std::max(0, static_cast<int>(r.bottom) - c.field_height);
        c.list = CreateWindowEx(0, kComboListClass, "", WS_POPUP | list_style, 0, 0, r.right, std::max(c.drop_height, 1),
                                h, 0, w->instance, self);
        if (Window* lw = find_window(c.list)) lw->id = kListId;
        SetWindowPos(h, 0, 0, 0, r.right + (w->rect.right - w->rect.left - r.right),
                     c.field_height + (w->rect.bottom - w->rect.top - r.bottom), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        c.list = CreateWindowEx(0, kComboListClass, "", WS_CHILD | WS_VISIBLE | list_style, 0, c.field_height, r.right,
                                std::max(0, static_cast<int>(r.bottom) - c.field_height), h,
                                static_cast<HMENU>(kListId), w->instance, self);
    }
    place_children(h, c);
}

// A drop-down combo box keeps the height of its field; a larger height
// asked for sizes the list it drops.
void keep_field_height(HWND h, Combo& c, WINDOWPOS* wp) {
    if (!drops(c.style) || !wp || (wp->flags & SWP_NOSIZE) || !c.field_height) return;
    Window* w = find_window(h);
    int frame = (w->rect.bottom - w->rect.top) - (w->client.bottom - w->client.top);
    int wanted = c.field_height + frame;
    if (wp->cy != wanted) {
        c.drop_height = std::max(0, wp->cy - wanted);
        wp->cy = wanted;
    }
}

LRESULT text_message(HWND h, Combo& c, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (c.edit) return SendMessage(c.edit, msg, wParam, lParam);
    if (msg == WM_SETTEXT) {
        const char* s = reinterpret_cast<const char*>(lParam);
        int i = static_cast<int>(to_list(c, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(s ? s : "")));
        if (i < 0) return CB_ERR;
        to_list(c, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
        redraw_field(h, c);
        return TRUE;
    }
    std::string text = item_text(c, current(c));
    if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(text.size());
    auto* buf = reinterpret_cast<char*>(lParam);
    if (!buf || wParam == 0) return 0;
    size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return static_cast<LRESULT>(n);
}

LRESULT combo_message(HWND h, Combo& c, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case CB_ADDSTRING: return to_list(c, LB_ADDSTRING, 0, lParam);
        case CB_INSERTSTRING: return to_list(c, LB_INSERTSTRING, wParam, lParam);
        case CB_DELETESTRING: return to_list(c, LB_DELETESTRING, wParam, lParam);
        case CB_GETCOUNT: return to_list(c, LB_GETCOUNT, 0, 0);
        case CB_GETCURSEL: return to_list(c, LB_GETCURSEL, 0, 0);
        case CB_GETLBTEXT: return to_list(c, LB_GETTEXT, wParam, lParam);
        case CB_GETLBTEXTLEN: return to_list(c, LB_GETTEXTLEN, wParam, lParam);
        case CB_FINDSTRING: return to_list(c, LB_FINDSTRING, wParam, lParam);
        case CB_FINDSTRINGEXACT: return to_list(c, LB_FINDSTRINGEXACT, wParam, lParam);
        case CB_GETITEMDATA: return to_list(c, LB_GETITEMDATA, wParam, lParam);
        case CB_SETITEMDATA: return to_list(c, LB_SETITEMDATA, wParam, lParam);
        case CB_RESETCONTENT:
            to_list(c, LB_RESETCONTENT, 0, 0);
            show_selection(h, c);
            return CB_OKAY;
        case CB_SETCURSEL: {
            LRESULT r = to_list(c, LB_SETCURSEL, wParam, 0);
            show_selection(h, c);
            return r;
        }
        case CB_SELECTSTRING: {
            LRESULT r = to_list(c, LB_SELECTSTRING, wParam, lParam);
            if (r >= 0) show_selection(h, c);
            return r;
        }
        case CB_SHOWDROPDOWN:
            if (wParam) drop_list(h, c, false);
            else close_list(h, c, false);
            return TRUE;
        case CB_GETDROPPEDSTATE: return c.dropped;
        case CB_GETDROPPEDCONTROLRECT:
            if (auto* r = reinterpret_cast<RECT*>(lParam)) {
                GetWindowRect(h, r);
                r->bottom = r->top + c.field_height + (drops(c.style) ? c.drop_height : 0);
            }
            return CB_OKAY;
        case CB_GETITEMHEIGHT:
            if (static_cast<SHORT>(wParam) == -1) return c.field_height;
            return to_list(c, LB_GETITEMHEIGHT, wParam, 0);
        case CB_SETITEMHEIGHT:
            if (static_cast<SHORT>(wParam) == -1) {
                if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return CB_ERR;
                c.field_height = LOWORD(lParam);
                place_children(h, c);
                return CB_OKAY;
            }
            return to_list(c, LB_SETITEMHEIGHT, wParam, lParam);
        case CB_SETEXTENDEDUI:
            c.extended_ui = wParam != 0;
            return CB_OKAY;
        case CB_GETEXTENDEDUI: return c.extended_ui;
        case CB_LIMITTEXT:
            if (!c.edit) return CB_ERR;
            SendMessage(c.edit, EM_LIMITTEXT, wParam, 0);
            return TRUE;
        case CB_GETEDITSEL:
            return c.edit ? SendMessage(c.edit, EM_GETSEL, 0, 0) : CB_ERR;
        case CB_SETEDITSEL:
            if (!c.edit) return CB_ERR;
            SendMessage(c.edit, EM_SETSEL, 0, lParam);
            return TRUE;
        case CB_DIR:
            return list_directory(c.list, wParam, reinterpret_cast<LPCSTR>(lParam));
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

void child_command(HWND h, Combo& c, WPARAM id, LPARAM lParam) {
    WORD code = HIWORD(lParam);
    if (id == kListId) {
        if (code == LBN_SELCHANGE) {
            show_selection(h, c);
            notify(h, CBN_SELCHANGE);
        } else if (code == LBN_DBLCLK) {
            notify(h, CBN_DBLCLK);
        }
        return;
    }
    if (id == kEditId && !c.setting_edit) {
        if (code == EN_CHANGE) notify(h, CBN_EDITCHANGE);
        else if (code == EN_UPDATE) notify(h, CBN_EDITUPDATE);
        else if (code == EN_ERRSPACE) notify(h, static_cast<WORD>(CBN_ERRSPACE));
    }
}

void mouse_down(HWND h, Combo& c, POINT pt) {
    if (c.edit) {
        if (GetFocus() != c.edit) SetFocus(c.edit);
    } else if (GetFocus() != h) {
        SetFocus(h);
    }
    if (c.dead || !drops(c.style)) return;
    RECT b = button_rect(h, c);
    if (c.edit && !PtInRect(&b, pt)) return;
    toggle_list(h, c, true);
}

LRESULT CALLBACK combo_proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) combos().create(h);
    auto state = combos().get(h);
    if (!state) return DefWindowProc(h, msg, wParam, lParam);
    Combo& c = *state;
    switch (msg) {
        case WM_CREATE:
            create_parts(h, c);
            return 0;
        case WM_DESTROY:
            if (c.list && drops(c.style)) DestroyWindow(c.list);
            c.list = 0;
            return 0;
        case WM_NCDESTROY:
            combos().destroy(h);
            return DefWindowProc(h, msg, wParam, lParam);
        case WM_WINDOWPOSCHANGING:
            keep_field_height(h, c, reinterpret_cast<WINDOWPOS*>(lParam));
            return 0;
        case WM_NCCALCSIZE:
            // WS_VSCROLL and WS_HSCROLL are the list's; the combo box itself
            // has at most a border.
            if (auto* r = reinterpret_cast<RECT*>(lParam); r && (style_of(h) & WS_BORDER))
                InflateRect(r, -GetSystemMetrics(SM_CXBORDER), -GetSystemMetrics(SM_CYBORDER));
            return 0;
        case WM_NCHITTEST: {
            RECT r;
            GetWindowRect(h, &r);
            return PtInRect(&r, MAKEPOINT(lParam)) ? HTCLIENT : HTNOWHERE;
        }
        case WM_SIZE:
            place_children(h, c);
            return 0;
        case WM_SETFONT:
            c.font = static_cast<HFONT>(wParam);
            if (c.edit) SendMessage(c.edit, WM_SETFONT, wParam, lParam);
            if (c.list) SendMessage(c.list, WM_SETFONT, wParam, lParam);
            c.field_height = field_height_for(h, c);
            if (drops(c.style)) {
                Window* w = find_window(h);
                int frame = (w->rect.bottom - w->rect.top) - (w->client.bottom - w->client.top);
                SetWindowPos(h, 0, 0, 0, w->rect.right - w->rect.left, c.field_height + frame,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            place_children(h, c);
            return 0;
        case WM_GETFONT:
            return c.font;
        case WM_SETTEXT:
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            return text_message(h, c, msg, wParam, lParam);
        case WM_COMMAND:
            child_command(h, c, wParam, lParam);
            return 0;
        case WM_CTLCOLOR:
            return SendMessage(notify_target(h), WM_CTLCOLOR, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS | keys_while_dropped(c, lParam);
        case WM_SETFOCUS:
            if (c.edit) {
                SetFocus(c.edit);
                return 0;
            }
            c.focused = true;
            redraw_field(h, c);
            notify(h, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            if (c.edit) return 0;
            c.focused = false;
            close_list(h, c, false);
            if (c.dead) return 0;
            redraw_field(h, c);
            notify(h, CBN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            mouse_down(h, c, MAKEPOINT(lParam));
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (field_key(h, c, wParam, msg == WM_SYSKEYDOWN)) return 0;
            break;
        case WM_CHAR:
            if (!c.edit && c.list) {
                int before = current(c);
                SendMessage(c.list, WM_CHAR, wParam, lParam);
                if (current(c) != before && !c.dropped) {
                    show_selection(h, c);
                    notify(h, CBN_SELCHANGE);
                }
            }
            return 0;
        case WM_ENABLE:
            if (c.edit) EnableWindow(c.edit, static_cast<BOOL>(wParam));
            if (c.list) EnableWindow(c.list, static_cast<BOOL>(wParam));
            redraw_field(h, c);
            return 0;
        case WM_ERASEBKGND:
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            draw_field(h, c, dc);
            EndPaint(h, &ps);
            return 0;
        }
    }
    return combo_message(h, c, msg, wParam, lParam);
}

}  // namespace

bool combo_list_tracks_hover(HWND combo) {
    auto c = combos().get(combo);
    return c && c->dropped && c->hover;
}

void combo_list_button_up(HWND combo, bool on_list) {
    auto c = combos().get(combo);
    if (!c || !c->dropped) return;
    if (on_list) close_list(combo, *c, true);
    else c->hover = true;
}

void combo_list_pressed_outside(HWND combo) {
    auto c = combos().get(combo);
    if (c && c->dropped) close_list(combo, *c, false);
}

void register_combobox_class() {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = combo_proc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = "combobox";
    register_system_class(wc);
}

}  // namespace vtl::platform::controls
