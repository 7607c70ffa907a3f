// Controls of a dialog by id, their texts, numbers and check states, and
// dialog units.
#include <cstdio>
#include <cstdlib>

#include "user/dialog_internal.h"

using namespace vtl::platform;

HWND WINAPI GetDlgItem(HWND dialog, int id) {
    Window* d = find_window(dialog);
    if (!d) return 0;
    for (HWND h : d->children)
        if (Window* c = find_window(h); c && c->id == static_cast<WORD>(id)) return h;
    return 0;
}

int WINAPI GetDlgCtrlID(HWND control) {
    Window* w = find_window(control);
    return w && (w->style & WS_CHILD) ? w->id : 0;
}

LRESULT WINAPI SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
    HWND h = GetDlgItem(dialog, id);
    return h ? SendMessage(h, msg, wParam, lParam) : 0;
}

void WINAPI SetDlgItemText(HWND dialog, int id, LPCSTR text) {
    if (HWND h = GetDlgItem(dialog, id)) SetWindowText(h, text);
}

int WINAPI GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size) {
    if (buffer && size > 0) buffer[0] = '\0';
    HWND h = GetDlgItem(dialog, id);
    return h ? GetWindowText(h, buffer, size) : 0;
}

void WINAPI SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    char text[16];
    // Numbers are 16-bit, as the programs of this machine expect.
    if (isSigned) std::snprintf(text, sizeof text, "%d", static_cast<SHORT>(value));
    else std::snprintf(text, sizeof text, "%u", static_cast<WORD>(value));
    SetDlgItemText(dialog, id, text);
}

// Leading blanks are skipped, then an optional minus sign (signed only) and
// the digits; the first other character ends the number. The value must fit
// 16 bits (signed or unsigned).
UINT WINAPI GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    if (translated) *translated = FALSE;
    char text[64];
    if (!GetDlgItem(dialog, id)) return 0;
    GetDlgItemText(dialog, id, text, sizeof text);
    const char* p = text;
    while (*p == ' ') ++p;
    bool negative = false;
    if (isSigned && *p == '-') {
        negative = true;
        ++p;
    }
    if (*p < '0' || *p > '9') return 0;
    long value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > 65535) return 0;
    }
    if (negative) value = -value;
    if (isSigned ? (value < -32768 || value > 32767) : value > 65535) return 0;
    if (translated) *translated = TRUE;
    return isSigned ? static_cast<UINT>(static_cast<int>(value)) : static_cast<UINT>(value);
}

void WINAPI CheckDlgButton(HWND dialog, int id, UINT check) { SendDlgItemMessage(dialog, id, BM_SETCHECK, check, 0); }

UINT WINAPI IsDlgButtonChecked(HWND dialog, int id) {
    HWND h = GetDlgItem(dialog, id);
    return h ? static_cast<UINT>(SendMessage(h, BM_GETCHECK, 0, 0)) : 0;
}

void WINAPI CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    for (int id = firstId; id <= lastId; ++id)
        if (HWND h = GetDlgItem(dialog, id)) SendMessage(h, BM_SETCHECK, id == checkId ? 1 : 0, 0);
}

// The dialog base units of the system font on this machine's VGA screen.
constexpr WORD kSystemBaseX = 8;
constexpr WORD kSystemBaseY = 16;

LONG WINAPI GetDialogBaseUnits() { return static_cast<LONG>(MAKELONG(kSystemBaseX, kSystemBaseY)); }

namespace {
// Scales as MulDiv does: rounded to the nearest integer.
int scale(int v, int num, int den) {
    long long p = static_cast<long long>(v) * num;
    return static_cast<int>(p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den));
}
}  // namespace

void WINAPI MapDialogRect(HWND dialog, LPRECT rect) {
    if (!rect) return;
    int bx = 0, by = 0;
    if (auto info = dialog_info(dialog)) {
        bx = info->base_x;
        by = info->base_y;
    } else {
        LONG units = GetDialogBaseUnits();
        bx = LOWORD(units);
        by = HIWORD(units);
    }
    rect->left = scale(rect->left, bx, 4);
    rect->right = scale(rect->right, bx, 4);
    rect->top = scale(rect->top, by, 8);
    rect->bottom = scale(rect->bottom, by, 8);
}
