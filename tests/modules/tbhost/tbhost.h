// The toolbar host TBHOST.EXE: a program of the machine whose windows hold
// toolbars and mini windows of VTLCTRL, for scenario tests. It records
// what its windows receive (toolbar notifications, the track message, box
// presses, size limits asked for) and answers as an owner would: it gives
// tips their texts, shows a menu under a drop-down arrow and releases the
// arrow after it, and opens a menu under a mini window's box.
//
// Tests run code in the host's task with TBHOST_RUN sent to its main window
// ("TbHostClass"): lParam points to a std::function<void()>.
#pragma once

#include <functional>

#include "controls/vtlctrl.h"

#define TBHOST_RUN (WM_USER + 1)
#define TBHOST_MAX_EVENTS 4096
#define TBHOST_MAX_TIPS 16
#define TBHOST_MAX_DROPDOWNS 8
// The items of the menus the host shows.
#define TBHOST_MENU_FIRST 900
#define TBHOST_MENU_SECOND 901

// A message one of the host's windows received.
struct TbHostEvent {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    // The track message: the proposed size as it came. WM_SYSCOMMAND 16:
    // the menu box's screen rectangle. WM_COMMAND: the code.
    RECT rect;
    int code;
};

struct TbHostTip {
    WORD id;
    const char* text;  // null sets no text
};

// How the host answers; tests change it between actions.
struct TbHostSettings {
    // Code 3: the text given to the button (a null text clears it).
    TbHostTip tips[TBHOST_MAX_TIPS];
    int tip_count;
    // Code 1 on these ids: a menu below the button, then the button
    // released with TOOLBAR_PRESSBUTTON.
    WORD dropdowns[TBHOST_MAX_DROPDOWNS];
    int dropdown_count;
    // The track message: the proposed size is rounded down to a multiple
    // of snap_cx, snap_cy (0: left as it came).
    int snap_cx;
    int snap_cy;
    // WM_GETMINMAXINFO of mini windows: values other than -2 are set.
    POINT min_track;
    POINT max_track;
    // The track message destroys the window when set.
    bool destroy_on_track;
    // The track message posts WM_QUIT when set.
    bool quit_on_track;
};

struct TbHostState {
    HINSTANCE instance;
    HWND main;
    UINT track_message;
    TbHostSettings settings;
    TbHostEvent events[TBHOST_MAX_EVENTS];
    int event_count;
};

// Exports (by name): TbHostState* TBHOST_STATE(); the client procedure of
// mini windows TBHOST_MINIPROC and the dialog procedure TBHOST_DIALOGPROC.
using TbHostStateFn = TbHostState* (*)();
