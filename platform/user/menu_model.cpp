// Menus and their items: creation, loading from templates, changing
// items, their states and texts, and the system menus of windows.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "kernel/component.h"
#include "kernel/resource_format.h"
#include "user/menu_internal.h"

namespace vtl::platform {
namespace {

// Owns the menus in one MenuTable, keyed by handle, and carries out the menu calls on it. Submenus
// are menus of their own that the parent's item names by handle; destroying a menu takes them
// along. AppendMenu, InsertMenu, template loading and make_system_menu add items through
// insert_item and make_item, while the calls that read or change an item find it with find_menu or
// find_menu_item. The pointers these two return lead into the table and its item vectors, so they
// hold only until the menu is changed or destroyed.
constexpr WORD kFirstHandle = 0x8001;
// Handles go up in steps of 2 from 0x8001 and so stay odd; after 0xBFFF the count starts over.
constexpr WORD kLastHandle = 0xBFFF;
// LoadMenuIndirect is given no length, so this is the size passed to the parser.
constexpr size_t kMaxTemplateSize = 0x10000;
// An item with none of these flags is a plain text item.
constexpr UINT kTypeFlags = MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP;
// Flags outside this set, such as MF_BYPOSITION, say how to find an item and are not stored with
// it.
constexpr UINT kKeptFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK |
                            MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_HELP | MF_HILITE | MF_USECHECKBITMAPS;

struct SystemMenu {
    const Window* window = nullptr;  // tells the window from a later one with the same handle
    HMENU menu = 0;
};

struct MenuTable {
    std::map<HMENU, std::unique_ptr<Menu>> menus;
    std::map<HWND, SystemMenu> system;
    WORD next = kFirstHandle;
};

MenuTable* g_menus = nullptr;

ComponentRegistration g_component(kOrderControls + 2, "menus", [] {
    delete g_menus;
    g_menus = new MenuTable();
    register_menu_classes();
}, [] {
    delete g_menus;
    g_menus = nullptr;
});

HMENU new_menu(bool popup) {
    if (!g_menus) return 0;
    for (int tries = 0; tries < (kLastHandle - kFirstHandle) / 2; ++tries) {
        WORD h = g_menus->next;
        g_menus->next = static_cast<WORD>(h + 2 > kLastHandle ? kFirstHandle : h + 2);
        // After the count has started over, a handle may still be in use, and it is skipped. The
        // limit on tries makes a full table end in 0 and not in an endless loop.
        if (g_menus->menus.count(h)) continue;
        auto m = std::make_unique<Menu>();
        m->handle = h;
        m->is_popup = popup;
        g_menus->menus[h] = std::move(m);
        return h;
    }
    return 0;
}

MenuItem make_item(UINT flags, UINT id_or_popup, LPCSTR item) {
    MenuItem m;
    m.flags = flags & kKeptFlags;
    // The same argument is a menu handle or a command id, depending on MF_POPUP; for a popup id
    // stays 0.
    if (flags & MF_POPUP) m.popup = static_cast<HMENU>(id_or_popup);
    else m.id = id_or_popup;
    // item is a text pointer only for plain and popup items. Owner-drawn items keep the caller's
    // value whole, bitmap items the low word with the bitmap handle.
    if (flags & MF_OWNERDRAW) m.data = reinterpret_cast<LPARAM>(item);
    else if (flags & MF_BITMAP) m.data = LOWORD(reinterpret_cast<std::uintptr_t>(item));
    else if (!(flags & MF_SEPARATOR) && item) m.text = item;
    // Null text without a type flag makes a separator.
    if (!(flags & kTypeFlags) && !item) m.flags |= MF_SEPARATOR;
    return m;
}

bool insert_item(HMENU menu, UINT position, UINT flags, UINT id_or_popup, LPCSTR item) {
    Menu* m = find_menu(menu);
    if (!m) return false;
    // Searching by command can end in a submenu. find_menu_item then points in and at there, so
    // that the new item goes before the found one in that submenu and not in the menu passed.
    Menu* in = m;
    int at = static_cast<int>(m->items.size());
    // Both values mean the end of the menu; AppendMenu passes 0xFFFF.
    if (position != 0xFFFF && position != static_cast<UINT>(-1)) {
        if (flags & MF_BYPOSITION) {
            // Position 10 in a menu of 3 items becomes 3, which appends.
            at = std::min<int>(static_cast<int>(position), static_cast<int>(m->items.size()));
        } else if (!find_menu_item(menu, position, MF_BYCOMMAND, &in, &at)) {
            return false;
        }
    }
    in->items.insert(in->items.begin() + at, make_item(flags, id_or_popup, item));
    return true;
}

void destroy_tree(HMENU menu) {
    Menu* m = find_menu(menu);
    if (!m) return;
    // The submenu handles are collected and the menu erased before going down. The items are gone
    // by then, and a menu that contains itself is no longer found, which ends the recursion.
    std::vector<HMENU> popups;
    for (auto& i : m->items)
        if (i.popup) popups.push_back(i.popup);
    g_menus->menus.erase(menu);
    for (HMENU p : popups) destroy_tree(p);
}

bool remove_item(HMENU menu, UINT position, UINT flags, bool destroy) {
    Menu* in = nullptr;
    int at = 0;
    MenuItem* item = find_menu_item(menu, position, flags, &in, &at);
    if (!item) return false;
    // Copied first, because erasing the item invalidates the pointer to it.
    HMENU popup = item->popup;
    in->items.erase(in->items.begin() + at);
    // DeleteMenu destroys the submenu too; RemoveMenu leaves it alive, so the program can still
    // use its handle.
    if (destroy && popup) destroy_tree(popup);
    return true;
}

HMENU build(const std::vector<resfmt::MenuItem>& items, bool popup) {
    HMENU h = new_menu(popup);
    for (const auto& i : items) {
        // MF_END marks the last item of a template level and has the same value as MF_HILITE, so
        // left in it would show that item as highlighted.
        UINT flags = i.flags & ~MF_END;
        if (flags & MF_POPUP) {
            // The submenu is built first, as its handle is what the parent's item stores.
            AppendMenu(h, flags, build(i.items, true), i.text.c_str());
        } else if (i.id == 0 && i.text.empty() && !(flags & (MF_BITMAP | MF_OWNERDRAW))) {
            AppendMenu(h, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenu(h, flags, i.id, i.text.c_str());
        }
    }
    return h;
}

HMENU load_template(const void* data, size_t size) {
    std::vector<resfmt::MenuItem> items;
    if (!data || !resfmt::parse_menu(data, size, items)) return 0;
    return build(items, false);
}

}  // namespace

Menu* find_menu(HMENU menu) {
    if (!g_menus || !menu) return nullptr;
    auto it = g_menus->menus.find(menu);
    return it == g_menus->menus.end() ? nullptr : it->second.get();
}

MenuItem* find_menu_item(HMENU menu, UINT item, UINT flags, Menu** in, int* position) {
    Menu* m = find_menu(menu);
    if (!m) return nullptr;
    if (flags & MF_BYPOSITION) {
        // By position only this menu is looked at, without its submenus.
        if (item >= m->items.size()) return nullptr;
        if (in) *in = m;
        if (position) *position = static_cast<int>(item);
        return &m->items[item];
    }
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        // A popup item cannot be found by command, and separators are passed over, so asking for
        // command 0 does not stop at one.
        if (!it.popup && !is_separator(it) && it.id == item) {
            if (in) *in = m;
            if (position) *position = static_cast<int>(i);
            return &it;
        }
        // Submenus are searched where they stand, so the first match in reading order wins. in and
        // position are set at the level of the match and then name the submenu, not the menu the
        // search began with.
        if (it.popup)
            if (MenuItem* found = find_menu_item(it.popup, item, flags, in, position)) return found;
    }
    return nullptr;
}

bool is_separator(const MenuItem& item) {
    return (item.flags & MF_SEPARATOR) != 0 ||
           (!(item.flags & (MF_POPUP | MF_BITMAP | MF_OWNERDRAW)) && item.text.empty() && item.id == 0);
}

bool is_inactive(const MenuItem& item) { return (item.flags & (MF_GRAYED | MF_DISABLED)) != 0; }

std::string item_label(const MenuItem& item) {
    std::string out;
    const std::string& t = item.text;
    for (size_t i = 0; i < t.size(); ++i) {
        // The character after & is copied as it is, so "Save && E&xit" becomes "Save & Exit". A &
        // at the very end stays.
        if (t[i] == '&' && i + 1 < t.size()) {
            out.push_back(t[++i]);
            continue;
        }
        out.push_back(t[i]);
    }
    return out;
}

char item_mnemonic(const MenuItem& item) {
    const std::string& t = item.text;
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != '&') continue;
        // A doubled & is a literal one, and both characters are skipped: "A&&B &C" gives C.
        if (t[i + 1] == '&') {
            ++i;
            continue;
        }
        return AnsiUpperChar(t[i + 1]);
    }
    return 0;
}

