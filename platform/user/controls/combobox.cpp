// The combo box: a simple, drop-down or drop-down-list selection field
// over a list box. The list is a child under the field (CBS_SIMPLE) or a
// popup that drops below the field and closes on a choice or when the
// focus goes. CB_ messages are answered by the list with the same results.
#include <algorithm>
#include <cstring>

#include "user/controls/combobox_internal.h"
#include "user/controls/combobox_state.h"
#include "user/controls/controls.h"
#include "user/window.h"

namespace vtl::platform::controls {
namespace {

// Runs on WM_CREATE, while the window still has the full height its creator asked for. A dropping
// kind splits that height: the field keeps field_height, the rest becomes drop_height, and the
// window shrinks to the field. A simple combo box keeps its size and gives the rest to a child
// list.
void create_parts(HWND h, Combo& c) {
    Window* w = find_window(h);
    c.style = w->style;
    // Needed first, since drop_height, the list's position and the new window size are all worked
    // out from it. For an owner-drawn combo box this already sends WM_MEASUREITEM to the parent,
    // before the edit and the list exist.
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
        c.edit = CreateWindowEx(0, "edit", "", es, 0, 0, 0, 0, h, static_cast<HMENU>(kComboEditId), w->instance, nullptr);
        // SetWindowLong returns the procedure it replaces. combo_edit_proc passes messages on to
        // it, and uses DefWindowProc as long as edit_proc is null.
        c.edit_proc = reinterpret_cast<WNDPROC>(SetWindowLong(c.edit, GWL_WNDPROC, reinterpret_cast<LPARAM>(combo_edit_proc)));
    }
    if (drops(c.style)) {
        // A client height of 120 with a field of 24 leaves 96 for the list; a window no taller
        // than its field leaves 0.
        c.drop_height = std::max(0, static_cast<int>(r.bottom) - c.field_height);
        c.list = CreateWindowEx(0, kComboListClass, "", WS_POPUP | list_style, 0, 0, r.right, std::max(c.drop_height, 1),
                                h, 0, w->instance, self);
        // For a popup the menu argument of CreateWindowEx is no child id, so the id is written
        // into the window afterwards. child_command knows the list by this id.
        if (Window* lw = find_window(c.list)) lw->id = kComboListId;
        // The width comes out unchanged and the height is the field plus the frame. That is just
        // the height keep_field_height wants, so the drop_height set above survives this resize.
        SetWindowPos(h, 0, 0, 0, r.right + (w->rect.right - w->rect.left - r.right),
                     c.field_height + (w->rect.bottom - w->rect.top - r.bottom), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        c.list = CreateWindowEx(0, kComboListClass, "", WS_CHILD | WS_VISIBLE | list_style, 0, c.field_height, r.right,
                                std::max(0, static_cast<int>(r.bottom) - c.field_height), h,
                                static_cast<HMENU>(kComboListId), w->instance, self);
    }
    place_children(h, c);
}

// A drop-down combo box keeps the height of its field; a larger height
// asked for sizes the list it drops.
void keep_field_height(HWND h, Combo& c, WINDOWPOS* wp) {
    // field_height is 0 until create_parts has measured it, so sizes set before then pass
    // unchanged and create_parts can still see the full height.
    if (!drops(c.style) || !wp || (wp->flags & SWP_NOSIZE) || !c.field_height) return;
    Window* w = find_window(h);
    int frame = (w->rect.bottom - w->rect.top) - (w->client.bottom - w->client.top);
    int wanted = c.field_height + frame;
    if (wp->cy != wanted) {
        // With a field of 24 and a frame of 2, a request for 122 gives drop_height 96 and a window
        // height of 26. A request for exactly 26 does not get here and keeps the old drop_height,
        // which the combo box's own resizes depend on.
        c.drop_height = std::max(0, wp->cy - wanted);
        wp->cy = wanted;
    }
}

// With an edit the window text is the edit's. Without one it is the text of the selected item, so
// setting it means selecting the item that has that text.
LRESULT text_message(HWND h, Combo& c, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (c.edit) return SendMessage(c.edit, msg, wParam, lParam);
    if (msg == WM_SETTEXT) {
        const char* s = reinterpret_cast<const char*>(lParam);
        // A start index of -1 searches the whole list from the top. If no item matches, CB_ERR is
        // returned and the selection stays as it was; a null string is looked up as an empty one.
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
    // wParam counts the terminating null: a buffer of 5 gets "Oran" from "Orange" and the result
    // is 4. The test for 0 above keeps the subtraction from wrapping round.
    size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return static_cast<LRESULT>(n);
}

// Takes whatever combo_proc does not handle itself. When there is no list, to_list answers CB_ERR,
// so the forwarded messages fail without a check in each case.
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
            // With no current item item_text is empty, so this also clears the text of the edit.
            show_selection(h, c);
            return CB_OKAY;
        case CB_SETCURSEL: {
            LRESULT r = to_list(c, LB_SETCURSEL, wParam, 0);
            // Shown whatever the result: an index of -1 clears the selection yet makes
            // LB_SETCURSEL return an error, and the field must still go blank. The parent gets no
            // CBN_SELCHANGE for a selection set by message.
            show_selection(h, c);
            return r;
        }
        case CB_SELECTSTRING: {
            LRESULT r = to_list(c, LB_SELECTSTRING, wParam, lParam);
            // A failed search leaves the field alone, so text typed into the edit is not lost.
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
                // The bottom is counted from the top of the window, whether or not the list is
                // down: a top of 100, a field of 24 and a drop_height of 96 give 220.
                r->bottom = r->top + c.field_height + (drops(c.style) ? c.drop_height : 0);
            }
            return CB_OKAY;
        case CB_GETITEMHEIGHT:
            // Only the low 16 bits are compared, so both 0xFFFF and a full-width -1 mean the
            // field; other values are item indexes for the list.
            if (static_cast<SHORT>(wParam) == -1) return c.field_height;
            return to_list(c, LB_GETITEMHEIGHT, wParam, 0);
        case CB_SETITEMHEIGHT:
            if (static_cast<SHORT>(wParam) == -1) {
                // Accepts 1 to 255 and leaves the height untouched otherwise. A height of 0 would
                // also switch off keep_field_height.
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
            // The start is in the low word of lParam and the end in the high word, the form
            // EM_SETSEL takes here, so it is passed on as it is.
            SendMessage(c.edit, EM_SETSEL, 0, lParam);
            return TRUE;
        case CB_DIR:
            return list_directory(c.list, wParam, reinterpret_cast<LPCSTR>(lParam));
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

// Turns the notifications of the edit and the list into the combo box's own. The child's id is in
// wParam and the code in the high word of lParam, the packing notify_parent uses.
void child_command(HWND h, Combo& c, WPARAM id, LPARAM lParam) {
    WORD code = HIWORD(lParam);
    if (id == kComboListId) {
        if (code == LBN_SELCHANGE) {
            // The field is updated before the parent is told, so a handler that reads the combo
            // box's text gets the new item.
            show_selection(h, c);
            notify_parent(h, CBN_SELCHANGE);
        } else if (code == LBN_DBLCLK) {
            notify_parent(h, CBN_DBLCLK);
        }
        return;
    }
    // show_selection sets setting_edit while it writes to the edit. Without this test, choosing an
    // item would also reach the parent as CBN_EDITCHANGE, as if the user had typed.
    if (id == kComboEditId && !c.setting_edit) {
        if (code == EN_CHANGE) notify_parent(h, CBN_EDITCHANGE);
        else if (code == EN_UPDATE) notify_parent(h, CBN_EDITUPDATE);
        else if (code == EN_ERRSPACE) notify_parent(h, static_cast<WORD>(CBN_ERRSPACE));
    }
}

void mouse_down(HWND h, Combo& c, POINT pt) {
    if (c.edit) {
        if (GetFocus() != c.edit) SetFocus(c.edit);
    } else if (GetFocus() != h) {
        SetFocus(h);
    }
    // Moving the focus sends CBN_SETFOCUS, and the parent's handler may destroy the combo box, so
    // c.dead is tested before the window is used again.
    if (c.dead || !drops(c.style)) return;
    RECT b = button_rect(h, c);
    // With an edit only the button works the list; without one a press anywhere on the field does.
    if (c.edit && !PtInRect(&b, pt)) return;
    toggle_list(h, c, true);
}

LRESULT CALLBACK combo_proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    // The state lives from WM_NCCREATE to WM_NCDESTROY. Messages that come before or after find
    // none and go to DefWindowProc.
    if (msg == WM_NCCREATE) combos().create(h);
    auto state = combos().get(h);
    if (!state) return DefWindowProc(h, msg, wParam, lParam);
    Combo& c = *state;
    switch (msg) {
        case WM_CREATE:
            create_parts(h, c);
            return 0;
        case WM_DESTROY:
            // The dropped list is a popup, not a child, so it is destroyed here; the list of a
            // simple combo box goes with its parent window. Clearing the handle makes later
            // to_list calls return CB_ERR.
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
            // The whole window counts as client area, border included. The default test could
            // report a scroll bar, because WS_VSCROLL may be set in the style on the list's
            // behalf.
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
            // Measured after c.font is set, because the height comes from that font, and before
            // SetWindowPos, because keep_field_height compares the new size with field_height and
            // would otherwise overwrite drop_height.
            c.field_height = field_height_for(h, c);
            if (drops(c.style)) {
                Window* w = find_window(h);
                int frame = (w->rect.bottom - w->rect.top) - (w->client.bottom - w->client.top);
                SetWindowPos(h, 0, 0, 0, w->rect.right - w->rect.left, c.field_height + frame,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            }
            // Still needed after the resize: a simple combo box is not resized here, and a window
            // whose size stays the same gets no WM_SIZE.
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
            // The edit and the list ask their parent for colours, which is this window; the
            // question goes on to the combo box's own parent.
            return SendMessage(notify_target(h), WM_CTLCOLOR, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS | keys_while_dropped(c, lParam);
        case WM_SETFOCUS:
            // The edit takes the focus in place of the combo box. CBN_SETFOCUS and CBN_KILLFOCUS
            // are then sent by combo_edit_proc, so this case and WM_KILLFOCUS send nothing.
            if (c.edit) {
                SetFocus(c.edit);
                return 0;
            }
            c.focused = true;
            redraw_field(h, c);
            notify_parent(h, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            if (c.edit) return 0;
            c.focused = false;
            close_list(h, c, false);
            // close_list notifies the parent, which may destroy the combo box in answer.
            if (c.dead) return 0;
            redraw_field(h, c);
            notify_parent(h, CBN_KILLFOCUS);
            return 0;
        // The class has CS_DBLCLKS, so the second of two quick clicks comes as WM_LBUTTONDBLCLK.
        // Handling both alike lets that click toggle the list too.
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            mouse_down(h, c, MAKEPOINT(lParam));
            return 0;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            // A key the field does not take goes on through combo_message to DefWindowProc.
            if (field_key(h, c, wParam, msg == WM_SYSKEYDOWN)) return 0;
            break;
        case WM_CHAR:
            if (!c.edit && c.list) {
                // The list decides what the character selects. Comparing the selection before and
                // after keeps a character that changes nothing from sending CBN_SELCHANGE.
                int before = current(c);
                SendMessage(c.list, WM_CHAR, wParam, lParam);
                if (current(c) != before && !c.dropped) {
                    show_selection(h, c);
                    notify_parent(h, CBN_SELCHANGE);
                }
            }
            return 0;
        case WM_ENABLE:
            if (c.edit) EnableWindow(c.edit, static_cast<BOOL>(wParam));
            if (c.list) EnableWindow(c.list, static_cast<BOOL>(wParam));
            redraw_field(h, c);
            return 0;
        case WM_ERASEBKGND:
            // Reports the background as erased, since draw_field fills the field itself; erasing
            // first would only add flicker.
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

void register_combobox_class() {
    register_control_class("combobox", combo_proc, CS_DBLCLKS | CS_PARENTDC);
}

}  // namespace vtl::platform::controls
