// Helpers every standard control uses: per-window state, notifications to
// the parent, colours, fonts and mnemonics.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "user/window.h"

namespace vtl::platform::controls {

// Registers one of the platform's standard control classes.
inline void register_control_class(const char* name, WNDPROC proc, UINT style, LPCSTR cursor = IDC_ARROW) {
    WNDCLASS wc{};
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hCursor = LoadCursor(0, cursor);
    wc.lpszClassName = name;
    register_system_class(wc);
}

// The state of each window of one control kind, made at WM_NCCREATE and
// dropped at WM_NCDESTROY. A procedure holds the shared pointer for the
// length of a message, so that a parent destroying the control from a
// notification does not pull the state from under it; `dead` tells it so.
template <class State>
class StateTable {
public:
    std::shared_ptr<State> get(HWND h) const {
        auto it = map_.find(h);
        return it == map_.end() ? nullptr : it->second;
    }
    std::shared_ptr<State> create(HWND h) {
        auto s = std::make_shared<State>();
        map_[h] = s;
        return s;
    }
    void destroy(HWND h) {
        auto it = map_.find(h);
        if (it == map_.end()) return;
        it->second->dead = true;
        map_.erase(it);
    }

private:
    std::map<HWND, std::shared_ptr<State>> map_;
};

// The part of every control state the helpers need.
struct ControlBase {
    bool dead = false;
    HFONT font = 0;  // 0: the system font
};

inline DWORD style_of(HWND h) {
    Window* w = find_window(h);
    return w ? w->style : 0;
}
inline WORD control_id(HWND h) {
    Window* w = find_window(h);
    return w ? w->id : 0;
}
// Whether a key is down, as the message being handled saw it.
inline bool key_held(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }
// The window text as DefWindowProc keeps it.
std::string stored_text(HWND h);

// The window a control reports to: its current parent.
HWND notify_target(HWND control);
// Sends WM_COMMAND with the control's id and the notification code.
void notify_parent(HWND control, WORD code);

// WM_CTLCOLOR to the parent (DefWindowProc's answer when it gives none);
// the colours are set on the DC.
HBRUSH control_brush(HWND control, HDC dc, int type);

// Character cell of a font (0: the system font) on the control's DC.
struct TextCell {
    int width = 8;
    int height = 16;
};
TextCell text_cell(HWND control, HFONT font);

// The upper-case mnemonic character of a text ("&Open" gives 'O'), or 0.
char mnemonic_of(const std::string& text);

// Whether drawing now would reach the screen.
bool can_draw(HWND control);

// Runs fn with a DC of the control with its font selected.
template <class Fn>
void with_dc(HWND control, HFONT font, Fn fn) {
    HDC dc = GetDC(control);
    HGDIOBJ old = font ? SelectObject(dc, font) : 0;
    fn(dc);
    if (old) SelectObject(dc, old);
    ReleaseDC(control, dc);
}

// WM_SETFONT and WM_GETFONT as every control answers them.
bool handle_font_message(HWND hwnd, ControlBase& state, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

}  // namespace vtl::platform::controls
