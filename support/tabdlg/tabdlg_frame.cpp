// The procedures of the frame and of the pages: the frame's commands, the
// look of the tabs and the page frame, and the pages' messages passed on
// to the caller as messages of the frame.
#include "support/tabdlg/tabdlg_object.h"

namespace vtl::support::tabdlg {

namespace {

constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kDarkGrey = RGB(128, 128, 128);

void line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveTo(dc, x1, y1);
    LineTo(dc, x2, y2);
}

// A tab's outline with cut top corners: black outside, then white on the
// left and top and grey on the right; one more inner line for the current
// tab, which also opens the page frame below it.
void paint_tab(HDC dc, const TABRECORD& tab, bool current, HPEN black, HPEN grey, HPEN white) {
    RECT r = tab.tabRect;
    int bottom = r.bottom + (current ? 1 : 0);
    int lines = current ? 3 : 2;
    for (int i = 0; i < lines; ++i) {
        int left = r.left + i, right = r.right - 1 - i, top = r.top + i;
        SelectObject(dc, i == 0 ? black : white);
        line(dc, left, bottom, left, top + 2);
        line(dc, left, top + 2, left + 2, top);
        line(dc, left + 2, top, right - 2, top);
        SelectObject(dc, i == 0 ? black : grey);
        line(dc, right - 2, top, right, top + 2);
        line(dc, right, top + 2, right, bottom);
    }
}

void paint_page_frame(HDC dc, const TABDLG& d, HPEN black, HPEN grey, HPEN white) {
    RECT r = d.pageArea;
    InflateRect(&r, 3, 3);
    r.top = d.rowHeight;
    int gap_left = -1, gap_right = -1;
    if (d.current && d.current->button) {
        gap_left = d.current->tabRect.left + 1;
        gap_right = d.current->tabRect.right - 1;
    }
    for (int i = 0; i < 3; ++i) {
        int left = r.left + i, top = r.top + i, right = r.right - 1 - i, bottom = r.bottom - 1 - i;
        SelectObject(dc, i == 0 ? black : white);
        if (gap_left < 0) {
            line(dc, left, top, right, top);
        } else {
            line(dc, left, top, gap_left, top);
            line(dc, gap_right, top, right, top);
        }
        line(dc, left, top, left, bottom);
        SelectObject(dc, i == 0 ? black : grey);
        line(dc, right, top, right, bottom);
        line(dc, left, bottom, right + 1, bottom);
    }
}

void paint_frame(TABDLG& d) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(d.frame, &ps);
    HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HPEN grey = CreatePen(PS_SOLID, 1, kDarkGrey);
    HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, black);
    paint_page_frame(dc, d, black, grey, white);
    for (TABRECORD* t = d.first; t; t = t->next)
        if (t->button) paint_tab(dc, *t, t == d.current, black, grey, white);
    SelectObject(dc, old);
    DeleteObject(black);
    DeleteObject(grey);
    DeleteObject(white);
    EndPaint(d.frame, &ps);
}

void draw_tab_button(TABDLG& d, const DRAWITEMSTRUCT& item) {
    TABRECORD* tab = tab_by_button(d, item.hwndItem);
    if (!tab) return;
    // A tab button that gains the focus makes its tab current.
    if ((item.itemAction & ODA_FOCUS) && (item.itemState & ODS_FOCUS) && tab != d.current) select_tab(d, tab);
    HDC dc = item.hDC;
    RECT r = item.rcItem;
    HBRUSH face = CreateSolidBrush(kLightGrey);
    FillRect(dc, &r, face);
    DeleteObject(face);
    HGDIOBJ old = SelectObject(dc, tab == d.current ? d.font : GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, tab->enabled ? RGB(0, 0, 0) : kDarkGrey);
    RECT text = r;
    DrawText(dc, tab->title, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_CALCRECT);
    OffsetRect(&text, (r.right - r.left - (text.right - text.left)) / 2 + r.left - text.left,
               (r.bottom - r.top - (text.bottom - text.top)) / 2 + r.top - text.top);
    DrawText(dc, tab->title, -1, &text, DT_CENTER | DT_SINGLELINE);
    if (item.itemState & ODS_FOCUS) {
        InflateRect(&text, 2, 1);
        DrawFocusRect(dc, &text);
    }
    SelectObject(dc, old);
}

