// Accelerator tables: loaded from RT_ACCELERATOR resources (entries of a
// flag byte, the key and the command, the last one marked with 0x80), and
// TranslateAccelerator, which turns a matching key into the command of
// the window's menu (WM_COMMAND with 1 in the high word of lParam) or of
// its system menu (WM_SYSCOMMAND).
#include <map>
#include <vector>

#include "kernel/component.h"
#include "kernel/resource_format.h"
#include "user/menu_internal.h"

namespace vtl::platform {
namespace {

// Owns the tables by handle, and remembers which handle a loaded resource got, so that loading it
// again does not build a second table.
struct Tables {
    std::map<HACCEL, std::vector<ACCEL>> tables;
    std::map<std::pair<HINSTANCE, const void*>, HACCEL> loaded;
    WORD next = 0x0A01;
};

Tables* g_tables = nullptr;

ComponentRegistration g_component(kOrderControls + 4, "accelerators", [] {
    delete g_tables;
    g_tables = new Tables();
}, [] {
    delete g_tables;
    g_tables = nullptr;
});

bool held(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Modifiers must agree exactly: an entry for Ctrl+S does not match Ctrl+Shift+S.
bool matches(const ACCEL& a, const MSG& m) {
    bool virt = (a.fVirt & FVIRTKEY) != 0;
    bool key_message = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
    bool char_message = m.message == WM_CHAR || m.message == WM_SYSCHAR;
    if (virt ? !key_message : !char_message) return false;
    if (a.key != m.wParam) return false;
    bool alt = m.message == WM_SYSKEYDOWN || m.message == WM_SYSCHAR;
    if (((a.fVirt & FALT) != 0) != alt) return false;
    // A character already reflects Shift and Ctrl, so those flags are compared for virtual keys
    // only.
    if (!virt) return true;
    return ((a.fVirt & FSHIFT) != 0) == held(VK_SHIFT) && ((a.fVirt & FCONTROL) != 0) == held(VK_CONTROL);
}

}  // namespace

}  // namespace vtl::platform

using namespace vtl::platform;

HACCEL WINAPI LoadAccelerators(HINSTANCE instance, LPCSTR name) {
    HRSRC res = FindResource(instance, name, RT_ACCELERATOR);
    if (!res || !g_tables) return 0;
    HGLOBAL mem = LoadResource(instance, res);
    const auto* p = static_cast<const BYTE*>(LockResource(mem));
    DWORD size = SizeofResource(instance, res);
    // The address of the resource data identifies it within the module. A resource without entries
    // gets no handle and is not remembered.
    auto key = std::make_pair(instance, static_cast<const void*>(p));
    if (auto it = g_tables->loaded.find(key); it != g_tables->loaded.end()) return it->second;
    std::vector<ACCEL> entries;
    if (p)
        for (const auto& a : vtl::resfmt::parse_accelerators(p, size)) entries.push_back(ACCEL{a.flags, a.key, a.command});
    HACCEL h = create_accelerator_table(entries);
    if (h) g_tables->loaded[key] = h;
    return h;
}

// Returns 1 once an entry matches, even if no command is sent, so that the caller does not also
// treat the key as typing. The first matching entry decides.
int WINAPI TranslateAccelerator(HWND hwnd, HACCEL accel, LPMSG msg) {
    if (!g_tables || !msg || !IsWindow(hwnd)) return 0;
    auto it = g_tables->tables.find(accel);
    if (it == g_tables->tables.end()) return 0;
    for (const ACCEL& a : it->second) {
        if (!matches(a, *msg)) continue;
        if (!IsWindowEnabled(hwnd) || GetCapture()) return 1;
        HMENU bar = GetMenu(hwnd);
        HMENU system = GetSystemMenu(hwnd, FALSE);
        // The menu bar goes before the system menu, and is passed over while the window is
        // minimized. A command found in neither is still sent, as WM_COMMAND.
        MenuItem* item = bar && !IsIconic(hwnd) ? find_menu_item(bar, a.cmd, MF_BYCOMMAND) : nullptr;
        bool in_system = !item && find_menu_item(system, a.cmd, MF_BYCOMMAND);
        // Gives the window the chance to enable or gray its items before the state is tested.
        if (item) SendMessage(hwnd, WM_INITMENU, bar, 0);
        else if (in_system) SendMessage(hwnd, WM_INITMENU, system, 0);
        if (!IsWindow(hwnd)) return 1;
        // Searched again, because the WM_INITMENU handler may have changed the menu and the
        // earlier item pointer may no longer hold.
        MenuItem* now = item ? find_menu_item(bar, a.cmd, MF_BYCOMMAND)
                             : in_system ? find_menu_item(system, a.cmd, MF_BYCOMMAND) : nullptr;
        // A grayed item uses up the key without sending its command.
        if (now && is_inactive(*now)) return 1;
        if (in_system) SendMessage(hwnd, WM_SYSCOMMAND, a.cmd, 0);
        else SendMessage(hwnd, WM_COMMAND, a.cmd, MAKELONG(0, 1));
        return 1;
    }
    return 0;
}

namespace vtl::host {

using namespace vtl::platform;

// Keeps its own copy of the entries; 0 for an empty list. Handles go up by two: 0x0A01, 0x0A03,
// 0x0A05.
HACCEL create_accelerator_table(const std::vector<ACCEL>& entries) {
    if (!g_tables || entries.empty()) return 0;
    HACCEL h = g_tables->next;
    g_tables->next = static_cast<WORD>(g_tables->next + 2);
    g_tables->tables[h] = entries;
    return h;
}

}  // namespace vtl::host
