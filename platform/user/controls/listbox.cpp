// The list box control: the LB_ messages with their Windows 3.1 results,
// owner drawing (WM_MEASUREITEM, WM_DRAWITEM, WM_DELETEITEM,
// WM_COMPAREITEM) and the LBN_ notifications.
#include <algorithm>
#include <cstring>

#include "user/controls/combobox_internal.h"
#include "user/controls/controls.h"
#include "user/controls/listbox_input.h"

namespace vtl::platform::controls {
namespace {

// An owner's answer above this is cut down to it, while LB_SETITEMHEIGHT refuses a larger height.
constexpr int kMaxItemHeight = 255;

// One table serves both window classes registered below, since they share listbox_proc. It is made
// on first use.
StateTable<ListBox>& lists() {
    static StateTable<ListBox> t;
    return t;
}

// Indexes arrive as 16 bits; the signed cast turns 0xFFFF into the -1 that several messages give a
// meaning of its own.
int as_index(WPARAM w) { return static_cast<SHORT>(w); }

}  // namespace

// Whoever keeps the returned pointer keeps the state alive, even if the window is destroyed
// meanwhile. It is empty for a window without list box state.
std::shared_ptr<ListBox> listbox_state(HWND h) { return lists().get(h); }

namespace {

// The comparison ignores case, as class names do in Windows.
bool is_combo_list(HWND h) {
    Window* w = find_window(h);
    return w && w->cls && lstrcmpi(w->cls->name.c_str(), kComboListClass) == 0;
}

int font_height(HWND h, const ListBox& lb) { return text_cell(h, lb.font).height; }

// Asks the owner for the height of an item. The structure starts out with the current item height,
// so an owner that does not fill it in leaves that value. The answer is held between 1 and 255: 0
// becomes 1 and 300 becomes 255.
int measure(HWND h, ListBox& lb, int index, LPARAM data) {
    RECT r;
    GetClientRect(h, &r);
    MEASUREITEMSTRUCT mis{list_ctl_type(lb), list_ctl_id(h, lb), static_cast<UINT>(index), static_cast<UINT>(r.right),
                          static_cast<UINT>(lb.item_height), data};
    SendMessage(list_owner(h, lb), WM_MEASUREITEM, mis.CtlID, reinterpret_cast<LPARAM>(&mis));
    return std::clamp(static_cast<int>(mis.itemHeight), 1, kMaxItemHeight);
}

// Must run while the item is still in the model, because the message carries its data; the index
// has to be valid. The owner's code runs inside this call and may destroy the list, so callers
// look at dead afterwards.
void delete_item_notice(HWND h, ListBox& lb, int index) {
    if (!owner_drawn(lb)) return;
    DELETEITEMSTRUCT dis{list_ctl_type(lb), list_ctl_id(h, lb), static_cast<UINT>(index), list_item_window(h, lb),
                         lb.model.at(index).data};
    SendMessage(list_owner(h, lb), WM_DELETEITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

// A negative result puts the existing item before the added one. Without strings the owner
// decides, and the added item has the index -1 because it is not in the list yet.
int compare_items(HWND h, ListBox& lb, const ListItem& existing, int existing_index, const ListItem& added) {
    if (lb.model.has_strings()) return lstrcmpi(existing.text.c_str(), added.text.c_str());
    COMPAREITEMSTRUCT cis{list_ctl_type(lb), list_ctl_id(h, lb), list_item_window(h, lb), static_cast<UINT>(existing_index),
                          existing.data, static_cast<UINT>(-1), added.data};
    // Only the low 16 bits of the answer count, as a signed number: 0xFFFF is -1.
    return static_cast<int>(static_cast<SHORT>(
        SendMessage(list_owner(h, lb), WM_COMPAREITEM, cis.CtlID, reinterpret_cast<LPARAM>(&cis))));
}

// Common end of each change to the items or their heights. When the top item is gone, the last one
// takes its place: top 9 with 5 items left becomes 4, and an empty list goes back to 0.
void after_items_changed(HWND h, ListBox& lb) {
    update_scroll_bars(h, lb);
    if (lb.top >= lb.model.count()) lb.top = std::max(0, lb.model.count() - 1);
    redraw_all(h, lb);
}

// lParam is a string to copy or, in a list without strings, the item's value itself. Only
// LB_ADDSTRING asks for sorting; LB_INSERTSTRING keeps the caller's index even in a list with
// LBS_SORT.
LRESULT add_item(HWND h, ListBox& lb, int index, LPARAM lParam, bool sorted) {
    ListItem item;
    if (lb.model.has_strings()) item.text = lParam ? reinterpret_cast<const char*>(lParam) : "";
    else item.data = lParam;
    if (sorted && (lb.style & LBS_SORT)) {
        index = lb.model.sorted_position(
            [&](const ListItem& e, int k) { return compare_items(h, lb, e, k, item); });
    }
    int at = lb.model.insert(index, std::move(item));
    // LB_ERRSPACE is negative too, so it has to be tested before the general failure or the owner
    // would never hear of it.
    if (at == LB_ERRSPACE) {
        notify(h, lb, static_cast<WORD>(LBN_ERRSPACE));
        return LB_ERRSPACE;
    }
    if (at < 0) return LB_ERR;
    // The height is stored in the item, so it can be asked for only after the insertion. It must
    // be known before the scroll bars are worked out.
    if (variable_height(lb)) lb.model.at(at).height = measure(h, lb, at, lParam);
    after_items_changed(h, lb);
    return at;
}

LRESULT delete_item(HWND h, ListBox& lb, int index) {
    if (!lb.model.valid(index)) return LB_ERR;
    delete_item_notice(h, lb, index);
    // While handling the notice the owner may have destroyed the list or removed items itself, so
    // the index is checked a second time.
    if (lb.dead || !lb.model.valid(index)) return LB_ERR;
    LRESULT left = lb.model.erase(index);
    after_items_changed(h, lb);
    return left;
}

void reset(HWND h, ListBox& lb) {
    // The owner is told of each item before the model is emptied. Count and dead are read anew
    // each round, since its code runs in between.
    for (int i = 0; i < lb.model.count() && !lb.dead; ++i) delete_item_notice(h, lb, i);
    lb.model.clear();
    lb.top = 0;
    lb.scroll_x = 0;
    after_items_changed(h, lb);
}

// A null buffer just asks for the length. The length leaves out the zero byte that is copied
// along, so the caller needs room for one byte more than the result.
LRESULT get_text(const ListBox& lb, int index, LPARAM lParam) {
    if (!lb.model.valid(index)) return LB_ERR;
    auto* buf = reinterpret_cast<char*>(lParam);
    const ListItem& item = lb.model.at(index);
    if (!lb.model.has_strings()) {
        // Without strings the item is its 32-bit value.
        auto value = static_cast<DWORD>(item.data);
        if (buf) std::memcpy(buf, &value, sizeof value);
        return sizeof value;
    }
    if (buf) std::memcpy(buf, item.text.c_str(), item.text.size() + 1);
    return static_cast<LRESULT>(item.text.size());
}

// For lists with a single selection only. An index of -1 clears the selection and returns LB_ERR
// although it worked, so callers cannot take that result as a failure.
LRESULT set_cur_sel(HWND h, ListBox& lb, int index) {
    if (lb.model.mode() != SelectionMode::Single) return LB_ERR;
    if (index != -1 && !lb.model.valid(index)) return LB_ERR;
    change_selection(h, lb, [&] { lb.model.select_only(index); });
    if (index == -1) return LB_ERR;
    scroll_into_view(h, lb, index);
    return index;
}

// The counterpart for lists with several selections: an index of -1 switches all items on or off
// at once.
LRESULT set_sel(HWND h, ListBox& lb, bool on, int index) {
    if (lb.model.mode() == SelectionMode::Single) return LB_ERR;
    if (index != -1 && !lb.model.valid(index)) return LB_ERR;
    change_selection(h, lb, [&] {
        if (index == -1) lb.model.select_range(0, lb.model.count() - 1, on, false);
        else lb.model.set_selected(index, on);
    });
    return LB_OKAY;
}

// Stops are in dialog units, a quarter of the base width each. No count or no array leaves the
// list of stops empty.
void set_tab_stops(ListBox& lb, WPARAM count, LPARAM lParam) {
    lb.tabs.clear();
    int bx = LOWORD(GetDialogBaseUnits());
    const int* stops = reinterpret_cast<const int*>(lParam);
    if (count == 0 || !stops) return;
    if (count == 1) {
        // A single stop is repeated here up to 4000 units: 32 with a base of 8 pixels gives 64,
        // 128, 192 and so on. The test for x > 0 ends the loop at once for a stop of 0, which
        // would otherwise never advance.
        for (int x = stops[0]; x > 0 && x < 4000; x += stops[0]) lb.tabs.push_back(x * bx / 4);
        return;
    }
    for (WPARAM i = 0; i < count; ++i) lb.tabs.push_back(stops[i] * bx / 4);
}

// Handles three cases: vertical scrolling by items, sideways scrolling by whole columns, and
// sideways scrolling by pixels in a list with one column.
LRESULT scroll_message(HWND h, ListBox& lb, UINT msg, WPARAM code, LPARAM lParam) {
    int page = page_size(h, lb);
    if (msg == WM_VSCROLL) {
        // The new top may be -1 or, for SB_BOTTOM, the item count; it goes to set_top without
        // being bounded here.
        int top = lb.top;
        switch (code) {
            case SB_LINEUP: --top; break;
            case SB_LINEDOWN: ++top; break;
            case SB_PAGEUP: top -= page; break;
            case SB_PAGEDOWN: top += page; break;
            case SB_TOP: top = 0; break;
            case SB_BOTTOM: top = lb.model.count(); break;
            case SB_THUMBPOSITION:
            case SB_THUMBTRACK: top = LOWORD(lParam); break;
            default: return 0;
        }
        set_top(h, lb, top);
        return 0;
    }
    if (multicolumn(lb)) {
        // Items run down the columns, so the column is the top index divided by the rows. With 10
        // rows and top 20 that is column 2; one step right makes it 3 and the top item 30.
        int rows = rows_per_column(h, lb), column = lb.top / rows, shown = columns_shown(h, lb);
        switch (code) {
            case SB_LINELEFT: --column; break;
            case SB_LINERIGHT: ++column; break;
            case SB_PAGELEFT: column -= shown; break;
            case SB_PAGERIGHT: column += shown; break;
            case SB_THUMBPOSITION:
            case SB_THUMBTRACK: column = LOWORD(lParam); break;
            default: return 0;
        }
        set_top(h, lb, std::max(0, column) * rows);
        return 0;
    }
    RECT r;
    GetClientRect(h, &r);
    int x = lb.scroll_x, step = text_cell(h, lb.font).width;
    switch (code) {
        case SB_LINELEFT: x -= step; break;
        case SB_LINERIGHT: x += step; break;
        case SB_PAGELEFT: x -= r.right; break;
        case SB_PAGERIGHT: x += r.right; break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: x = LOWORD(lParam); break;
        default: return 0;
    }
    // The text can move only as far as the extent exceeds the client width: 500 against 200 allows
    // 300. An extent that fits holds the position at 0.
    lb.scroll_x = std::clamp(x, 0, std::max(0, lb.extent - static_cast<int>(r.right)));
    update_scroll_bars(h, lb);
    redraw_all(h, lb);
    return 0;
}

void create(HWND h, ListBox& lb, const CREATESTRUCT* cs) {
    // The styles count as they are after WM_NCCREATE, which may change them.
    lb.style = style_of(h);
    // A list that draws its own items holds strings in any case; only an owner-drawn one can go
    // without them.
    if (!(lb.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE))) lb.style |= LBS_HASSTRINGS;
    lb.model.set_has_strings((lb.style & LBS_HASSTRINGS) != 0);
    // Extended selection wins when both styles are set.
    lb.model.set_mode((lb.style & LBS_EXTENDEDSEL)   ? SelectionMode::Extended
                      : (lb.style & LBS_MULTIPLESEL) ? SelectionMode::Multiple
                                                     : SelectionMode::Single);
    // For the list of a combo box, the creation parameter carries the window handle of that combo
    // box.
    if (is_combo_list(h) && cs) lb.combo = static_cast<HWND>(reinterpret_cast<std::uintptr_t>(cs->lpCreateParams));
    // The font height comes first because measure offers it to the owner as the default. Fixed
    // owner drawing asks once, here, while variable heights are asked for item by item in
    // add_item.
    lb.item_height = font_height(h, lb);
    if (lb.style & LBS_OWNERDRAWFIXED) lb.item_height = measure(h, lb, 0, 0);
    if (!(lb.style & LBS_NOINTEGRALHEIGHT) && !variable_height(lb) && lb.item_height > 0) {
        RECT client, window;
        GetClientRect(h, &client);
        GetWindowRect(h, &window);
        // Shrinks the window so that no item is cut off at the bottom. A client height of 100 with
        // items of 16 leaves 4, so the window gets 4 pixels lower and shows 6 whole items. A
        // client area no higher than one item is left alone.
        int extra = client.bottom % lb.item_height;
        if (extra && client.bottom > lb.item_height)
            SetWindowPos(h, 0, 0, 0, window.right - window.left, window.bottom - window.top - extra,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    update_scroll_bars(h, lb);
}

// Answers the LB_ messages and passes the rest to DefWindowProc. Indexes are checked here or in
// the helper before an item is touched, and a bad one gives LB_ERR.
LRESULT list_message(HWND h, ListBox& lb, UINT msg, WPARAM wParam, LPARAM lParam) {
    ListModel& m = lb.model;
    switch (msg) {
        case LB_ADDSTRING: return add_item(h, lb, -1, lParam, true);
        case LB_INSERTSTRING: return add_item(h, lb, as_index(wParam), lParam, false);
        case LB_DELETESTRING: return delete_item(h, lb, as_index(wParam));
        case LB_RESETCONTENT: reset(h, lb); return LB_OKAY;
        case LB_GETCOUNT: return m.count();
        case LB_GETTEXT: return get_text(lb, as_index(wParam), lParam);
        case LB_GETTEXTLEN: {
            int i = as_index(wParam);
            if (!m.valid(i)) return LB_ERR;
            // Without strings the length is that of the 32-bit value LB_GETTEXT copies.
            return m.has_strings() ? static_cast<LRESULT>(m.at(i).text.size()) : static_cast<LRESULT>(sizeof(DWORD));
        }
        case LB_GETCURSEL: return m.current();
        case LB_SETCURSEL: return set_cur_sel(h, lb, as_index(wParam));
        case LB_GETSEL: {
            int i = as_index(wParam);
            return m.valid(i) ? (m.at(i).selected ? 1 : 0) : LB_ERR;
        }
        // This message has its index in lParam and the on or off flag in wParam.
        case LB_SETSEL: return set_sel(h, lb, wParam != 0, static_cast<SHORT>(LOWORD(lParam)));
        case LB_GETSELCOUNT: return m.mode() == SelectionMode::Single ? LB_ERR : m.selected_count();
        case LB_GETSELITEMS: {
            if (m.mode() == SelectionMode::Single) return LB_ERR;
            auto* out = reinterpret_cast<int*>(lParam);
            auto sel = m.selected_items();
            // wParam is the room in the caller's array, in items; the result is the number copied,
            // which may be less than the number selected.
            size_t n = std::min<size_t>(sel.size(), wParam);
            if (out) std::copy(sel.begin(), sel.begin() + static_cast<std::ptrdiff_t>(n), out);
            return static_cast<LRESULT>(n);
        }
        case LB_SELITEMRANGE:
            if (m.mode() == SelectionMode::Single) return LB_ERR;
            change_selection(h, lb, [&] {
                int a = LOWORD(lParam), b = HIWORD(lParam);
                // Both ends are pulled back to the last item: in a list of 5, a range from 3 to
                // 0xFFFF becomes 3 to 4.
                m.select_range(std::min(a, m.count() - 1), std::min(b, m.count() - 1), wParam != 0, false);
            });
            return LB_OKAY;
        case LB_SELECTSTRING: {
            if (m.mode() != SelectionMode::Single) return LB_ERR;
            const char* s = reinterpret_cast<const char*>(lParam);
            int i = m.find(as_index(wParam), s ? s : "", lParam, false);
            // When nothing matches, the old selection stays.
            return i < 0 ? LB_ERR : set_cur_sel(h, lb, i);
        }
        case LB_FINDSTRING:
        case LB_FINDSTRINGEXACT: {
            // In a list without strings lParam is a value and must not be read as a pointer. It
            // still reaches the search as the data to compare.
            const char* s = m.has_strings() ? reinterpret_cast<const char*>(lParam) : "";
            return m.find(as_index(wParam), s ? s : "", lParam, msg == LB_FINDSTRINGEXACT);
        }
        case LB_GETTOPINDEX: return lb.top;
        case LB_SETTOPINDEX: {
            int i = as_index(wParam);
            // Index 0 is accepted for an empty list, though no such item exists.
            if (!m.valid(i) && !(i == 0 && m.count() == 0)) return LB_ERR;
            set_top(h, lb, i);
            return LB_OKAY;
        }
        // Without a caret item the model's index is negative; callers get 0 then.
        case LB_GETCARETINDEX: return std::max(m.caret(), 0);
        case LB_SETCARETINDEX: {
            int i = as_index(wParam);
            if (!m.valid(i)) return LB_ERR;
            change_selection(h, lb, [&] { m.set_caret(i); });
            scroll_into_view(h, lb, i);
            return LB_OKAY;
        }
        case LB_GETITEMDATA: {
            int i = as_index(wParam);
            return m.valid(i) ? m.at(i).data : LB_ERR;
        }
        case LB_SETITEMDATA: {
            int i = as_index(wParam);
            if (!m.valid(i)) return LB_ERR;
            m.at(i).data = lParam;
            return LB_OKAY;
        }
        case LB_GETITEMRECT: {
            int i = as_index(wParam);
            if (!m.valid(i) && !(i == 0 && m.count() == 0)) return LB_ERR;
            if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = item_rect(h, lb, i);
            return 1;
        }
        case LB_SETITEMHEIGHT: {
            int height = LOWORD(lParam);
            // Heights out of range are refused, not clamped as in measure. With variable heights
            // the message changes one item, otherwise the common height and so the whole list.
            if (height <= 0 || height > kMaxItemHeight) return LB_ERR;
            if (variable_height(lb)) {
                int i = as_index(wParam);
                if (!m.valid(i)) return LB_ERR;
                m.at(i).height = height;
            } else {
                lb.item_height = height;
            }
            after_items_changed(h, lb);
            return LB_OKAY;
        }
        case LB_GETITEMHEIGHT: {
            if (!variable_height(lb)) return lb.item_height;
            int i = as_index(wParam);
            return m.valid(i) ? m.at(i).height : LB_ERR;
        }
        case LB_GETHORIZONTALEXTENT: return lb.extent;
        case LB_SETHORIZONTALEXTENT:
            lb.extent = wParam;
            update_scroll_bars(h, lb);
            redraw_all(h, lb);
            return 0;
        case LB_SETCOLUMNWIDTH:
            lb.column_width = wParam;
            if (multicolumn(lb)) {
                // The top item is applied again under the new column width before bars and items
                // are redrawn.
                set_top(h, lb, lb.top);
                update_scroll_bars(h, lb);
                redraw_all(h, lb);
            }
            return 0;
        case LB_SETTABSTOPS:
            // Without the style the stops would have no use, so FALSE tells the caller that
            // nothing was set.
            if (!(lb.style & LBS_USETABSTOPS)) return FALSE;
            set_tab_stops(lb, wParam, lParam);
            redraw_all(h, lb);
            return TRUE;
        case LB_DIR:
            return list_directory(h, wParam, reinterpret_cast<LPCSTR>(lParam));
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

// The state is made at WM_NCCREATE and dropped at WM_NCDESTROY; messages outside that span go to
// DefWindowProc. The shared pointer held here keeps lb valid to the end of the call, even if a
// notification leads to the destruction of the window.
LRESULT CALLBACK listbox_proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) lists().create(h);
    auto state = lists().get(h);
    if (!state) return DefWindowProc(h, msg, wParam, lParam);
    ListBox& lb = *state;
    switch (msg) {
        case WM_CREATE:
            create(h, lb, reinterpret_cast<CREATESTRUCT*>(lParam));
            return 0;
        case WM_DESTROY:
            // The owner hears of each remaining item while the window and the model still exist,
            // so that it can free what the item data refers to.
            for (int i = 0; i < lb.model.count() && !lb.dead; ++i) delete_item_notice(h, lb, i);
            return 0;
        case WM_NCDESTROY:
            lists().destroy(h);
            return DefWindowProc(h, msg, wParam, lParam);
        case WM_SETFONT:
            lb.font = static_cast<HFONT>(wParam);
            // A list with fixed owner drawing keeps the height its owner gave. With variable
            // heights the new value is only the default offered for items added later.
            if (!owner_drawn(lb) || variable_height(lb)) lb.item_height = font_height(h, lb);
            after_items_changed(h, lb);
            return 0;
        case WM_GETFONT:
            return lb.font;
        case WM_SIZE:
            update_scroll_bars(h, lb);
            return 0;
        case WM_SETREDRAW:
            lb.redraw = wParam != 0;
            DefWindowProc(h, msg, wParam, lParam);
            // While redraw is off, WM_PAINT draws nothing, so switching it on again repaints the
            // whole client area.
            if (lb.redraw) {
                update_scroll_bars(h, lb);
                InvalidateRect(h, nullptr, TRUE);
            }
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS:
            lb.focused = true;
            // The focus mark sits on the caret item, or on the first one if there is no caret; -1
            // stands for an empty list.
            redraw_item(h, lb, lb.model.count() ? std::max(lb.model.caret(), 0) : -1, ODA_FOCUS);
            // The list of a combo box keeps its focus changes to itself.
            if (!lb.combo) notify(h, lb, LBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            lb.focused = false;
            listbox_stop_tracking(h, lb);
            redraw_item(h, lb, lb.model.count() ? std::max(lb.model.caret(), 0) : -1, ODA_FOCUS);
            // The calls above can run the owner's code, so the list may be gone by now.
            if (!lb.combo && !lb.dead) notify(h, lb, LBN_KILLFOCUS);
            return 0;
        case WM_CANCELMODE:
            listbox_stop_tracking(h, lb);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            listbox_mouse(h, lb, msg, wParam, lParam);
            return 0;
        case WM_MOUSEACTIVATE:
            // A click in a combo box's list must not activate it, or the window the combo box
            // belongs to would lose the activation. An ordinary list box goes on to the default
            // handling.
            if (lb.combo) return MA_NOACTIVATE;
            break;
        case WM_KEYDOWN:
            listbox_key(h, lb, wParam);
            return 0;
        case WM_CHAR:
            listbox_char(h, lb, static_cast<char>(wParam));
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            return scroll_message(h, lb, msg, wParam, lParam);
        case WM_ENABLE:
            redraw_all(h, lb);
            return 0;
        case WM_ERASEBKGND:
            // Claims the erasing as done, which avoids flicker; paint has to cover the background
            // itself.
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            // BeginPaint and EndPaint run even with redraw off, because they mark the area as
            // valid. Without them Windows would keep sending WM_PAINT.
            if (lb.redraw) paint(h, lb, dc);
            EndPaint(h, &ps);
            return 0;
        }
    }
    return list_message(h, lb, msg, wParam, lParam);
}

}  // namespace

// Both classes use the same procedure, and is_combo_list tells them apart by name. CS_SAVEBITS
// suits the dropped list, which covers other windows for a short time: Windows can put the saved
// screen back when it closes.
void register_listbox_classes() {
    register_control_class("listbox", listbox_proc, CS_DBLCLKS | CS_PARENTDC);
    register_control_class(kComboListClass, listbox_proc, CS_DBLCLKS | CS_SAVEBITS);
}

}  // namespace vtl::platform::controls
