// The dialog context's life: attach at WM_INITDIALOG, the delayed set-up
// at the first showing, the configuration, the toolbar's room, the
// positions, the file-name field, and detach at WM_DESTROY. Everything
// here runs in the task of the application that owns the dialog.
#pragma once

#include "core/vtllib.h"

namespace vtl::core {

inline constexpr char kContextProp[] = "VTLAppProp";
inline constexpr char kSubclassedProp[] = "VTL_CommonDialog";
inline constexpr char kTransdialProp[] = "QDC_PropName";

// The control ids of the common file dialog the core relies on.
enum : WORD {
    kIdFileName = 1152,
    kIdFileList = 1120,
    kIdDirectoryList = 1121,
    kIdFileTypes = 1136,
    kIdDrives = 1137,
};
// The system-menu item that opens the popup menu.
constexpr UINT kPopupMenuItem = 256;
// Requests to the toolbar window (WM_USER, wParam; lParam the cursor).
constexpr WPARAM kToolbarMenuAtCursor = 1;
constexpr WPARAM kToolbarRightButton = 513;
constexpr WPARAM kToolbarDirectoryMenu = 514;
constexpr WPARAM kToolbarFileMenu = 516;
// The toolbar window's timer of the delayed set-up, and its blink timer.
constexpr UINT kSetupTimer = 4096;
constexpr UINT kBlinkTimer = 4097;

// The context of a window ("VTLAppProp"), or null.
LPDLGCONTEXT context_of(HWND window);

// 1 when attached; parameter is the application's OPENFILENAME.
BOOL attach(HWND dialog, LPARAM parameter);
void detach(LPDLGCONTEXT c);
// Puts a detached context into the released list; frees that list.
void release_context(LPDLGCONTEXT c);
void free_released_contexts();
// The library goes while dialogs are attached: they get their own
// procedures back and lose the core's windows.
void let_go_of_attached_dialogs();
// The shared state of the attached dialogs: the last one closes the
// system settings and the heaps (and commits the database with commit).
void close_shared_state(bool commit);

void identify_application(LPDLGCONTEXT c);
void load_configuration(LPDLGCONTEXT c);
void delayed_setup(LPDLGCONTEXT c);
void save_positions(LPDLGCONTEXT c);
void refresh_current_directory(LPDLGCONTEXT c);
// Looks the field windows up from their ids.
void find_field_windows(LPDLGCONTEXT c);

// Puts the values attach changed in the application's structure back:
// those the common dialog needed at its start (initial directory, file
// buffer and size), and with everything also the flags, hook and filter.
void restore_initial_fields(LPDLGCONTEXT c);
void restore_structure(LPDLGCONTEXT c);

// The list boxes' own procedures back, and subclassed again.
void subclass_lists(LPDLGCONTEXT c);
void unsubclass_lists(LPDLGCONTEXT c);

// The toolbar: built (made anew), placed and its room made or given back.
void build_toolbar(LPDLGCONTEXT c);
void place_toolbar(LPDLGCONTEXT c, BOOL show);
// Moves the dialog's children down (positive) or up by amount and grows
// or shrinks the dialog by grow.
void move_children(LPDLGCONTEXT c, int amount, int grow);
// The height of the properties bar.
int properties_bar_height();

// The file-name field's text set or read in the field's own task.
void set_field_text(LPDLGCONTEXT c, LPCSTR text);
int get_field_text(LPDLGCONTEXT c, LPSTR buffer, int size);
// OK or Cancel pressed, as the user would (posted, with the button).
void press_button(LPDLGCONTEXT c, WORD id);

// The field of a context (0 when the dialog has none).
inline HWND field(LPDLGCONTEXT c, DLGFIELDINDEX index) { return c->fields[index].window; }
inline WORD field_id(LPDLGCONTEXT c, DLGFIELDINDEX index) { return c->fields[index].id; }
// Which of the dialog's lists had the focus last.
inline bool directory_list_focused(LPDLGCONTEXT c) {
    return c->focusedList && c->focusedList == field_id(c, DLGFIELD_DIRS);
}
inline bool file_list_focused(LPDLGCONTEXT c) {
    return c->focusedList && c->focusedList == field_id(c, DLGFIELD_FILES);
}

// Converts typed text to the DOS names the common dialog understands,
// into out (size bytes); false when it gave no name.
bool typed_text_to_dos_names(LPDLGCONTEXT c, LPCSTR text, LPSTR out, int size);

// The command handlers of the dialog's window procedure.
void command_before(LPDLGCONTEXT c, WPARAM wParam, LPARAM lParam);
void command_after(LPDLGCONTEXT c, WPARAM wParam, LPARAM lParam);

}  // namespace vtl::core
