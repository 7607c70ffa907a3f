// Changing pages: hiding and showing a page's controls, asking the page
// whether it may be left, and the wizard's Back and Next.
#include "support/tabdlg/tabdlg_object.h"

namespace vtl::support::tabdlg {

namespace {

bool is_tab_button(const TABDLG& d, HWND window) { return tab_by_button(d, window) != nullptr; }

}  // namespace

bool page_may_leave(TABDLG& d) {
    if (!d.current || !d.proc) return true;
    return !d.proc(d.frame, registered_message(TABDLG_CMD_VALIDATE), d.current->id, 0);
}

void hide_page(TABRECORD& tab) {
    for (TABCONTROL* c = tab.controls; c; c = c->next) {
        // The window's own flag: the frame may not be showing yet.
        c->visible = (GetWindowLong(c->window, GWL_STYLE) & WS_VISIBLE) ? 1 : 0;
        c->enabled = IsWindowEnabled(c->window) ? 1 : 0;
        ShowWindow(c->window, SW_HIDE);
        EnableWindow(c->window, FALSE);
    }
    tab.shown = 0;
}

void show_page(TABRECORD& tab) {
    for (TABCONTROL* c = tab.controls; c; c = c->next) {
        EnableWindow(c->window, c->enabled);
        if (c->visible) ShowWindow(c->window, SW_SHOWNA);
    }
    tab.shown = 1;
}

void invalidate_tab(TABDLG& d, const TABRECORD& tab) {
    if (!d.frame || wizard(d) || (tab.flags & TABDLG_COMMONPART)) return;
    RECT r = tab.tabRect;
    InflateRect(&r, 2, 2);
    InvalidateRect(d.frame, &r, TRUE);
}

void update_wizard_buttons(TABDLG& d) {
    HWND back = GetDlgItem(d.frame, IDC_TABDLG_BACK);
    HWND next = GetDlgItem(d.frame, IDC_TABDLG_NEXT);
    bool has_previous = previous_enabled(d.current) != nullptr;
    bool has_next = next_enabled(d.current) != nullptr;
    // The focus before a disabled button loses it.
    HWND focus = GetFocus();
    EnableWindow(back, has_previous);
    EnableWindow(next, has_next);
    if (focus != back && focus != next) return;
    if (!has_next) SendMessage(d.frame, WM_NEXTDLGCTL, GetDlgItem(d.frame, IDC_TABDLG_FINISH), TRUE);
    else if (!has_previous) SendMessage(d.frame, WM_NEXTDLGCTL, next, TRUE);
}

void select_tab(TABDLG& d, TABRECORD* tab) {
    if (!tab || tab == d.current || !tab->enabled) return;
    bool focus_on_tab = is_tab_button(d, GetFocus());
    if (TABRECORD* old = d.current) {
        if (old->button) SetWindowLong(old->button, GWL_STYLE, GetWindowLong(old->button, GWL_STYLE) & ~WS_TABSTOP);
        hide_page(*old);
        invalidate_tab(d, *old);
    }
    d.current = tab;
    if (tab->button) SetWindowLong(tab->button, GWL_STYLE, GetWindowLong(tab->button, GWL_STYLE) | WS_TABSTOP);
    show_page(*tab);
    if (d.frame) InvalidateRect(d.frame, &d.pageArea, TRUE);
    invalidate_tab(d, *tab);
    if (d.building || !d.frame) return;
    if (wizard(d)) update_wizard_buttons(d);
    if (d.proc) d.proc(d.frame, registered_message(TABDLG_CMD_SELCHANGE), 0, 0);
    if (d.current != tab) return;  // the caller changed the page again
    if (tab->button && (focus_on_tab || d.mnemonic)) SetFocus(tab->button);
    else if (tab->firstFocus && IsWindowEnabled(tab->firstFocus))
        SendMessage(d.frame, WM_NEXTDLGCTL, tab->firstFocus, TRUE);
    d.mnemonic = 0;
}

}  // namespace vtl::support::tabdlg
