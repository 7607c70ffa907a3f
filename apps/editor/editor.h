// The editor's state and what its commands do: one document in a
// multi-line edit, opened and saved through the common file dialogs.
#pragma once

#include <string>

#include "platform/win.h"

namespace editor {

struct Editor {
    HINSTANCE instance = 0;
    HWND window = 0;
    HWND text = 0;     // the edit control
    std::string path;  // the document's full path (ANSI); empty while untitled
};

Editor& app();

// "README.TXT", or "(Untitled)".
std::string document_name();
// "Editor - README.TXT".
void show_title();

// Each reports a failure to the person itself and leaves the text as it
// was; true when it did what it says.
bool open_document(const std::string& path);
bool save_document();
bool save_document_as();
void new_document();
// Asks to save changed text first; false when the person cancels (or the
// save they asked for failed).
bool may_discard_text();

// A message box of the editor with a text of its string table, "%s"
// replaced by a and then b.
int editor_message(UINT text_id, UINT style, const std::string& a = "", const std::string& b = "");
// What a DOS error means, in a sentence.
std::string dos_error_text(unsigned dos_error);

}  // namespace editor
