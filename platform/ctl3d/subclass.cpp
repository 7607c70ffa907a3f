#include "ctl3d/subclass.h"

#include <map>

#include "ctl3d/ctl3d.h"
#include "ctl3d/face.h"

namespace vtl::ctl3d {
namespace {

struct Subclassed {
    WNDPROC original = nullptr;
    bool children_on_init = false;
    DWORD kind = 0;  // CTL3D_ kind of a control, 0 for a dialog
};

std::map<HWND, Subclassed> g_subclassed;

constexpr DWORD kStaticTypeMask = 0x1F;
constexpr DWORD kFirstFrameType = 4;  // SS_BLACKRECT up to SS_WHITEFRAME
constexpr DWORD kLastFrameType = 9;

DWORD control_kind(HWND hwnd) {
    char cls[32];
    GetClassName(hwnd, cls, sizeof cls);
    if (lstrcmpi(cls, "Button") == 0) return CTL3D_BUTTONS;
    if (lstrcmpi(cls, "ListBox") == 0) return CTL3D_LISTBOXES;
    if (lstrcmpi(cls, "Edit") == 0) return CTL3D_EDITS;
    if (lstrcmpi(cls, "ComboBox") == 0) return CTL3D_COMBOS;
    if (lstrcmpi(cls, "Static") == 0) {
        DWORD type = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & kStaticTypeMask;
        return type >= kFirstFrameType && type <= kLastFrameType ? CTL3D_STATICFRAMES : CTL3D_STATICTEXTS;
    }
    return 0;
}

// A 1-pixel edge around r: shadow on the top and left, highlight on the
// bottom and right for a sunken edge, the other way round for a raised one.
void draw_edge(HDC dc, const RECT& r, bool sunken) {
    HPEN dark = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    HPEN light = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    HGDIOBJ old = SelectObject(dc, sunken ? dark : light);
    MoveTo(dc, r.left, r.bottom - 1);
    LineTo(dc, r.left, r.top);
    LineTo(dc, r.right - 1, r.top);
    SelectObject(dc, sunken ? light : dark);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.left, r.bottom - 1);
    SelectObject(dc, old);
    DeleteObject(dark);
    DeleteObject(light);
}

// Edits and list boxes with a border sit in a sunken edge instead of the
// flat black line.
void paint_sunken_border(HWND hwnd) {
    if (!(GetWindowLong(hwnd, GWL_STYLE) & WS_BORDER)) return;
    RECT r;
    GetWindowRect(hwnd, &r);
    OffsetRect(&r, -r.left, -r.top);
    HDC dc = GetWindowDC(hwnd);
    draw_edge(dc, r, true);
    ReleaseDC(hwnd, dc);
}

// Frame statics (black, gray and white frames) become sunken frames.
void paint_static_frame(HWND hwnd) {
    DWORD type = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & kStaticTypeMask;
    if (type < kFirstFrameType + 3 || type > kLastFrameType) return;
    RECT r;
    GetClientRect(hwnd, &r);
    HDC dc = GetDC(hwnd);
    draw_edge(dc, r, true);
    ReleaseDC(hwnd, dc);
}

// The 3-D look: a subclassed dialog paints its face, its buttons and its
// static texts in the button face colour; edits and list boxes get a
// sunken edge, frame statics a sunken frame.
LRESULT CALLBACK subclass_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = g_subclassed.find(hwnd);
    if (it == g_subclassed.end()) return DefWindowProc(hwnd, msg, wParam, lParam);
    Subclassed s = it->second;
    if (msg == WM_INITDIALOG && s.children_on_init) subclass_children(hwnd, CTL3D_ALL);
    if (msg == WM_NCDESTROY) {
        SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LPARAM>(s.original));
        g_subclassed.erase(it);
    }
    if (msg == WM_CTLCOLOR && s.kind == 0) {
        if (HBRUSH brush = face_colors(static_cast<HDC>(wParam), HIWORD(lParam)))
            return static_cast<LRESULT>(brush);
    }
    LRESULT result = CallWindowProc(s.original, hwnd, msg, wParam, lParam);
    if (msg == WM_NCPAINT && (s.kind == CTL3D_EDITS || s.kind == CTL3D_LISTBOXES)) paint_sunken_border(hwnd);
    if (msg == WM_PAINT && s.kind == CTL3D_STATICFRAMES) paint_static_frame(hwnd);
    return result;
}

}  // namespace

bool subclass(HWND hwnd, bool children_on_init) {
    if (!IsWindow(hwnd)) return false;
    if (g_subclassed.count(hwnd)) return true;
    auto original = reinterpret_cast<WNDPROC>(GetWindowLong(hwnd, GWL_WNDPROC));
    g_subclassed[hwnd] = Subclassed{original, children_on_init, control_kind(hwnd)};
    SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LPARAM>(subclass_proc));
    return true;
}

bool is_subclassed(HWND hwnd) { return g_subclassed.count(hwnd) != 0; }

bool subclass_children(HWND dialog, DWORD kinds) {
    if (!IsWindow(dialog)) return false;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (control_kind(child) & kinds) subclass(child);
    return true;
}

}  // namespace vtl::ctl3d
