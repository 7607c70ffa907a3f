// Building the frame: the pages made from their templates, their controls
// moved into the frame, the frame sized round the largest page (and at
// least as wide as its row of buttons), the buttons placed and the tabs
// measured.
#include <algorithm>
#include <cstring>
#include <span>

#include "support/memory.h"
#include "support/tabdlg/tabdlg_object.h"

namespace vtl::support::tabdlg {

namespace {

HFONT var_font() { return static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)); }

// A frame button and the gap to the next one to its left.
struct ButtonPlace {
    int id;
    int gap;
};
constexpr ButtonPlace kSheetButtons[] = {{IDC_TABDLG_HELP, 6}, {IDCANCEL, 6}, {IDOK, 0}};
constexpr ButtonPlace kWizardButtons[] = {
    {IDC_TABDLG_FINISH, 6}, {IDC_TABDLG_NEXT, 0}, {IDC_TABDLG_BACK, 6}, {IDCANCEL, 0}};
static_assert(std::size(kWizardButtons) <= kFrameButtons && std::size(kSheetButtons) <= kFrameButtons);
constexpr int kSheetOnly[] = {IDOK, IDC_TABDLG_HELP};
constexpr int kWizardOnly[] = {IDC_TABDLG_BACK, IDC_TABDLG_NEXT, IDC_TABDLG_FINISH};

int width_of(const RECT& r) { return r.right - r.left; }
int height_of(const RECT& r) { return r.bottom - r.top; }

