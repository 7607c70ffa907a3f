/*
 * Gives the controls their common ways of reaching the parent, measuring text and handling fonts.
 * Notifications and colour requests both go through notify_target, which picks the parent of a
 * child window and the owner of any other.
 */
#include "user/controls/control_util.h"

namespace vtl::platform::controls {

std::string stored_text(HWND h) {
    Window* w = find_window(h);
    return w ? w->text : std::string();
}

HWND notify_target(HWND control) {
    Window* w = find_window(control);
    if (!w) return 0;
    return (w->style & WS_CHILD) ? w->parent : w->owner;
}

void notify_parent(HWND control, WORD code) {
    HWND parent = notify_target(control);
    if (!parent) return;
    SendMessage(parent, WM_COMMAND, control_id(control), MAKELONG(control, code));
}

HBRUSH control_brush(HWND control, HDC dc, int type) {
    HWND parent = notify_target(control);
    LPARAM lp = MAKELONG(control, static_cast<WORD>(type));
    HBRUSH b = parent ? static_cast<HBRUSH>(SendMessage(parent, WM_CTLCOLOR, dc, lp)) : 0;
    // With no parent, or one that returns no brush, the default colours are used.
    if (!b) b = static_cast<HBRUSH>(DefWindowProc(control, WM_CTLCOLOR, dc, lp));
    return b;
}

TextCell text_cell(HWND control, HFONT font) {
    TextCell cell;
    with_dc(control, font, [&](HDC dc) {
        TEXTMETRIC tm;
        if (GetTextMetrics(dc, &tm)) cell = TextCell{tm.tmAveCharWidth, tm.tmHeight};
    });
    return cell;
}

char mnemonic_of(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        // A doubled ampersand stands for a literal one and is skipped as a pair: "A&&B &Save"
        // gives S. One at the very end has no letter after it and is never looked at.
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return AnsiUpperChar(text[i + 1]);
    }
    return 0;
}

bool can_draw(HWND control) {
    Window* w = find_window(control);
    return w && really_visible(w) && !w->redraw_off;
}

bool handle_font_message(HWND hwnd, ControlBase& state, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (msg == WM_SETFONT) {
        state.font = static_cast<HFONT>(wParam);
        // The low word of lParam says whether to repaint at once.
        if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        result = 0;
        return true;
    }
    if (msg == WM_GETFONT) {
        result = state.font;
        return true;
    }
    return false;
}

}  // namespace vtl::platform::controls
