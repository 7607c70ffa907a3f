// The file and directory lists of an attached dialog: long names shown and
// sorted by, the directory tree indented with folder pictures, the search
// by first letter, the file commands on Insert and Delete, the menus on a
// right click and the viewer on an Alt-click.
#pragma once

#include <string>

#include "core/vtllib.h"

namespace vtl::core {

// The file commands of the toolbar (WM_COMMAND ids) the keys post.
constexpr WORD kCommandDelete = 400;
constexpr WORD kCommandRename = 401;
constexpr WORD kCommandMove = 402;
constexpr WORD kCommandCopy = 403;
constexpr WORD kCommandMakeDirectory = 404;

// Owner drawing handed over by the dialog procedure: TRUE when drawn,
// FALSE when the common dialog is to draw the item itself.
BOOL draw_file_item(LPDLGCONTEXT c, HWND dialog, DRAWITEMSTRUCT* item);
BOOL draw_directory_item(LPDLGCONTEXT c, HWND dialog, DRAWITEMSTRUCT* item);

// Refills the file list sorted by long names when its directory has any.
void show_long_names_in_file_list(LPDLGCONTEXT c);

// The full path of an item of the directory list: the first item
// components of the current directory and the item's text.
std::string directory_item_path(LPDLGCONTEXT c, HWND list, int item);

// What both lists do alike, from their window procedures; each returns
// true when it handled the message (result in *result).
struct ListBehaviour {
    WNDPROC DLGCONTEXT::*own;  // the list's own procedure
    WPARAM menuRequest;        // posted to the toolbar window on a right click
    // The full path of an item (viewed on an Alt-click), and its long name
    // (the name part) for the letter search.
    std::string (*itemPath)(LPDLGCONTEXT c, HWND list, int item);
    std::string (*longName)(LPDLGCONTEXT c, HWND list, int item);
    // The command of Insert with the Shift and Alt states, of Delete.
    WORD (*insertCommand)(bool shift, bool alt);
};
LRESULT call_own_procedure(LPDLGCONTEXT c, const ListBehaviour& list, HWND w, UINT m, WPARAM wParam,
                           LPARAM lParam);
bool common_list_message(LPDLGCONTEXT c, const ListBehaviour& list, HWND w, UINT m, WPARAM wParam,
                         LPARAM lParam, LRESULT* result);

// The text of a list item, "" when it has none.
std::string list_item_text(HWND list, int item);
// Clears an item in the colours of its state (highlight when selected) and
// leaves them set for its text.
void draw_item_background(const DRAWITEMSTRUCT* item, bool selected);

// Selects the next item after the caret whose long name starts with the
// letter (each item looked at once); true when one was found.
bool select_by_first_letter(LPDLGCONTEXT c, const ListBehaviour& list, HWND w, char letter);

}  // namespace vtl::core
