// The tabbed dialog's object, its pages and their controls, and the steps
// the frame, the pages and the modal loop share.
#pragma once

#include "support/dialogs.h"

// One control of a page: its window and, while the page is hidden, the
// states it is given back when the page shows again.
struct TABCONTROL {
    TABCONTROL* next;
    HWND window;
    WORD visible;
    WORD enabled;
    RECT rect;  // in the page's client coordinates
};

struct TABRECORD {
    TABRECORD* previous;
    TABRECORD* next;
    HWND page;
    HWND button;  // 0 in wizard mode and for a common part
    HWND firstFocus;
    WORD flags;  // TABDLG_COMMONPART
    RECT tabRect;
    RECT buttonRect;
    RECT pageRect;
    LPSTR title;
    LPCSTR templateName;  // a copy, or an integer resource id
    HINSTANCE instance;
    WORD id;
    WORD enabled;
    WORD shown;
    TABCONTROL* controls;
};

// The frame's command buttons in layout order, right to left.
constexpr int kFrameButtons = 4;

struct TABDLG {
    WORD count;
    WORD rowHeight;
    HWND buttons[kFrameButtons];
    WORD flags;  // TABDLG_WIZARD
    WORD result;
    WORD ownerDisabled;
    WORD building;
    WORD modified;
    WORD mnemonic;
    LPSTR caption;
    RECT pageArea;
    WORD pageWidth;
    WORD pageHeight;
    HFONT font;
    HWND frame;
    HWND owner;
    HWND topOwner;
    LPARAM init;
    DLGPROC proc;
    TABRECORD* current;
    TABRECORD* first;
    TABRECORD* last;
    // The common parts, which leave the tab list when the dialog starts.
    TABRECORD* common;
    WORD textHeight;
    WORD ended;  // TABDLG_ENDDIALOG was called
};

namespace vtl::support::tabdlg {

// The registered messages, by their command numbers 1 to 4.
UINT registered_message(WORD command);
void register_messages();

// The object joined to a frame, or null.
TABDLG* object_of(HWND frame);
bool wizard(const TABDLG& d);
TABRECORD* tab_by_id(const TABDLG& d, WORD id);
TABRECORD* tab_by_button(const TABDLG& d, HWND button);
// The nearest enabled tab after or before a tab, or null.
TABRECORD* next_enabled(TABRECORD* tab);
TABRECORD* previous_enabled(TABRECORD* tab);

// Asks the current page whether it may be left: true when it may.
bool page_may_leave(TABDLG& d);
// Makes a tab current (nothing when it is current or disabled).
void select_tab(TABDLG& d, TABRECORD* tab);
// Hides a page's controls, saving their states, or gives them back.
void hide_page(TABRECORD& tab);
void show_page(TABRECORD& tab);
void update_wizard_buttons(TABDLG& d);
void invalidate_tab(TABDLG& d, const TABRECORD& tab);

// Creates the frame and the pages and lays them out; false when the frame
// cannot be made.
bool build_frame(TABDLG& d, HWND owner);

// The module whose resources hold the frame dialog.
HINSTANCE frame_instance();

}  // namespace vtl::support::tabdlg