// Makes a page and a record for each of its controls, in their order.
bool make_page(TABDLG& d, TABRECORD& tab) {
    tab.page = CREATEDIALOGPARAM3D(tab.instance, tab.templateName, d.frame, FNTABPROC, reinterpret_cast<LPARAM>(&tab));
    if (!tab.page) return false;
    SetWindowLong(tab.page, DWL_USER, reinterpret_cast<LPARAM>(&d));
    GetClientRect(tab.page, &tab.pageRect);
    TABCONTROL** tail = &tab.controls;
    for (HWND child = GetWindow(tab.page, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        auto* c = static_cast<TABCONTROL*>(pool_alloc(sizeof(TABCONTROL)));
        if (!c) return false;
        c->window = child;
        GetWindowRect(child, &c->rect);
        MapWindowPoints(0, tab.page, reinterpret_cast<LPPOINT>(&c->rect), 2);
        c->visible = 1;
        c->enabled = IsWindowEnabled(child) ? 1 : 0;
        *tail = c;
        tail = &c->next;
    }
    MoveWindow(tab.page, 0, 0, 0, 0, FALSE);
    return true;
}

bool is_multiline_edit(HWND window) {
    return GETWINDOWTYPE(window, nullptr) == WINDOWTYPE_EDIT && (GetWindowLong(window, GWL_STYLE) & ES_MULTILINE);
}

// Moves a page's controls into the frame at their places below the tabs.
void move_controls(TABDLG& d, TABRECORD& tab) {
    SETSTATICFONT(tab.page, -1, var_font());
    HWND first = GetWindow(tab.page, GW_CHILD);
    if (wizard(d) && first) SendMessage(first, WM_SETFONT, d.font, FALSE);
    for (TABCONTROL* c = tab.controls; c; c = c->next) {
        if (is_multiline_edit(c->window)) {
            // A multi-line edit is made again in the frame, with a border
            // and a scroll bar, and takes the old one's place in the page.
            DWORD style = static_cast<DWORD>(GetWindowLong(c->window, GWL_STYLE)) | WS_BORDER | WS_VSCROLL;
            HWND copy = WIN_DUP(c->window, style, 0, d.frame);
            if (copy) {
                SendMessage(copy, WM_SETFONT, var_font(), FALSE);
                if (tab.firstFocus == c->window) tab.firstFocus = copy;
                DestroyWindow(c->window);
                c->window = copy;
            }
        } else {
            SetParent(c->window, d.frame);
        }
        MoveWindow(c->window, c->rect.left + 9, c->rect.top + d.rowHeight, width_of(c->rect), height_of(c->rect),
                   FALSE);
    }
}

std::span<const ButtonPlace> button_row(const TABDLG& d) {
    if (wizard(d)) return kWizardButtons;
    return kSheetButtons;
}

// The width of the row of buttons, from the left edge of the leftmost to
// the right edge of the rightmost.
int button_row_width(const TABDLG& d, int button_width) {
    std::span<const ButtonPlace> places = button_row(d);
    int width = static_cast<int>(places.size()) * button_width;
    for (size_t i = 0; i + 1 < places.size(); ++i) width += places[i].gap;
    return width;
}

void place_buttons(TABDLG& d, const RECT& client, int width, int height) {
    if (wizard(d)) {
        for (int id : kSheetOnly) ShowWindow(GetDlgItem(d.frame, id), SW_HIDE);
    } else {
        for (int id : kWizardOnly) ShowWindow(GetDlgItem(d.frame, id), SW_HIDE);
    }
    std::span<const ButtonPlace> places = button_row(d);
    int x = client.right - width - 9;
    int y = client.bottom - height - 6;
    for (size_t i = 0; i < places.size(); ++i) {
        HWND button = GetDlgItem(d.frame, places[i].id);
        d.buttons[i] = button;
        SendMessage(button, WM_SETFONT, var_font(), FALSE);
        LONG style = GetWindowLong(button, GWL_STYLE) & ~WS_GROUP;
        SetWindowLong(button, GWL_STYLE, i == 0 ? style | WS_GROUP : style);
        MoveWindow(button, x, y, width, height, FALSE);
        ShowWindow(button, SW_SHOWNA);
        x -= places[i].gap + width;
    }
    HWND line = GetDlgItem(d.frame, IDC_TABDLG_LINE);
    if (wizard(d)) {
        MoveWindow(line, 9, client.bottom - height - 11, client.right - 18, 2, FALSE);
        ShowWindow(line, SW_SHOWNA);
    } else {
        ShowWindow(line, SW_HIDE);
    }
}

// The title as it shows: without the "&" that marks its mnemonic.
void shown_title(LPCSTR title, char* out, int size) {
    int n = 0;
    for (LPCSTR p = title; *p && n < size - 1; ++p) {
        if (*p == '&' && p[1] != '&') continue;
        if (*p == '&') ++p;
        out[n++] = *p;
    }
    out[n] = 0;
}

void make_tab_buttons(TABDLG& d) {
    HDC dc = GetDC(d.frame);
    HGDIOBJ old = SelectObject(dc, d.font);
    int x = 6;
    bool first = true;
    for (TABRECORD* t = d.first; t; t = t->next) {
        if (t->flags & TABDLG_COMMONPART) continue;
        char text[256];
        shown_title(t->title, text, sizeof text);
        SIZE extent{};
        GetTextExtentPoint(dc, text, static_cast<int>(std::strlen(text)), &extent);
        int width = extent.cx + 12;
        SetRect(&t->tabRect, x + 3, 8, x + width, d.textHeight + 12);
        t->buttonRect = t->tabRect;
        InflateRect(&t->buttonRect, -1, -2);
        OffsetRect(&t->buttonRect, 0, -1);
        DWORD style = WS_CHILD | WS_VISIBLE | BS_OWNERDRAW | (first ? WS_GROUP | WS_TABSTOP : 0);
        t->button = CreateWindow("button", t->title, style, t->buttonRect.left, t->buttonRect.top,
                                 width_of(t->buttonRect), height_of(t->buttonRect), d.frame,
                                 static_cast<HMENU>(t->id),
                                 GetWindowWord(d.frame, GWW_HINSTANCE), nullptr);
        if (t->button && !t->enabled) EnableWindow(t->button, FALSE);
        first = false;
        x += width + 2;
    }
    CreateWindow("static", "", WS_CHILD | WS_GROUP, 0, 0, 0, 0, d.frame, static_cast<HMENU>(0xFFFF),
                 GetWindowWord(d.frame, GWW_HINSTANCE), nullptr);
    SelectObject(dc, old);
    ReleaseDC(d.frame, dc);
}

// Moves the frame back onto the screen; its top and left edges stay on it.
void keep_on_screen(HWND frame) {
    RECT r;
    GetWindowRect(frame, &r);
    int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    int x = r.left, y = r.top;
    if (r.right > cx) x -= r.right - cx;
    if (r.bottom > cy) y -= r.bottom - cy;
    if (x < 0) x = 0;
    if (y < 0) y = 0;
    if (x != r.left || y != r.top) SetWindowPos(frame, 0, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

bool build_frame(TABDLG& d, HWND owner) {
    d.building = 1;
    d.frame = CreateDialogParam(frame_instance(), MAKEINTRESOURCE(IDD_TABDLG), owner, FNTABDLGPROC, 0);
    if (!d.frame) {
        d.building = 0;
        return false;
    }
    DIALOGSETPARAM3D(d.frame, reinterpret_cast<LPARAM>(&d));
    SetWindowText(d.frame, d.caption);
    d.font = static_cast<HFONT>(SendMessage(d.frame, WM_GETFONT, 0, 0));
    for (TABRECORD* t = d.first; t; t = t->next)
        if (!make_page(d, *t)) break;
    d.building = 0;

    HDC dc = GetDC(d.frame);
    HGDIOBJ old = SelectObject(dc, d.font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(d.frame, dc);
    d.textHeight = static_cast<WORD>((tm.tmHeight + 1) & ~1);
    d.rowHeight = wizard(d) ? 8 : d.textHeight + 12;
    d.owner = owner;
    d.topOwner = owner;
    while (d.topOwner && (GetWindowLong(d.topOwner, GWL_STYLE) & WS_CHILD)) d.topOwner = GetParent(d.topOwner);

    RECT pages{0, 0, 0, 0};
    for (TABRECORD* t = d.first; t; t = t->next) UnionRect(&pages, &pages, &t->pageRect);
    RECT reference;
    GetWindowRect(GetDlgItem(d.frame, wizard(d) ? IDC_TABDLG_FINISH : IDOK), &reference);
    int button_width = width_of(reference), button_height = height_of(reference);
    // Pages narrower than the row of buttons get a page area as wide as the
    // row, so that the frame's 9-pixel margins hold it: otherwise the
    // leftmost button (the wizard's Cancel) would be cut off at the
    // frame's left edge.
    d.pageWidth = static_cast<WORD>(std::max(width_of(pages), button_row_width(d, button_width)));
    d.pageHeight = static_cast<WORD>(height_of(pages) + 2);
    RECT window, client;
    GetWindowRect(d.frame, &window);
    GetClientRect(d.frame, &client);
    POINT origin{0, 0};
    ClientToScreen(d.frame, &origin);
    int left_border = origin.x - window.left;
    int top_border = origin.y - window.top;
    int bottom_border = window.bottom - (origin.y + client.bottom);
    int frame_width = d.pageWidth + 2 * (left_border + 9);
    int frame_height = d.pageHeight + 2 * (d.rowHeight - d.textHeight) + button_height + top_border + bottom_border +
                       d.textHeight + (wizard(d) ? d.textHeight : 0);
    SetWindowPos(d.frame, 0, 0, 0, frame_width, frame_height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    GetClientRect(d.frame, &client);
    place_buttons(d, client, button_width, button_height);
    for (TABRECORD* t = d.first; t; t = t->next)
        if (t->page) move_controls(d, *t);
    SetRect(&d.pageArea, 0, 0, d.pageWidth, d.pageHeight - 3);
    OffsetRect(&d.pageArea, 9, d.rowHeight);
    if (!wizard(d)) make_tab_buttons(d);
    keep_on_screen(d.frame);
    return true;
}

}  // namespace vtl::support::tabdlg
