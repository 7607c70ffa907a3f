// The one drawing of history entries, for the popup menu's owner-drawn
// items and the floaters' list boxes.
#include "core/entry_drawing.h"

#include <cstring>

namespace vtl::core {

namespace {

constexpr int kMenuMargin = 10;
constexpr int kListMargin = 2;
constexpr int kRightGap = 2;
constexpr COLORREF kFallbackGray = 0x808080;

bool is_menu(const DRAWITEMSTRUCT& item) { return item.CtlType == ODT_MENU; }

bool list_is_multiple(HWND list) {
    return list && (GetWindowLong(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}

SIZE text_size(HDC dc, LPCSTR text) {
    SIZE s{0, 0};
    GetTextExtentPoint(dc, text, lstrlen(text), &s);
    return s;
}

// The text and background colours of an item in its state.
void choose_colours(const DRAWITEMSTRUCT& item, WORD flags, COLORREF& text, COLORREF& back) {
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    if (is_menu(item)) {
        text = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
        back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU);
        if (item.itemState & ODS_GRAYED) {
            text = GetSysColor(COLOR_GRAYTEXT);
            if (text == 0) text = kFallbackGray;
        }
        return;
    }
    bool focused = item.hwndItem && GetFocus() == item.hwndItem;
    bool highlighted = selected && (focused || (flags & kEntryFocusColours));
    text = GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    back = GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW);
}

void fill(HDC dc, const RECT& r, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void draw_separator(HDC dc, const RECT& r, int kind) {
    int thickness = kind == 2 ? 3 : 1;
    int top = (r.top + r.bottom) / 2 - thickness / 2;
    RECT line{r.left, top, r.right, top + thickness};
    fill(dc, line, RGB(0, 0, 0));
}

// Two parallel strokes: from the left of the middle down to near the
// bottom and up to near the top.
void draw_tick(HDC dc, const RECT& r, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    int middle = (r.top + r.bottom) / 2;
    for (int offset = 0; offset < 2; ++offset) {
        MoveTo(dc, r.left + 2 + offset, middle);
        LineTo(dc, r.left + 4 + offset, r.bottom - 3);
        LineTo(dc, r.left + 8 + offset, r.top + 2);
        // A line leaves out its last point; the tick reaches it.
        SetPixel(dc, r.left + 8 + offset, r.top + 2, colour);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

void draw_text_at(HDC dc, HFONT font, int x, const RECT& r, LPCSTR text) {
    HGDIOBJ old = SelectObject(dc, font);
    SIZE s = text_size(dc, text);
    ExtTextOut(dc, x, r.top + (r.bottom - r.top - s.cy) / 2, ETO_CLIPPED, &r, text, lstrlen(text), nullptr);
    SelectObject(dc, old);
}

}  // namespace

int separator_kind(LPCSTR text) {
    if (!text) return 0;
    if (lstrcmpi(text, "{{SEP}}") == 0) return 1;
    if (lstrcmpi(text, "{{SEP2}}") == 0) return 2;
    return 0;
}

EntryParts split_entry(LPCSTR text, WORD flags) {
    EntryParts parts{};
    if (!text) return parts;
    const char* slash = std::strrchr(text, '\\');
    if (!slash) {
        lstrcpyn(parts.name, text, sizeof parts.name);
    } else {
        lstrcpyn(parts.name, slash + 1, sizeof parts.name);
        if (!(flags & kEntryHidePath)) {
            size_t length = static_cast<size_t>(slash - text);
            // A root keeps its backslash ("C:\"); longer paths get one too.
            if (length + 1 >= sizeof parts.path) length = sizeof parts.path - 2;
            std::memcpy(parts.path, text, length);
            parts.path[length] = '\\';
            parts.path[length + 1] = 0;
        }
    }
    if (flags & kEntryUpperCase) AnsiUpper(parts.name);
    return parts;
}

EntrySize measure_entry(HDC dc, HFONT font, LPCSTR text, WORD flags) {
    EntrySize size{0, 0, 0};
    if (int kind = separator_kind(text)) {
        size.height = kind == 2 ? 5 : 3;
        return size;
    }
    EntryParts parts = split_entry(text, flags);
    HGDIOBJ old = SelectObject(dc, font);
    if (flags & kEntryTwoColumns) {
        SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
        SIZE path = text_size(dc, parts.path);
        SelectObject(dc, font);
        SIZE name = text_size(dc, parts.name);
        size.pathWidth = path.cx;
        size.nameWidth = name.cx;
        size.height = path.cy > name.cy ? path.cy : name.cy;
    } else {
        char whole[522];
        lstrcpyn(whole, parts.path, sizeof whole);
        lstrcat(whole, parts.name);
        SIZE s = text_size(dc, whole);
        size.nameWidth = s.cx;
        size.height = s.cy;
    }
    SelectObject(dc, old);
    return size;
}

void draw_entry(const DRAWITEMSTRUCT& item, HFONT font, LPCSTR text, WORD flags, int pathColumn, BOOL label) {
    HDC dc = item.hDC;
    const RECT& r = item.rcItem;
    bool menu = is_menu(item);
    bool selected = (item.itemState & ODS_SELECTED) != 0;
    if (!menu && item.itemAction == ODA_FOCUS && list_is_multiple(item.hwndItem)) {
        DrawFocusRect(dc, &r);
        return;
    }
    COLORREF textColour, backColour;
    choose_colours(item, flags, textColour, backColour);
    fill(dc, r, backColour);
    if (int kind = label ? 0 : separator_kind(text)) {
        draw_separator(dc, r, kind);
        return;
    }
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldColour = SetTextColor(dc, textColour);
    int x = r.left + (menu ? kMenuMargin : kListMargin);
    if (menu && (item.itemState & ODS_CHECKED)) draw_tick(dc, r, textColour);
    if (label) {
        draw_text_at(dc, font, x, r, text ? text : "");
    } else {
        EntryParts parts = split_entry(text, flags);
        if (flags & kEntryTwoColumns) {
            draw_text_at(dc, static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)), x, r, parts.path);
            HGDIOBJ old = SelectObject(dc, font);
            int nameX = pathColumn > 0 ? x + pathColumn : r.right - kRightGap - text_size(dc, parts.name).cx;
            SelectObject(dc, old);
            draw_text_at(dc, font, nameX, r, parts.name);
        } else {
            char whole[522];
            lstrcpyn(whole, parts.path, sizeof whole);
            lstrcat(whole, parts.name);
            draw_text_at(dc, font, x, r, whole);
        }
    }
    SetTextColor(dc, oldColour);
    SetBkMode(dc, oldMode);
    if (!menu && selected) {
        bool focused = item.hwndItem && GetFocus() == item.hwndItem;
        if (!focused || list_is_multiple(item.hwndItem)) {
            HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FrameRect(dc, &r, brush);
            DeleteObject(brush);
        } else if (item.itemAction == ODA_DRAWENTIRE || item.itemAction == ODA_FOCUS) {
            DrawFocusRect(dc, &r);
        }
    }
}

}  // namespace vtl::core
