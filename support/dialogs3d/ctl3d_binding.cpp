// The binding to the 3-D controls library CTL3D.DLL, loaded while
// registrations are outstanding; without it every wrapper does without.
#include "support/detail/dialogs_impl.h"
#include "support/dialogs.h"

namespace {

using RegisterProc = BOOL(WINAPI*)(HINSTANCE);
using SubclassDlgProc = BOOL(WINAPI*)(HWND, WORD);
using SubclassDlgExProc = BOOL(WINAPI*)(HWND, DWORD);
using SubclassCtlProc = BOOL(WINAPI*)(HWND);
using CtlColorExProc = HBRUSH(WINAPI*)(UINT, WPARAM, LPARAM);

constexpr int kNameSize = VTL_PATH_FIELD;

// A value-initialised Binding is the unloaded state: the default name, with the module, the count
// and every entry point zero.
struct Binding {
    char name[kNameSize] = "CTL3D.DLL";
    HINSTANCE module;
    SHORT uses;  // CTL3DREGISTER calls not yet unregistered; non-zero exactly while loaded
    RegisterProc register_app;
    RegisterProc unregister_app;
    CtlColorExProc ctl_color_ex;
    RegisterProc auto_subclass;  // may be missing
    SubclassDlgProc subclass_dlg;
    SubclassDlgExProc subclass_dlg_ex;
    SubclassCtlProc subclass_ctl;
};

Binding g_binding;

template <typename T>
T entry_point(const char* name) {
    // Looks in g_binding.module, so load_library must store the module before the first lookup.
    // Yields null for an export the library lacks.
    return reinterpret_cast<T>(GetProcAddress(g_binding.module, name));
}

// Returns to the unloaded state but carries the name over, so one set by CTL3DSETLIBNAME still
// applies to the next load.
void forget_library() {
    Binding fresh{};
    lstrcpy(fresh.name, g_binding.name);
    g_binding = fresh;
}

bool load_library() {
    // A missing library brings up no message of the system.
    SetErrorMode(SEM_NOOPENFILEERRORBOX);
    HINSTANCE module = LoadLibrary(g_binding.name);
    // LoadLibrary reports failure as a small error number, not just 0, so a plain null test would
    // take an error for a module.
    if (module <= HINSTANCE{32}) return false;
    Binding& b = g_binding;
    b.module = module;
    b.register_app = entry_point<RegisterProc>("Ctl3dRegister");
    b.unregister_app = entry_point<RegisterProc>("Ctl3dUnregister");
    b.ctl_color_ex = entry_point<CtlColorExProc>("Ctl3dCtlColorEx");
    b.auto_subclass = entry_point<RegisterProc>("Ctl3dAutoSubclass");
    b.subclass_dlg = entry_point<SubclassDlgProc>("Ctl3dSubclassDlg");
    b.subclass_dlg_ex = entry_point<SubclassDlgExProc>("Ctl3dSubclassDlgEx");
    b.subclass_ctl = entry_point<SubclassCtlProc>("Ctl3dSubclassCtl");
    // The wrappers call these six without a null check, so all must be present. auto_subclass is
    // left out because CTL3DAUTOSUBCLASS tests it itself.
    if (b.register_app && b.unregister_app && b.ctl_color_ex && b.subclass_dlg && b.subclass_dlg_ex && b.subclass_ctl)
        return true;
    FreeLibrary(module);
    // Without this, loaded() would stay true and the wrappers would call into the freed module.
    forget_library();
    return false;
}

bool loaded() { return g_binding.module != 0; }

HBRUSH light_grey() { return static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)); }

}  // namespace

namespace vtl::support::detail {

void reset_ctl3d_binding() { g_binding = Binding{}; }

}  // namespace vtl::support::detail

WINEXPORT void WINAPI CTL3DSETLIBNAME(LPCSTR fileName) {
    // Takes effect at the next load; a module already loaded stays in use. Longer names are cut to
    // fit with their terminator.
    if (fileName) lstrcpyn(g_binding.name, fileName, kNameSize);
}

WINEXPORT BOOL WINAPI CTL3DREGISTER(HINSTANCE instance) {
    // Only the call that finds the count at 0 loads. A failed load puts it back to 0, so the next
    // registration tries again.
    if (g_binding.uses++ == 0 && !load_library()) {
        g_binding.uses = 0;
        return TRUE;
    }
    return g_binding.register_app(instance);
}

WINEXPORT BOOL WINAPI CTL3DUNREGISTER(HINSTANCE instance) {
    // An unbalanced call has nothing to undo; letting the count go below
    // 0 would make the next registration take an unloaded library for a
    // loaded one.
    if (g_binding.uses <= 0) return TRUE;
    // After two registrations the first call here leaves 1 and returns; the second reaches 0 and
    // goes on to unload.
    if (--g_binding.uses > 0) return TRUE;
    // Must run before FreeLibrary, as the entry point lies inside the module.
    BOOL result = g_binding.unregister_app(instance);
    FreeLibrary(g_binding.module);
    forget_library();
    return result;
}

WINEXPORT BOOL WINAPI CTL3DSUBCLASSCTL(HWND control) {
    return loaded() ? g_binding.subclass_ctl(control) : TRUE;
}

WINEXPORT BOOL WINAPI CTL3DAUTOSUBCLASS(HINSTANCE instance) {
    return loaded() && g_binding.auto_subclass ? g_binding.auto_subclass(instance) : TRUE;
}

WINEXPORT BOOL WINAPI CTL3DSUBCLASSDLG(HWND dialog, WORD flags) {
    return loaded() ? g_binding.subclass_dlg(dialog, flags) : TRUE;
}

WINEXPORT BOOL WINAPI CTL3DSUBCLASSDLGEX(HWND dialog, DWORD flags) {
    return loaded() ? g_binding.subclass_dlg_ex(dialog, flags) : TRUE;
}

WINEXPORT HBRUSH WINAPI CTL3DCTLCOLOREX(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (loaded()) return g_binding.ctl_color_ex(msg, wParam, lParam);
    // The high word of lParam holds the control type, the low word the window; wParam is the
    // device context.
    switch (HIWORD(lParam)) {
        case CTLCOLOR_BTN:
        case CTLCOLOR_STATIC: {
            HDC dc = static_cast<HDC>(wParam);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            // Matches the light grey brush, so the text background blends with the control's.
            SetBkColor(dc, RGB(192, 192, 192));
            return light_grey();
        }
        case CTLCOLOR_DLG:
            return light_grey();
        case CTLCOLOR_LISTBOX:
            return GetWindow(static_cast<HWND>(LOWORD(lParam)), GW_CHILD) ? light_grey() : HBRUSH{0};
    }
    // Other types, such as edit controls, get no brush, which leaves their colours to default
    // processing.
    return 0;
}
