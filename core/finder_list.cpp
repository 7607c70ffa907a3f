// The finder's found list box (control 139, owner-drawn with variable
// heights): files with lines first, each followed by its lines, then the
// files without; each file with its icon drawn small, each line indented
// with its number.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/finder.h"
#include "core/globals.h"
#include "core/message_box.h"
#include "platform/shell.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"
#include "support/strlist.h"

namespace vtl::core {

namespace {

enum EntryKind : WORD { kFileEntry = 1, kPlaceholder = 2, kLineEntry = 4 };

struct ListEntry {
    std::string text;  // the file's path, the line's text, the placeholder
    EntryKind kind;
    DWORD number;      // lines: the line number
    HICON icon = 0;
    bool iconLoaded = false;
};

constexpr char kNoFilesFound[] = "<No files found>";

// The kind of the entry being added, for the measure the list box asks
// for while it adds it.
EntryKind g_adding = kFileEntry;

HFONT variable_font() { return static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)); }

int text_width(HWND list, HFONT font, const std::string& text) {
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    return size.cx;
}

HFONT dialog_font(HWND list) {
    auto font = static_cast<HFONT>(SendMessage(GetParent(list), WM_GETFONT, 0, 0));
    return font ? font : variable_font();
}

std::string line_display(DWORD number, const std::string& text) {
    char prefix[24];
    wsprintf(prefix, "(%05lu) ", static_cast<unsigned long>(number));
    size_t skip = 0;
    while (skip < text.size() && text[skip] == ' ') ++skip;
    return prefix + text.substr(skip);
}

// Adds an entry; false when the list box is out of space.
bool add_entry(LPFINDER f, EntryKind kind, std::string text, DWORD number) {
    auto* entry = new ListEntry{std::move(text), kind, number};
    const std::string shown = kind == kLineEntry ? line_display(number, entry->text) : entry->text;
    g_adding = kind;
    auto at = static_cast<int>(SendMessage(f->list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str())));
    if (at < 0) {
        delete entry;
        return false;
    }
    SendMessage(f->list, LB_SETITEMDATA, at, reinterpret_cast<LPARAM>(entry));
    int width = (kind == kLineEntry ? GetSystemMetrics(SM_CXICON) / 2 + 7 : GetSystemMetrics(SM_CXICON) / 2 + 4) +
                text_width(f->list, kind == kLineEntry ? variable_font() : dialog_font(f->list), shown);
    f->widest = static_cast<WORD>(std::max<int>(f->widest, width));
    return true;
}

ListEntry* entry_at(HWND list, int index) {
    LRESULT data = SendMessage(list, LB_GETITEMDATA, index, 0);
    return data == LB_ERR ? nullptr : reinterpret_cast<ListEntry*>(data);
}

void draw_small_icon(HDC dc, int x, int y, HICON icon, COLORREF background) {
    const int size = GetSystemMetrics(SM_CXICON);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, size, size);
    HGDIOBJ old = SelectObject(memory, bitmap);
    HBRUSH brush = CreateSolidBrush(background);
    RECT all{0, 0, size, size};
    FillRect(memory, &all, brush);
    DeleteObject(brush);
    DrawIcon(memory, 0, 0, icon);
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchBlt(dc, x, y, 16, 16, memory, 0, 0, size, size, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
}

}  // namespace

