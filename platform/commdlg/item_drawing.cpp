// Owner drawing common to the file list, the directory tree and the drive
// combo.
#include "commdlg/item_drawing.h"

#include <algorithm>

#include "commdlg/pictures.h"

namespace vtl::platform::commdlg {
namespace {

// Measures and paints the items of owner-drawn list and combo boxes. measure_list_item sets the
// height, item_text fetches the string from the control, and draw_item_text paints from the
// background up to the focus frame at the x its caller gives. No state is kept between calls, and
// what is changed in a device context is put back.
constexpr int kHighlightMargin = 2;

}  // namespace

void measure_list_item(HWND dialog, MEASUREITEMSTRUCT& mis) {
    HDC dc = GetDC(dialog);
    // WM_GETFONT answers 0 when the dialog uses the system font; the font already in the device
    // context is then measured.
    auto font = static_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
    HGDIOBJ old = font ? SelectObject(dc, font) : 0;
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    if (old) SelectObject(dc, old);
    ReleaseDC(dialog, dc);
    mis.itemHeight = static_cast<UINT>(std::max<int>(tm.tmHeight, kPictureHeight + 1));
}

std::string item_text(const DRAWITEMSTRUCT& dis) {
    // Combo and list boxes have different messages for the same questions, so the control type
    // picks the set.
    bool combo = dis.CtlType == ODT_COMBOBOX;
    LRESULT length = SendMessage(dis.hwndItem, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(dis.itemID), 0);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendMessage(dis.hwndItem, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(dis.itemID),
                reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    return text;
}

void draw_item_text(const DRAWITEMSTRUCT& dis, const std::string& text, int x, ItemLook look) {
    HDC dc = dis.hDC;
    bool selected = (dis.itemState & ODS_SELECTED) != 0;
    if (dis.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        SIZE extent{};
        GetTextExtentPoint(dc, text.c_str(), static_cast<int>(text.size()), &extent);
        RECT highlight = dis.rcItem;
        if (look.highlight_text_only) {
            highlight.left = x - kHighlightMargin;
            // With x = 10 and a text 30 wide the marking runs from 8 to 42, but not beyond the
            // item's right edge.
            highlight.right = std::min<int>(dis.rcItem.right, x + extent.cx + kHighlightMargin);
        }
        HBRUSH window = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
        // The whole item is cleared first, which removes an earlier marking when the item is no
        // longer selected.
        FillRect(dc, &dis.rcItem, window);
        DeleteObject(window);
        if (selected) {
            HBRUSH marked = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(dc, &highlight, marked);
            DeleteObject(marked);
        }
        // Without the transparent mode TextOut would paint the background colour over the marking.
        int old_mode = SetBkMode(dc, TRANSPARENT);
        // Being selected wins over grey, so a marked item stays readable in the Save dialog too.
        COLORREF colour = GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : look.grey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
        COLORREF old_colour = SetTextColor(dc, colour);
        // The text is centred: an item 17 high with a font 13 high leaves 2 above it.
        int y = dis.rcItem.top + (dis.rcItem.bottom - dis.rcItem.top - tm.tmHeight) / 2;
        TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
        SetTextColor(dc, old_colour);
        SetBkMode(dc, old_mode);
    }
    // The focus frame is drawn by inversion: a repainted item gets it when
    // it has the focus; otherwise ODA_FOCUS turns it on or off.
    bool repainted = (dis.itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) != 0;
    // A repaint has just filled over any old frame, so itemState decides; without one the old
    // frame is still there, and drawing it again removes it.
    if (repainted ? (dis.itemState & ODS_FOCUS) != 0 : (dis.itemAction & ODA_FOCUS) != 0)
        DrawFocusRect(dc, &dis.rcItem);
}

}  // namespace vtl::platform::commdlg