UINT item_state_flags(const MenuItem& item) {
    UINT f = item.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_BITMAP | MF_OWNERDRAW | MF_MENUBREAK |
                           MF_MENUBARBREAK | MF_HILITE | MF_HELP);
    // Added for items that count as separators without carrying the flag, so callers see the same
    // answer as is_separator.
    if (is_separator(item)) f |= MF_SEPARATOR;
    return f;
}

HMENU make_system_menu(const Window* w) {
    HMENU m = CreatePopupMenu();
    if (Menu* menu = find_menu(m)) menu->is_system = true;
    DWORD style = w ? w->style : 0;
    // A null w leaves style at 0, so the first test fails and w->exstyle is not read.
    bool sizable = (style & WS_THICKFRAME) && !(w->exstyle & WS_EX_DLGMODALFRAME);
    if (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) AppendMenu(m, MF_STRING, SC_RESTORE, "&Restore");
    AppendMenu(m, MF_STRING, SC_MOVE, "&Move");
    if (sizable) AppendMenu(m, MF_STRING, SC_SIZE, "&Size");
    if (style & WS_MINIMIZEBOX) AppendMenu(m, MF_STRING, SC_MINIMIZE, "Mi&nimize");
    if (style & WS_MAXIMIZEBOX) AppendMenu(m, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
    AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    AppendMenu(m, MF_STRING, SC_CLOSE, "&Close\tAlt+F4");
    AppendMenu(m, MF_SEPARATOR, 0, nullptr);
    AppendMenu(m, MF_STRING, SC_TASKLIST, "S&witch To...\tCtrl+Esc");
    return m;
}

}  // namespace vtl::platform