bool is_frame_button(int id) {
    return id == IDOK || id == IDCANCEL || (id >= IDC_TABDLG_BACK && id <= IDC_TABDLG_LINE);
}

BOOL frame_command(TABDLG& d, HWND frame, WPARAM wParam, LPARAM lParam) {
    int id = static_cast<int>(wParam);
    HWND control = static_cast<HWND>(LOWORD(lParam));
    switch (id) {
        case IDOK:
        case IDC_TABDLG_FINISH:
            if (wizard(d) && !IsWindowEnabled(GetDlgItem(frame, IDC_TABDLG_FINISH))) return TRUE;
            if (!page_may_leave(d)) return TRUE;
            return d.proc ? d.proc(frame, WM_COMMAND, IDOK, MAKELONG(GetDlgItem(frame, IDOK), BN_CLICKED)) : FALSE;
        case IDC_TABDLG_BACK:
            select_tab(d, previous_enabled(d.current));
            return TRUE;
        case IDC_TABDLG_NEXT:
            if (TABRECORD* next = next_enabled(d.current); next && page_may_leave(d)) select_tab(d, next);
            return TRUE;
        case IDC_TABDLG_HELP:
            if (d.proc && d.current) d.proc(frame, registered_message(TABDLG_CMD_SHOWHELP), d.current->id, 0);
            return TRUE;
        case IDCANCEL:
            return d.proc ? d.proc(frame, WM_COMMAND, wParam, lParam) : FALSE;
    }
    if ((control && tab_by_button(d, control)) || (control && is_frame_button(id) && GetParent(control) == frame))
        return TRUE;
    WATCHDIALOGCHANGECMND(control, HIWORD(lParam), &d.modified);
    return d.proc ? d.proc(frame, WM_COMMAND, wParam, lParam) : FALSE;
}

}  // namespace

}  // namespace vtl::support::tabdlg

using namespace vtl::support::tabdlg;

WINEXPORT BOOL WINAPI FNTABDLGPROC(HWND frame, UINT msg, WPARAM wParam, LPARAM lParam) {
    TABDLG* d = object_of(frame);
    if (!d || (msg == WM_INITDIALOG && d->building)) return FALSE;
    auto pass = [&] { return d->proc ? d->proc(frame, msg, wParam, lParam) : FALSE; };
    switch (msg) {
        case WM_INITDIALOG:
            CTL3DSUBCLASSDLGEX(frame, CTL3D_ALLCONTROLS);
            return pass();
        case WM_PAINT:
            if (wizard(*d)) return pass();
            paint_frame(*d);
            return TRUE;
        case WM_ERASEBKGND: {
            HDC dc = static_cast<HDC>(wParam);
            RECT r;
            GetClipBox(dc, &r);
            HBRUSH grey = CreateSolidBrush(kLightGrey);
            FillRect(dc, &r, grey);
            DeleteObject(grey);
            SetWindowLong(frame, DWL_MSGRESULT, 1);
            return TRUE;
        }
        case WM_CTLCOLOR:
            return static_cast<BOOL>(CTL3DCTLCOLOREX(msg, wParam, lParam));
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
            if (item && tab_by_button(*d, item->hwndItem)) {
                draw_tab_button(*d, *item);
                return TRUE;
            }
            return pass();
        }
        case WM_COMMAND:
            return frame_command(*d, frame, wParam, lParam);
        case WM_NCDESTROY:
            d->frame = 0;
            DIALOGFREEPARAM3D(frame);
            return pass();
    }
    return pass();
}

WINEXPORT BOOL WINAPI FNTABPROC(HWND page, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND frame = GetParent(page);
    TABDLG* d = object_of(frame);
    if (!d) return FALSE;
    if (msg == WM_NCDESTROY) {
        for (TABRECORD* lists[] = {d->first, d->common}; TABRECORD* list : lists)
            for (TABRECORD* t = list; t; t = t->next)
                if (t->page == page) t->page = 0;
        return FALSE;
    }
    if (d->building) {
        if (msg == WM_INITDIALOG) reinterpret_cast<TABRECORD*>(lParam)->firstFocus = static_cast<HWND>(wParam);
        return FALSE;
    }
    WATCHDIALOGCHANGE(page, msg, wParam, lParam, &d->modified);
    return d->proc ? d->proc(frame, msg, wParam, lParam) : FALSE;
}