void show_found_list(LPFINDER f) {
    WAIT_BEGIN();
    SendMessage(f->list, WM_SETREDRAW, FALSE, 0);
    SendMessage(f->list, LB_RESETCONTENT, 0, 0);
    f->widest = 0;
    int added = 0, files = 0;
    bool full = false;
    auto add = [&](EntryKind kind, std::string text, DWORD number) {
        if (full) return false;
        if (!add_entry(f, kind, std::move(text), number)) {
            full = true;
            message_box(IDS_TOOMANYFOUND, MB_OK | MB_ICONEXCLAMATION, added);
            return false;
        }
        ++added;
        return true;
    };
    for (int withLines = 1; withLines >= 0 && !full; --withLines) {
        for (LPSTR item = MSTR_FIRST(f->found); item && !full; item = MSTR_NEXT(item)) {
            auto lines = static_cast<HANDLE>(MSTR_GETDATA(item));
            bool has = lines && MSTR_GETCOUNT(lines) > 0;
            if (has != (withLines == 1)) continue;
            if (!add(kFileEntry, item_path(item), 0)) break;
            ++files;
            for (LPSTR line = has ? MSTR_FIRST(lines) : nullptr; line; line = MSTR_NEXT(line))
                if (!add(kLineEntry, line, static_cast<DWORD>(MSTR_GETDATA(line)))) break;
        }
    }
    f->listEnabled = 1;
    if (added == 0) {
        add_entry(f, kPlaceholder, kNoFilesFound, 0);
        f->listEnabled = 0;
    }
    EnableWindow(f->list, f->listEnabled);
    SendMessage(f->list, LB_SETCURSEL, 0, 0);
    SendMessage(f->list, LB_SETHORIZONTALEXTENT, f->widest + 20, 0);
    char count[16];
    wsprintf(count, "%d", files);
    SetDlgItemText(f->frame, IDC_FIND_COUNT, count);
    SendMessage(f->list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(f->list, nullptr, TRUE);
    WAIT_END();
}

void measure_found_item(LPMEASUREITEMSTRUCT item) {
    if (g_adding == kLineEntry) {
        HDC dc = GetDC(0);
        HGDIOBJ old = SelectObject(dc, variable_font());
        SIZE size{};
        GetTextExtentPoint(dc, "W", 1, &size);
        SelectObject(dc, old);
        ReleaseDC(0, dc);
        item->itemHeight = static_cast<UINT>(size.cy);
    } else {
        item->itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYICON) / 2 + 2);
    }
}

void draw_found_item(LPFINDER f, const DRAWITEMSTRUCT* item) {
    if (static_cast<int>(item->itemID) < 0) return;
    auto* entry = reinterpret_cast<ListEntry*>(item->itemData);
    if (!entry) return;
    HDC dc = item->hDC;
    RECT r = item->rcItem;
    bool selected = (item->itemState & ODS_SELECTED) != 0;
    COLORREF background = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : (f->listEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT)));
    const int halfIcon = GetSystemMetrics(SM_CXICON) / 2;
    HGDIOBJ old = 0;
    std::string text;
    int x = r.left + 2;
    if (entry->kind == kFileEntry) {
        if (!entry->iconLoaded) {
            entry->iconLoaded = true;
            char path[kPathSize];
            lstrcpyn(path, entry->text.c_str(), sizeof path);
            WORD index = 0;
            entry->icon = ExtractAssociatedIcon(g.instance, path, &index);
        }
        if (entry->icon) draw_small_icon(dc, x, r.top + (r.bottom - r.top - 16) / 2, entry->icon, background);
        x += halfIcon + 4;
        text = entry->text;
        old = SelectObject(dc, dialog_font(f->list));
    } else if (entry->kind == kLineEntry) {
        x = r.left + halfIcon + 7;
        text = line_display(entry->number, entry->text);
        old = SelectObject(dc, variable_font());
    } else {
        text = entry->text;
        old = SelectObject(dc, dialog_font(f->list));
    }
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    TextOut(dc, x, r.top + (r.bottom - r.top - tm.tmHeight) / 2, text.c_str(), static_cast<int>(text.size()));
    SelectObject(dc, old);
    if (item->itemState & ODS_FOCUS) DrawFocusRect(dc, &r);
}

void delete_found_item(const DELETEITEMSTRUCT* item) {
    auto* entry = reinterpret_cast<ListEntry*>(item->itemData);
    if (!entry) return;
    if (entry->icon && entry->icon != LoadIcon(0, IDI_QUESTION)) DestroyIcon(entry->icon);
    delete entry;
}

std::string selected_file(LPFINDER f) {
    if (!f->listEnabled) return {};
    auto index = static_cast<int>(SendMessage(f->list, LB_GETCURSEL, 0, 0));
    for (; index >= 0; --index) {
        ListEntry* entry = entry_at(f->list, index);
        if (entry && entry->kind == kFileEntry) return entry->text;
    }
    return {};
}

}  // namespace vtl::core
