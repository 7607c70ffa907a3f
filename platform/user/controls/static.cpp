// The static control: text in its alignment styles, icons, filled
// rectangles and frames.
#include "gdi/gdi_internal.h"
#include "user/controls/control_util.h"
#include "user/controls/controls.h"

namespace vtl::platform::controls {
namespace {

// Paints a label, icon, rectangle or frame, chosen by the low four bits of the window style.
// Messages that change the text, icon or enabled state redraw at once through redraw, while
// WM_PAINT uses the same draw function inside BeginPaint and EndPaint. For icon statics the window
// text is the icon's name, so creation and each WM_SETTEXT load the icon again. The record kept
// for each window holds that icon.
struct Static : ControlBase {
    HICON icon = 0;
};

StateTable<Static>& statics() {
    static StateTable<Static> t;
    return t;
}

UINT type_of(DWORD style) { return style & 0x0F; }

bool is_text(UINT type) {
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP;
}

// An icon static names its icon by its text: a name, or (from a dialog
// template) 0xFF followed by the integer id. The text ends at a zero byte,
// so the id's high byte is missing when it is 0 (ids below 256).
LPCSTR icon_name(const std::string& text, std::string& holder) {
    if (text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xFF) {
        BYTE high = text.size() >= 3 ? static_cast<unsigned char>(text[2]) : 0;
        WORD id = static_cast<WORD>(static_cast<unsigned char>(text[1]) | (high << 8));
        return MAKEINTRESOURCE(id);
    }
    holder = text;
    return holder.c_str();
}

void load_icon(HWND h, Static& s) {
    std::string holder;
    Window* w = find_window(h);
    if (!w) return;
    s.icon = LoadIcon(w->instance, icon_name(w->text, holder));
    // The control takes the size of a system icon, whatever size it was created with. When loading
    // fails, it keeps its size and draws no icon.
    if (s.icon)
        SetWindowPos(h, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

UINT text_format(DWORD style) {
    UINT f = DT_EXPANDTABS;
    switch (type_of(style)) {
        case SS_CENTER: f |= DT_CENTER | DT_WORDBREAK; break;
        case SS_RIGHT: f |= DT_RIGHT | DT_WORDBREAK; break;
        // This assigns instead of adding, so a simple static loses tab expansion as well as word
        // wrapping.
        case SS_SIMPLE: f = DT_SINGLELINE | DT_NOCLIP; break;
        case SS_LEFTNOWORDWRAP: break;
        default: f |= DT_WORDBREAK; break;
    }
    if (style & SS_NOPREFIX) f |= DT_NOPREFIX;
    return f;
}

void draw(HWND h, const Static& s, HDC dc) {
    RECT r;
    GetClientRect(h, &r);
    DWORD style = style_of(h);
    UINT type = type_of(style);
    HGDIOBJ old = s.font ? SelectObject(dc, s.font) : 0;
    if (is_text(type)) {
        HBRUSH brush = control_brush(h, dc, CTLCOLOR_STATIC);
        FillRect(dc, &r, brush);
        // This must follow control_brush, so that the grey is the colour DrawText uses whatever
        // text colour was in the DC by then.
        if (style & WS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        std::string text = stored_text(h);
        DrawText(dc, text.c_str(), -1, &r, text_format(style));
    } else if (type == SS_ICON) {
        control_brush(h, dc, CTLCOLOR_STATIC);
        if (s.icon) DrawIcon(dc, 0, 0, s.icon);
    } else if (type >= SS_BLACKRECT && type <= SS_WHITEFRAME) {
        static const int colors[] = {COLOR_WINDOWFRAME, COLOR_BACKGROUND, COLOR_WINDOW};
        bool frame = type >= SS_BLACKFRAME;
        // Rectangles and frames share one colour table by their distance from the black style.
        // SS_GRAYRECT (5) gives 5 - 4 = 1, and SS_WHITEFRAME (9) gives 9 - 7 = 2.
        HBRUSH brush = sys_color_brush(colors[(type - (frame ? SS_BLACKFRAME : SS_BLACKRECT)) % 3]);
        if (frame) FrameRect(dc, &r, brush);
        else FillRect(dc, &r, brush);
    }
    // The font is taken out of the DC again, since it belongs to someone else and should not stay
    // selected after painting.
    if (old) SelectObject(dc, old);
}

void redraw(HWND h, const Static& s) {
    if (!can_draw(h)) return;
    HDC dc = GetDC(h);
    draw(h, s, dc);
    ReleaseDC(h, dc);
}

LRESULT CALLBACK static_proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) statics().create(h);
    auto state = statics().get(h);
    if (!state) return DefWindowProc(h, msg, wParam, lParam);
    Static& s = *state;
    LRESULT result = 0;
    if (handle_font_message(h, s, msg, wParam, lParam, result)) return result;
    switch (msg) {
        case WM_CREATE:
            // The name is already there: DefWindowProc stored it in the window text during
            // WM_NCCREATE.
            if (type_of(style_of(h)) == SS_ICON) load_icon(h, s);
            return 0;
        case WM_NCDESTROY:
            statics().destroy(h);
            break;
        case WM_NCHITTEST:
            // The mouse passes through to the window beneath, so a label does not take clicks.
            return HTTRANSPARENT;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case STM_GETICON:
            return s.icon;
        case STM_SETICON: {
            HICON old = s.icon;
            s.icon = static_cast<HICON>(wParam);
            redraw(h, s);
            // The previous icon goes back to the caller; the control does not destroy it.
            return old;
        }
        case WM_SETTEXT:
            // The default procedure stores the new text first, because load_icon reads the name
            // from the window.
            DefWindowProc(h, msg, wParam, lParam);
            if (type_of(style_of(h)) == SS_ICON) load_icon(h, s);
            redraw(h, s);
            return TRUE;
        case WM_ENABLE:
            redraw(h, s);
            return 0;
        case WM_ERASEBKGND:
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            draw(h, s, dc);
            EndPaint(h, &ps);
            return 0;
        }
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace

void register_static_class() {
    register_control_class("static", static_proc, CS_PARENTDC);
}

}  // namespace vtl::platform::controls
