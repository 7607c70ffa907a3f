// Keyboard navigation in dialogs: IsDialogMessage with Tab, arrows in
// groups, mnemonics, Enter and Esc; the tab and group order; focus moves
// and the default push button.
#include <algorithm>

#include "user/controls/control_util.h"
#include "user/controls/controls.h"
#include "user/dialog_internal.h"

namespace vtl::platform {
namespace {

// Tests only the control's own style bits, so a control inside a hidden or disabled parent still
// counts as usable.
bool usable(HWND h) {
    Window* w = find_window(h);
    return w && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED);
}

// Returns a copy of the list on purpose: the callers send messages while they walk it, and a
// handler may create, destroy or reorder children, which would invalidate iterators into the live
// vector.
std::vector<HWND> children_of(HWND dialog) {
    Window* d = find_window(dialog);
    return d ? d->children : std::vector<HWND>{};
}

// With a message, the control can answer for that very key (wParam holds the key, lParam the MSG).
// Without one both are 0 and it describes itself in general.
LRESULT dialog_code(HWND h, const MSG* msg = nullptr) {
    return SendMessage(h, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg));
}

bool is_push_button(LRESULT code) { return (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0; }

// Entering a group of radio buttons lands on its checked button.
HWND checked_radio_of_group(HWND control) {
    if (!(dialog_code(control) & DLGC_RADIOBUTTON)) return control;
    // The first usable checked button wins. A group with nothing checked falls through to the
    // control that was passed in.
    for (HWND h : control_group_of(control))
        if (usable(h) && (dialog_code(h) & DLGC_RADIOBUTTON) && SendMessage(h, BM_GETCHECK, 0, 0)) return h;
    return control;
}

// The button with the dialog's default id (IDOK when it has none).
HWND default_button(HWND dialog, WORD& id) {
    // Asked by message, not read from DialogInfo, so the dialog procedure can give its own answer.
    // A reply of 0 has no DC_HASDEFID in its high word and so selects IDOK. `id` is set even when
    // no control carries it.
    LRESULT d = SendMessage(dialog, DM_GETDEFID, 0, 0);
    id = HIWORD(d) == DC_HASDEFID ? LOWORD(d) : IDOK;
    return GetDlgItem(dialog, id);
}

// The focused push button looks like the default one; when the focus is
// elsewhere the default id's button does.
void update_default_look(HWND dialog, HWND focus) {
    HWND want = 0;
    if (focus && is_push_button(dialog_code(focus))) {
        want = focus;
    } else {
        WORD id = 0;
        want = default_button(dialog, id);
        // The default id may belong to something other than a push button; then no button gets the
        // default look.
        if (want && !is_push_button(dialog_code(want))) want = 0;
    }
    // Old default buttons are demoted before the wanted one is promoted, so two buttons do not
    // show the heavy border together. Buttons that already look right get no BM_SETSTYLE and are
    // not redrawn.
    for (HWND h : children_of(dialog)) {
        LRESULT code = dialog_code(h);
        if ((code & DLGC_DEFPUSHBUTTON) && h != want) SendMessage(h, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    if (want && (dialog_code(want) & DLGC_UNDEFPUSHBUTTON)) SendMessage(want, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

// Enter presses the focused push button, or else the default id. If no control has that id, the
// WM_COMMAND still goes out with a 0 handle, so a dialog without an OK button receives IDOK.
void press_default(HWND dialog, HWND focus) {
    WORD id = 0;
    HWND target = 0;
    if (focus && is_push_button(dialog_code(focus))) {
        target = focus;
        id = controls::control_id(focus);
    } else {
        target = default_button(dialog, id);
    }
    if (target && !IsWindowEnabled(target)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, id, MAKELONG(target, BN_CLICKED));
}

// A dialog without an IDCANCEL control still gets the command, with a 0 handle. Only a disabled
// Cancel button blocks Esc.
void press_cancel(HWND dialog) {
    HWND cancel = GetDlgItem(dialog, IDCANCEL);
    if (cancel && !IsWindowEnabled(cancel)) {
        MessageBeep(0);
        return;
    }
    SendMessage(dialog, WM_COMMAND, IDCANCEL, MAKELONG(cancel, BN_CLICKED));
}

bool carries_mnemonic(HWND h, LRESULT code) {
    if (!(code & (DLGC_STATIC | DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON)))
        return false;
    Window* w = find_window(h);
    if (!w) return false;
    // The low style bits mean different things in each window class, so SS_NOPREFIX is looked at
    // only for a static that does not also report itself as a button.
    if ((code & DLGC_STATIC) && (w->style & SS_NOPREFIX) && !(code & DLGC_BUTTON)) return false;
    return true;
}

// The control a label's mnemonic leads to: the next one that is not a
// static or group box.
HWND labelled_control(HWND dialog, HWND label) {
    auto kids = children_of(dialog);
    auto it = std::find(kids.begin(), kids.end(), label);
    if (it == kids.end()) return 0;
    size_t start = static_cast<size_t>(it - kids.begin());
    // Starts behind the label and wraps round without reaching the label again: with 4 children
    // and the label at index 3 it tries 0, 1, 2.
    for (size_t k = 1; k < kids.size(); ++k) {
        HWND h = kids[(start + k) % kids.size()];
        if (usable(h) && !(dialog_code(h) & DLGC_STATIC)) return h;
    }
    return 0;
}

// Alt+letter, or a letter typed where the focused control takes no
// characters: finds the control with that mnemonic after the focus and acts.
bool handle_mnemonic(HWND dialog, HWND focus_child, char ch) {
    char wanted = AnsiUpperChar(ch);
    if (!wanted) return false;
    auto kids = children_of(dialog);
    if (kids.empty()) return false;
    // Starting behind the focus lets a repeated letter cycle through controls that share it. With
    // 5 children and the focus at index 2 the order is 3, 4, 0, 1, 2, so the focused control comes
    // last.
    size_t start = 0;
    if (auto it = std::find(kids.begin(), kids.end(), focus_child); it != kids.end())
        start = static_cast<size_t>(it - kids.begin()) + 1;
    for (size_t k = 0; k < kids.size(); ++k) {
        HWND h = kids[(start + k) % kids.size()];
        if (!usable(h)) continue;
        LRESULT code = dialog_code(h);
        if (!carries_mnemonic(h, code) || controls::mnemonic_of(controls::stored_text(h)) != wanted) continue;
        // A label cannot act itself, so it passes the focus on. The key counts as handled even
        // when no control follows to take it.
        if (code & DLGC_STATIC) {
            if (HWND target = labelled_control(dialog, h)) dialog_set_focus(dialog, target);
            return true;
        }
        // A push button is clicked without taking the focus; check boxes and radio buttons take it
        // first.
        if (!is_push_button(code)) dialog_set_focus(dialog, h);
        controls::click_button(h);
        return true;
    }
    return false;
}

// Returns true when the key is used up, and false when IsDialogMessage should translate and
// dispatch it. The focus may lie deeper than the dialog's direct children, so it is first mapped
// to the direct child that holds it.
bool handle_key_down(HWND dialog, const MSG& msg, LRESULT code) {
    HWND focus_child = dialog_child_of(dialog, msg.hwnd);
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (msg.wParam) {
        case VK_TAB:
            if (code & DLGC_WANTTAB) return false;
            // Sent as a message so that the dialog procedure can intercept it. The 0 in lParam
            // marks wParam as a direction, not a control handle.
            SendMessage(dialog, WM_NEXTDLGCTL, shift ? 1 : 0, 0);
            return true;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS) return false;
            bool back = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
            HWND next = GetNextDlgGroupItem(dialog, focus_child, back);
            // The key is swallowed when there is nowhere to go, so an arrow does not reach a lone
            // control that did not ask for it.
            if (!next || next == focus_child) return true;
            dialog_set_focus(dialog, next);
            // Among radio buttons an arrow selects as well as moves; other controls just get the
            // focus.
            if (dialog_code(next) & DLGC_RADIOBUTTON) controls::click_button(next);
            return true;
        }
        // Enter and Esc test no code here: a control that wants them must answer DLGC_WANTMESSAGE,
        // which IsDialogMessage checks before calling this.
        case VK_RETURN:
            press_default(dialog, focus_child);
            return true;
        case VK_ESCAPE:
            press_cancel(dialog);
            return true;
    }
    return false;
}

}  // namespace

// A group runs from the nearest WS_GROUP control at or before this one up to, but not including,
// the next WS_GROUP control. With children A (group), B, C (group), D, asking for B gives A, B and
// asking for D gives C, D. The result contains the control itself in every case.
std::vector<HWND> control_group_of(HWND control) {
    Window* w = find_window(control);
    Window* p = w ? find_window(w->parent) : nullptr;
    if (!p || !(w->style & WS_CHILD)) return {control};
    auto& kids = p->children;
    auto it = std::find(kids.begin(), kids.end(), control);
    if (it == kids.end()) return {control};
    auto first = it;
    // The walk begins at the control itself, so one with WS_GROUP starts its own group. Without
    // any such control before it, the group begins at the first child.
    while (first != kids.begin()) {
        Window* f = find_window(*first);
        if (f && (f->style & WS_GROUP)) break;
        --first;
    }
    auto last = it + 1;
    while (last != kids.end()) {
        Window* l = find_window(*last);
        if (l && (l->style & WS_GROUP)) break;
        ++last;
    }
    return std::vector<HWND>(first, last);
}

// Climbs through child windows only, so a popup that the dialog merely owns gives 0.
HWND dialog_child_of(HWND dialog, HWND hwnd) {
    for (Window* w = find_window(hwnd); w && (w->style & WS_CHILD); w = find_window(w->parent))
        if (w->parent == dialog) return w->handle;
    return 0;
}

void dialog_set_focus(HWND dialog, HWND control) {
    if (!control || !IsWindow(control)) return;
    SetFocus(control);
    // SetFocus runs message handlers, and one of them may have destroyed the control.
    if (!IsWindow(control)) return;
    // Start 0 and end 0xFFFF select the whole text. Only controls that report DLGC_HASSETSEL are
    // sent the message.
    if (dialog_code(control) & DLGC_HASSETSEL) SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    if (auto info = dialog_info(dialog)) info->saved_focus = control;
    update_default_look(dialog, control);
}

HWND next_tab_stop(HWND dialog, HWND from, bool previous) {
    HWND next = GetNextDlgTabItem(dialog, from, previous);
    return next ? checked_radio_of_group(next) : 0;
}

void dialog_restore_focus(HWND dialog) {
    auto info = dialog_info(dialog);
    HWND target = info ? info->saved_focus : 0;
    if (info && info->initial_focus) {
        // The first focus is given as keyboard navigation gives it.
        info->initial_focus = false;
        if (target && IsWindow(target)) {
            dialog_set_focus(dialog, target);
            return;
        }
    }
    // The saved control may have been destroyed, hidden, disabled or moved elsewhere since; then
    // the first tab stop takes its place.
    if (!target || !IsWindow(target) || !IsChild(dialog, target) || !usable(target))
        target = GetNextDlgTabItem(dialog, 0, FALSE);
    if (target) {
        SetFocus(target);
        // The shared pointer keeps the record alive across SetFocus, and `dead` tells whether the
        // dialog was destroyed during it.
        if (info && !info->dead) info->saved_focus = target;
    }
}

void dialog_set_default_id(HWND dialog, WORD id) {
    auto info = dialog_info(dialog);
    if (!info) return;
    info->default_id = id;
    info->has_default_id = true;
    // A focused push button keeps the default look even though the id has changed. With the focus
    // outside the dialog this is 0, and the new default button gets the look at once.
    HWND focus = dialog_child_of(dialog, GetFocus());
    update_default_look(dialog, focus);
}

}  // namespace vtl::platform

using namespace vtl::platform;

HWND WINAPI GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    auto kids = children_of(dialog);
    if (kids.empty()) return 0;
    auto it = std::find(kids.begin(), kids.end(), control);
    size_t n = kids.size();
    // Without a starting control the search starts before the first one
    // (after the last one going back).
    size_t start = it == kids.end() ? (previous ? 0 : n - 1) : static_cast<size_t>(it - kids.begin());
    // k = n comes back to the start, so a lone tab stop finds itself. With 4 children and no
    // starting control, going forward starts at 3 and tries 0 first; going back starts at 0 and
    // tries 3 first.
    for (size_t k = 1; k <= n; ++k) {
        size_t i = previous ? (start + n - k) % n : (start + k) % n;
        HWND h = kids[i];
        Window* w = find_window(h);
        if (w && (w->style & WS_TABSTOP) && usable(h)) return h;
    }
    return it == kids.end() ? 0 : control;
}

