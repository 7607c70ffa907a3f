// The toolbar window: a mini window of the control library holding the
// toolbar control with the dialog's buttons, cut from the strip "TOOLBAR"
// (images 0 to 11 in the order of the table, 12 and 15 the wizard
// button's two blink states). The buttons' commands are handled by the
// window's procedure FNMENUPROC.
#include "core/toolbar_window.h"

#include "controls/vtlctrl.h"
#include "core/globals.h"

namespace vtl::core {

namespace {

constexpr char kToolbarWindowTitle[] = "Tool Bar";
constexpr char kToolbarStrip[] = "TOOLBAR";
constexpr DWORD kFloatingStyle = 0x80CC0000;  // popup, caption, thick frame
constexpr DWORD kDockedStyle = 0x40800000;    // child, border
constexpr WORD kDockedId = 0xFFFF;
// Clicks leave the activation, the caption always active, edges size the
// window; with "Fast track windows" every move and size is live.
constexpr WORD kMiniFlags = 23;
constexpr WORD kFastTrackMiniFlags = 31;
// The button that runs the first-time wizard; it shows until the dialog is
// configured.
constexpr WORD kDefaultsButton = 413;

// The buttons; the tips left empty are given when the pointer rests on
// them, since they name the last file, directory or search.
const TOOLBARBUTTON kButtons[] = {
    {434, 0, ""},
    {416, TBF_DROPDOWN, "File History"},
    {435, 0, ""},
    {417, TBF_DROPDOWN, "Directory History"},
    {0, TBF_SEPARATOR, ""},
    {400, 0, "Delete File/Directory (Del)"},
    {401, 0, "Rename File/Directory (Ctrl+Ins)"},
    {402, 0, "Move File (Shift+Ins)"},
    {403, 0, "Copy File (Alt+Ins)"},
    {0, TBF_SEPARATOR, ""},
    {404, 0, "Create Directory (Ins)"},
    {4021, 0, "File/Directory Properties"},
    {0, TBF_SEPARATOR, ""},
    {4056, 0, "Configure this file dialog"},
    {436, TBF_DROPDOWN, "Configurations & Wizards"},
    {407, 0, "Find/Replace"},
    {437, TBF_DROPDOWN, ""},
    {0, TBF_SEPARATOR, ""},
    {412, 0, "Help"},
    {0, TBF_SEPARATOR, ""},
    {kDefaultsButton, 0,
     "Sets the defaults for this dialog.\nTo accept the defaults, press Shift\nwhile clicking on this button."},
    {0, 0, nullptr},
};

// What a service dialog (opened by another part of Vantrel) has no use
// for: the histories, the configuration and the search.
constexpr WORD kServiceHidden[] = {434, 435, 416, 417, 4056, 436, 407, 437};

}  // namespace

void create_toolbar_window(LPDLGCONTEXT c, BOOL floating) {
    WORD flags = g.config.fastTrackWindows ? kFastTrackMiniFlags : kMiniFlags;
    c->toolbarWindow = MINIWIN_CREATE(kToolbarWindowTitle, floating ? kFloatingStyle : kDockedStyle, flags, FNMENUPROC,
                                      0, 0, 0, 0, c->dialog, floating ? 0 : static_cast<HMENU>(kDockedId), g.instance,
                                      nullptr);
    c->toolbar = 0;
    if (!c->toolbarWindow) return;
    c->toolbar = TOOLBAR_CREATE(WS_CHILD | WS_VISIBLE, g.instance, c->toolbarWindow, kToolbarControlId, 0, 0, 0, 0,
                                kToolbarStrip, kButtons);
    if (!c->toolbar) return;
    TOOLBAR_ENABLETOOLTIPS(c->toolbar, TRUE);
    // A toolbar made anew while its dialog is not active (the
    // configuration changed elsewhere) shows no tips until it is.
    TOOLBAR_SETACTIVE(c->toolbar, c->active);
}

void destroy_toolbar_window(LPDLGCONTEXT c) {
    if (c->toolbarWindow && IsWindow(c->toolbarWindow)) DestroyWindow(c->toolbarWindow);
    c->toolbarWindow = 0;
    c->toolbar = 0;
}

SIZE toolbar_window_size(LPDLGCONTEXT c, int width, BOOL floating) {
    RECT r{};
    if (!c->toolbar) return SIZE{0, 0};
    TOOLBAR_CALCRECT(c->toolbar, &r, width);
    if (floating) MINIWIN_CALCWINDOWRECT(c->toolbarWindow, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

void show_toolbar_buttons(LPDLGCONTEXT c, BOOL service, BOOL defaultsButton) {
    if (!c->toolbar) return;
    TOOLBAR_SHOW(c->toolbar, kDefaultsButton, FALSE);
    if (service) {
        for (WORD id : kServiceHidden) TOOLBAR_SHOW(c->toolbar, id, FALSE);
    } else if (defaultsButton) {
        TOOLBAR_SHOW(c->toolbar, kDefaultsButton, TRUE);
    }
}

}  // namespace vtl::core