using namespace vtl::platform;

HMENU WINAPI CreateMenu() { return new_menu(false); }
HMENU WINAPI CreatePopupMenu() { return new_menu(true); }

BOOL WINAPI DestroyMenu(HMENU menu) {
    if (!find_menu(menu)) return FALSE;
    // Takes the submenus along, so handles to them become invalid as well.
    destroy_tree(menu);
    return TRUE;
}

BOOL WINAPI IsMenu(HMENU menu) { return find_menu(menu) != nullptr; }

HMENU WINAPI LoadMenu(HINSTANCE instance, LPCSTR name) {
    HRSRC res = FindResource(instance, name, RT_MENU);
    if (!res) return 0;
    HGLOBAL mem = LoadResource(instance, res);
    HMENU menu = load_template(LockResource(mem), SizeofResource(instance, res));
    FreeResource(mem);
    return menu;
}

HMENU WINAPI LoadMenuIndirect(const void* menuTemplate) { return load_template(menuTemplate, kMaxTemplateSize); }

BOOL WINAPI AppendMenu(HMENU menu, UINT flags, UINT idOrPopup, LPCSTR item) {
    return insert_item(menu, 0xFFFF, flags | MF_BYPOSITION, idOrPopup, item);
}

BOOL WINAPI InsertMenu(HMENU menu, UINT position, UINT flags, UINT idOrPopup, LPCSTR item) {
    return insert_item(menu, position, flags, idOrPopup, item);
}