HWND WINAPI GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    if (!control || dialog_child_of(dialog, control) != control) return 0;
    std::vector<HWND> group;
    // The starting control stays in the list even when it is hidden or disabled, so that its
    // position can be found and the list is not empty for the modulo below.
    for (HWND h : control_group_of(control))
        if (h == control || usable(h)) group.push_back(h);
    auto it = std::find(group.begin(), group.end(), control);
    size_t n = group.size();
    size_t i = static_cast<size_t>(it - group.begin());
    return group[previous ? (i + n - 1) % n : (i + 1) % n];
}

BOOL WINAPI IsDialogMessage(HWND dialog, LPMSG msg) {
    if (!msg || !IsWindow(dialog)) return FALSE;
    if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
    if (CallMsgFilter(msg, MSGF_DIALOGBOX)) return TRUE;
    switch (msg->message) {
        case WM_KEYDOWN:
        case WM_CHAR:
        case WM_SYSCHAR: {
            LRESULT code = dialog_code(msg->hwnd, msg);
            if (code & DLGC_WANTMESSAGE) break;
            if (msg->message == WM_KEYDOWN) {
                if (handle_key_down(dialog, *msg, code)) return TRUE;
                break;
            }
            // Plain characters act as mnemonics only where the control does not want characters,
            // and codes below 0x20 are passed on. WM_SYSCHAR, sent with Alt down, skips this test,
            // so mnemonics work from an edit too.
            if (msg->message == WM_CHAR && ((code & DLGC_WANTCHARS) || msg->wParam < 0x20)) break;
            if (handle_mnemonic(dialog, dialog_child_of(dialog, msg->hwnd), static_cast<char>(msg->wParam)))
                return TRUE;
            break;
        }
    }
    // What navigation did not use is delivered here, and the TRUE tells the message loop not to
    // dispatch it a second time.
    TranslateMessage(msg);
    DispatchMessage(msg);
    return TRUE;
}
