// The exports of CTL3D.DLL. Registrations are counted per instance; every
// call is recorded (call_log.cpp) so that a program's use of the library
// can be checked.
#include "ctl3d/ctl3d.h"

#include <map>

#include "ctl3d/call_log.h"
#include "ctl3d/face.h"
#include "ctl3d/subclass.h"

namespace {

using vtl::ctl3d::hex;
using vtl::ctl3d::release_face_brush;
using vtl::ctl3d::log_call;

constexpr WORD kVersion = 0x0220;
constexpr char kDialogClass[] = "#32770";

struct AutoSubclass {
    HTASK task = 0;
    HHOOK hook = 0;
};

HINSTANCE g_module = 0;
// An instance has an entry only while its count is above zero; Ctl3dUnregister and
// Ctl3dAutoSubclass go by the presence of entries, not by the number.
std::map<HINSTANCE, int> g_registrations;
std::map<HINSTANCE, AutoSubclass> g_auto;  // by the instance that asked
// Every dialog the task creates is subclassed as it is made, and its
// controls when it initialises.
LRESULT CALLBACK auto_subclass_hook(int code, WPARAM wParam, LPARAM lParam) {
    // One procedure serves the hooks of all tasks, so the handle to pass on is looked up by the
    // running task.
    HHOOK hook = 0;
    for (auto& [instance, a] : g_auto)
        if (a.task == GetCurrentTask()) hook = a.hook;
    if (code == HCBT_CREATEWND) {
        char cls[16];
        GetClassName(static_cast<HWND>(wParam), cls, sizeof cls);
        // The dialog has no controls yet at this point, so true leaves them to be subclassed at
        // WM_INITDIALOG.
        if (lstrcmp(cls, kDialogClass) == 0) vtl::ctl3d::subclass(static_cast<HWND>(wParam), true);
    }
    return CallNextHookEx(hook, code, wParam, lParam);
}

// The instance comes by value, so WEP can hand over the key of the very entry that is erased here.
void end_auto_subclass(HINSTANCE instance) {
    auto it = g_auto.find(instance);
    if (it == g_auto.end()) return;
    UnhookWindowsHookEx(it->second.hook);
    g_auto.erase(it);
}

BOOL subclass_children(HWND dialog, DWORD kinds) { return vtl::ctl3d::subclass_children(dialog, kinds) ? TRUE : FALSE; }

}  // namespace

WINEXPORT BOOL WINAPI Ctl3dRegister(HINSTANCE instance) {
    log_call("Ctl3dRegister", hex(instance));
    ++g_registrations[instance];
    return TRUE;
}

WINEXPORT BOOL WINAPI Ctl3dUnregister(HINSTANCE instance) {
    log_call("Ctl3dUnregister", hex(instance));
    auto it = g_registrations.find(instance);
    // After two registrations the first call leaves a count of 1; the second reaches 0, drops the
    // entry and removes the hook. An instance that is not registered changes no count.
    if (it != g_registrations.end() && --it->second <= 0) {
        g_registrations.erase(it);
        end_auto_subclass(instance);
    }
    if (g_registrations.empty()) release_face_brush();
    return TRUE;
}

WINEXPORT BOOL WINAPI Ctl3dAutoSubclass(HINSTANCE instance) {
    log_call("Ctl3dAutoSubclass", hex(instance));
    if (!g_registrations.count(instance)) return FALSE;
    // A second hook would overwrite the handle of the first in g_auto, and the first could then no
    // longer be removed.
    if (g_auto.count(instance)) return TRUE;
    HHOOK hook = SetWindowsHookEx(WH_CBT, auto_subclass_hook, g_module, GetCurrentTask());
    if (!hook) return FALSE;
    g_auto[instance] = AutoSubclass{GetCurrentTask(), hook};
    return TRUE;
}

WINEXPORT BOOL WINAPI Ctl3dSubclassDlg(HWND dialog, WORD kinds) {
    log_call("Ctl3dSubclassDlg", hex(dialog) + " " + hex(kinds));
    return subclass_children(dialog, kinds);
}

WINEXPORT BOOL WINAPI Ctl3dSubclassDlgEx(HWND dialog, DWORD kinds) {
    log_call("Ctl3dSubclassDlgEx", hex(dialog) + " " + hex(kinds));
    // Kinds 0x00010001 reduce to 0x0001 here: buttons are subclassed, and the bit above CTL3D_ALL
    // keeps the dialog itself out in the next step.
    if (!subclass_children(dialog, kinds & CTL3D_ALL)) return FALSE;
    if (!(kinds & CTL3D_NODLGWINDOW)) vtl::ctl3d::subclass(dialog);
    return TRUE;
}

WINEXPORT BOOL WINAPI Ctl3dSubclassCtl(HWND control) {
    log_call("Ctl3dSubclassCtl", hex(control));
    return vtl::ctl3d::subclass(control) ? TRUE : FALSE;
}

// Dialogs, buttons and static texts take the button face colour; edits,
// list boxes and everything else keep the default colours (the caller
// passes the message on when the result is 0).
WINEXPORT HBRUSH WINAPI Ctl3dCtlColorEx(UINT msg, WPARAM wParam, LPARAM lParam) {
    log_call("Ctl3dCtlColorEx", hex(msg) + " " + hex(wParam) + " " + hex(HIWORD(lParam)));
    if (msg != WM_CTLCOLOR) return 0;
    return vtl::ctl3d::face_colors(static_cast<HDC>(wParam), HIWORD(lParam));
}

WINEXPORT WORD WINAPI Ctl3dGetVer() {
    log_call("Ctl3dGetVer", "");
    return kVersion;
}

WINEXPORT BOOL WINAPI Ctl3dEnabled() {
    log_call("Ctl3dEnabled", "");
    return TRUE;
}

WINEXPORT BOOL WINAPI Ctl3dColorChange() {
    log_call("Ctl3dColorChange", "");
    // The next use makes the brush again from the system colour of that moment.
    release_face_brush();
    return TRUE;
}

WINEXPORT int WINAPI VtlCtl3dRegistrations(HINSTANCE instance) {
    // Looked up with find, because [] would add an entry with count 0 and the instance would then
    // pass as registered.
    auto it = g_registrations.find(instance);
    return it == g_registrations.end() ? 0 : it->second;
}

WINEXPORT BOOL WINAPI VtlCtl3dIsSubclassed(HWND hwnd) { return vtl::ctl3d::is_subclassed(hwnd) ? TRUE : FALSE; }

WINEXPORT int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
    g_module = instance;
    return 1;
}

// The hooks must go before the library is unloaded, or Windows would call a procedure that is no
// longer in memory.
WINEXPORT int WEP(int) {
    while (!g_auto.empty()) end_auto_subclass(g_auto.begin()->first);
    release_face_brush();
    return 1;
}
