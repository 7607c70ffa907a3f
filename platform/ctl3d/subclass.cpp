#include "ctl3d/subclass.h"

#include <map>

#include "ctl3d/ctl3d.h"

namespace vtl::ctl3d {
namespace {

struct Subclassed {
    WNDPROC original = nullptr;
    bool children_on_init = false;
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

// The 3-D frame and face are painted here once the screen draws; until
// then the control looks as it always does.
LRESULT CALLBACK subclass_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto it = g_subclassed.find(hwnd);
    if (it == g_subclassed.end()) return DefWindowProc(hwnd, msg, wParam, lParam);
    Subclassed s = it->second;
    if (msg == WM_INITDIALOG && s.children_on_init) subclass_children(hwnd, CTL3D_ALL);
    if (msg == WM_NCDESTROY) {
        SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LPARAM>(s.original));
        g_subclassed.erase(it);
    }
    return CallWindowProc(s.original, hwnd, msg, wParam, lParam);
}

}  // namespace

bool subclass(HWND hwnd, bool children_on_init) {
    if (!IsWindow(hwnd)) return false;
    if (g_subclassed.count(hwnd)) return true;
    auto original = reinterpret_cast<WNDPROC>(GetWindowLong(hwnd, GWL_WNDPROC));
    g_subclassed[hwnd] = Subclassed{original, children_on_init};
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