BOOL WINAPI ModifyMenu(HMENU menu, UINT position, UINT flags, UINT idOrPopup, LPCSTR item) {
    // The whole item is replaced: a check mark or gray state is lost unless flags gives it again,
    // and the stored rectangle and measured size start afresh.
    MenuItem* it = find_menu_item(menu, position, flags);
    if (!it) return FALSE;
    *it = make_item(flags, idOrPopup, item);
    return TRUE;
}

BOOL WINAPI DeleteMenu(HMENU menu, UINT position, UINT flags) { return remove_item(menu, position, flags, true); }
BOOL WINAPI RemoveMenu(HMENU menu, UINT position, UINT flags) { return remove_item(menu, position, flags, false); }

// The older interface to the same changes, chosen by flag.
BOOL WINAPI ChangeMenu(HMENU menu, UINT command, LPCSTR item, UINT idOrPopup, UINT flags) {
    // The operation bits share values with item flags: MF_APPEND equals MF_OWNERDRAW, and
    // MF_CHANGE equals MF_HILITE. They are taken out so that they are not stored as item flags.
    UINT pass = flags & ~(MF_CHANGE | MF_APPEND | MF_DELETE | MF_REMOVE);
    if (flags & MF_APPEND) return AppendMenu(menu, pass, idOrPopup, item);
    if (flags & MF_DELETE) return DeleteMenu(menu, command, pass);
    if (flags & MF_REMOVE) return RemoveMenu(menu, command, pass);
    if (flags & MF_CHANGE) return ModifyMenu(menu, command, pass, idOrPopup, item);
    // Inserting has no flag of its own; it is what remains when none of the four is set.
    return InsertMenu(menu, command, pass, idOrPopup, item);
}

BOOL WINAPI EnableMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = find_menu_item(menu, item, flags);
    // -1 means that there is no such item, as 0 is the valid answer for one that was enabled.
    if (!it) return -1;
    UINT old = it->flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so flags with neither of them enables the item; one that
    // was grayed then returns MF_GRAYED.
    it->flags = (it->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(old);
}

