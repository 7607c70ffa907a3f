// The dialog manager's own state of a dialog, and the helpers its parts
// share with each other and with the controls.
#pragma once

#include <memory>
#include <vector>

#include "user/window.h"

namespace vtl::platform {

struct DialogInfo {
    bool dead = false;     // the window is gone
    HFONT font = 0;        // the template's font (0: the system font)
    bool owns_font = false;
    int base_x = 8;        // dialog base units of the font
    int base_y = 16;
    HWND saved_focus = 0;  // the control to give the focus back to on activation
    bool initial_focus = false;  // saved_focus is WM_INITDIALOG's choice, not yet given
    WORD default_id = 0;
    bool has_default_id = false;
    bool ended = false;    // EndDialog was called
    int result = 0;
};

// The state of a dialog made by the dialog manager, or null.
std::shared_ptr<DialogInfo> dialog_info(HWND dialog);
std::shared_ptr<DialogInfo> add_dialog_info(HWND dialog);
void drop_dialog_info(HWND dialog);

// Registers the dialog class "#32770".
void register_dialog_class();

// Every control of the WS_GROUP group a control belongs to, in order,
// whatever their state.
std::vector<HWND> control_group_of(HWND control);
// The dialog's direct child that holds the window (itself, or its
// ancestor), or 0.
HWND dialog_child_of(HWND dialog, HWND hwnd);
// Moves the focus to a control as keyboard navigation does: an edit gets
// its whole text selected, and the default push button follows.
void dialog_set_focus(HWND dialog, HWND control);
// The control Tab (Shift+Tab) goes to from a control: the next tab stop,
// or, for a group of radio buttons, its checked button.
HWND next_tab_stop(HWND dialog, HWND from, bool previous);
// Gives the focus back to the control that last had it (or the first tab
// stop).
void dialog_restore_focus(HWND dialog);
// Makes `id` the default push button (DM_SETDEFID).
void dialog_set_default_id(HWND dialog, WORD id);

}  // namespace vtl::platform
