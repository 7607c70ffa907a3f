// Running a tabbed dialog: the start, the modal loop with its tab-change
// gestures and Ctrl+Tab, and the end.
#include "support/tabdlg/tabdlg_object.h"

namespace vtl::support::tabdlg {

namespace {

bool in_frame(const TABDLG& d, HWND window) { return window == d.frame || IsChild(d.frame, window); }

bool ctrl_down() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }
bool shift_down() { return (GetKeyState(VK_SHIFT) & 0x8000) != 0; }

// The mnemonic letter of a title, upper case, or 0.
char mnemonic_of(LPCSTR title) {
    for (LPCSTR p = title; *p; ++p) {
        if (*p != '&') continue;
        if (p[1] == '&') {
            ++p;
            continue;
        }
        return p[1] ? AnsiUpperChar(p[1]) : 0;
    }
    return 0;
}

bool is_mnemonic_of_a_tab(const TABDLG& d, WPARAM key) {
    char wanted = AnsiUpperChar(static_cast<char>(key));
    if (!wanted) return false;
    for (TABRECORD* t = d.first; t; t = t->next)
        if (t->button && mnemonic_of(t->title) == wanted) return true;
    return false;
}

// Whether a message would change the tab: Alt and a tab's letter, a Tab
// press that moves the focus onto a tab button, or, on a tab button, an
// arrow key or a click.
bool is_tab_change_gesture(TABDLG& d, const MSG& msg) {
    if (wizard(d)) return false;
    switch (msg.message) {
        case WM_SYSKEYDOWN:
            if (!is_mnemonic_of_a_tab(d, msg.wParam)) return false;
            d.mnemonic = 1;
            return true;
        case WM_KEYDOWN:
            if (msg.wParam == VK_TAB) {
                HWND next = GetNextDlgTabItem(d.frame, GetFocus(), shift_down());
                return tab_by_button(d, next) != nullptr;
            }
            return (msg.wParam == VK_LEFT || msg.wParam == VK_RIGHT || msg.wParam == VK_UP || msg.wParam == VK_DOWN) &&
                   tab_by_button(d, msg.hwnd);
        case WM_LBUTTONDOWN:
            return tab_by_button(d, msg.hwnd) != nullptr;
    }
    return false;
}

// Ctrl+Tab forward (after asking the page) and Ctrl+Shift+Tab backward,
// wrapping to the first or the last enabled tab.
void ctrl_tab(TABDLG& d) {
    if (!d.current) return;
    TABRECORD* target;
    if (shift_down()) {
        target = previous_enabled(d.current);
        if (!target) {
            target = d.last;
            while (target && !target->enabled) target = target->previous;
        }
    } else {
        if (!page_may_leave(d)) return;
        target = next_enabled(d.current);
        if (!target) {
            target = d.first;
            while (target && !target->enabled) target = target->next;
        }
    }
    select_tab(d, target);
}

void enable_owner_again(TABDLG& d) {
    if (!d.ownerDisabled) return;
    d.ownerDisabled = 0;
    if (d.topOwner && IsWindow(d.topOwner)) {
        EnableWindow(d.topOwner, TRUE);
        SetActiveWindow(d.topOwner);
    }
}

// The start: every page hidden, the common parts shown and taken out of
// the tab list, and a current tab.
void start_pages(TABDLG& d) {
    for (TABRECORD* t = d.first; t; t = t->next) hide_page(*t);
    for (TABRECORD* t = d.first; t;) {
        TABRECORD* next = t->next;
        if (t->flags & TABDLG_COMMONPART) {
            show_page(*t);
            (t->previous ? t->previous->next : d.first) = t->next;
            (t->next ? t->next->previous : d.last) = t->previous;
            if (d.current == t) d.current = nullptr;
            t->previous = nullptr;
            t->next = d.common;
            d.common = t;
        }
        t = next;
    }
    if (TABRECORD* chosen = d.current) {
        // Chosen by the caller while the frame was being initialised.
        show_page(*chosen);
        if (wizard(d)) update_wizard_buttons(d);
        if (chosen->firstFocus) SendMessage(d.frame, WM_NEXTDLGCTL, chosen->firstFocus, TRUE);
        return;
    }
    TABRECORD* first = d.first;
    while (first && !first->enabled) first = first->next;
    select_tab(d, first);
}

int finish(TABDLG& d, int result) {
    enable_owner_again(d);
    if (d.frame && IsWindow(d.frame)) DestroyWindow(d.frame);
    d.frame = 0;
    return result;
}

}  // namespace

}  // namespace vtl::support::tabdlg

using namespace vtl::support::tabdlg;

WINEXPORT int WINAPI TABDLG_DOMODAL(LPTABDLG d, HWND owner) {
    if (!d || d->frame) return 0;
    d->ended = 0;
    d->result = 0;
    if (!build_frame(*d, owner)) return 0;
    HWND frame = d->frame;
    SendMessage(frame, WM_INITDIALOG, 0, d->init);
    start_pages(*d);
    if (d->topOwner && IsWindowEnabled(d->topOwner)) {
        EnableWindow(d->topOwner, FALSE);
        d->ownerDisabled = 1;
    }
    EnableWindow(frame, TRUE);
    ShowWindow(frame, SW_SHOW);

    MSG msg;
    while (!d->ended) {
        // The frame goes with its owner.
        if (!d->frame || !IsWindow(frame)) return finish(*d, 0);
        if (!GetMessage(&msg, 0, 0, 0)) {
            // The task is told to end: the dialog ends as a cancel, and the
            // task's own loop gets its WM_QUIT.
            finish(*d, 0);
            PostQuitMessage(static_cast<int>(msg.wParam));
            return 0;
        }
        if (d->frame && in_frame(*d, msg.hwnd)) {
            if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && ctrl_down()) {
                if (!wizard(*d)) ctrl_tab(*d);
                continue;
            }
            if (is_tab_change_gesture(*d, msg) && !page_may_leave(*d)) {
                d->mnemonic = 0;
                continue;
            }
            if (IsDialogMessage(frame, &msg)) continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return finish(*d, static_cast<SHORT>(d->result));
}

WINEXPORT int WINAPI TABDLG_ENDDIALOG(HWND frame, int result) {
    TABDLG* d = object_of(frame);
    if (!d) return result;
    d->result = static_cast<WORD>(result);
    d->ended = 1;
    enable_owner_again(*d);
    ShowWindow(frame, SW_HIDE);
    // Wakes the loop when it waits for a message.
    PostMessage(frame, WM_NULL, 0, 0);
    return result;
}