BOOL WINAPI CheckMenuItem(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = find_menu_item(menu, item, flags);
    if (!it) return -1;
    UINT old = it->flags & MF_CHECKED;
    // Only the check bit changes; passing flags without MF_CHECKED clears it.
    it->flags = (it->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return static_cast<BOOL>(old);
}

BOOL WINAPI HiliteMenuItem(HWND hwnd, HMENU menu, UINT item, UINT flags) {
    MenuItem* it = find_menu_item(menu, item, flags);
    if (!it) return FALSE;
    it->flags = (it->flags & ~MF_HILITE) | (flags & MF_HILITE);
    // Without a window the state changes but no redraw is asked for.
    if (hwnd) DrawMenuBar(hwnd);
    return TRUE;
}

int WINAPI GetMenuString(HMENU menu, UINT item, LPSTR buffer, int size, UINT flags) {
    MenuItem* it = find_menu_item(menu, item, flags);
    // Emptied before the checks, so the buffer holds a valid string even when the call fails.
    if (buffer && size > 0) buffer[0] = '\0';
    if (!it || (it->flags & (MF_OWNERDRAW | MF_BITMAP))) return 0;
    // Without a buffer the answer is the full text length, not counting the terminator.
    if (!buffer || size <= 0) return static_cast<int>(it->text.size());
    // Cuts to size - 1 characters and keeps the & markers: "&Open" with size 4 gives "&Op" and
    // returns 3.
    lstrcpyn(buffer, it->text.c_str(), size);
    return lstrlen(buffer);
}

UINT WINAPI GetMenuItemID(HMENU menu, int position) {
    Menu* m = find_menu(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return static_cast<UINT>(-1);
    const MenuItem& it = m->items[static_cast<size_t>(position)];
    // A popup has no command id, so it gives the same -1 as a position out of range.
    return it.popup ? static_cast<UINT>(-1) : it.id;
}

int WINAPI GetMenuItemCount(HMENU menu) {
    Menu* m = find_menu(menu);
    return m ? static_cast<int>(m->items.size()) : -1;
}

HMENU WINAPI GetSubMenu(HMENU menu, int position) {
    Menu* m = find_menu(menu);
    if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return 0;
    // 0 for an item that opens no submenu.
    return m->items[static_cast<size_t>(position)].popup;
}

UINT WINAPI GetMenuState(HMENU menu, UINT item, UINT flags) {
    MenuItem* it = find_menu_item(menu, item, flags);
    if (!it) return static_cast<UINT>(-1);
    UINT state = item_state_flags(*it);
    if (it->popup) {
        // A submenu of 5 items with no other flags gives 0x0510: the count above MF_POPUP, which
        // is 0x10. A submenu destroyed in the meantime counts as 0 items.
        Menu* sub = find_menu(it->popup);
        // A popup reports its item count in the high byte.
        return (state & 0xFF) | (static_cast<UINT>(sub ? sub->items.size() : 0) << 8);
    }
    return state;
}

DWORD WINAPI GetMenuCheckMarkDimensions() {
    // Width and height are each 16 - 3 = 13, packed into the low and high word.
    return static_cast<DWORD>(MAKELONG(kCheckSpace - 3, kCheckSpace - 3));
}

HMENU WINAPI GetMenu(HWND hwnd) {
    Window* w = find_window(hwnd);
    // Child windows have no menu bar, so they answer 0 and SetMenu refuses them.
    return w && !(w->style & WS_CHILD) ? w->menu : 0;
}

BOOL WINAPI SetMenu(HWND hwnd, HMENU menu) {
    Window* w = find_window(hwnd);
    if (!w || (w->style & WS_CHILD)) return FALSE;
    if (menu && !find_menu(menu)) return FALSE;
    w->menu = menu;
    // Gaining or losing a bar changes the client area. SWP_FRAMECHANGED has the frame worked out
    // again, and the other flags leave position, size, order and activation alone. The previous
    // menu is not destroyed and stays with the caller.
    SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void WINAPI DrawMenuBar(HWND hwnd) {
    Window* w = find_window(hwnd);
    if (!w) return;
    // Items added or taken away may change the rows the bar needs.
    RECT bar = menu_bar_rect(hwnd);
    if (w->menu && !(w->style & WS_CHILD) && !IsRectEmpty(&bar) &&
        menu_bar_height(hwnd, bar.right - bar.left) != bar.bottom - bar.top) {
        SetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    invalidate_window(w, nullptr, false, true, false);
}

HMENU WINAPI GetSystemMenu(HWND hwnd, BOOL revert) {
    Window* w = find_window(hwnd);
    if (!w || !g_menus) return 0;
    // The first request for a window creates an empty entry; the menu itself is made further down,
    // when it is first needed.
    auto& entry = g_menus->system[hwnd];
    if (entry.window != w) entry = SystemMenu{w, 0};
    // Reverting only throws away the changed menu and returns 0. The next call without revert
    // builds the standard one again from the window's current style.
    if (revert) {
        if (entry.menu) DestroyMenu(entry.menu);
        entry.menu = 0;
        return 0;
    }
    // Covers both a menu not made yet and one the program has destroyed by its handle, since
    // find_menu gives null for either.
    if (!find_menu(entry.menu)) entry.menu = make_system_menu(w);
    return entry.menu;
}
