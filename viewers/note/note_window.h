// The note of the viewer plug-ins: a small yellow popup at the mouse
// pointer that shows a text and closes on any key or click. Each plug-in
// builds this source with its own window class and its own way of filling
// the text.
#pragma once

#include "platform/win.h"

namespace vtl::viewers {

// The text a note holds at most, without its terminator.
inline constexpr int kNoteTextLimit = 16000;
inline constexpr int kNotePathSize = 261;

// The viewer record, zero-filled at WM_CREATE; its pointer is in the
// window's 4 extra bytes.
struct ViewerRecord {
    WORD running;  // the note's message loop runs while it is 1
    HFONT font;
    LPSTR text;  // kNoteTextLimit + 1 bytes, shrunk once filled
    char path[kNotePathSize];
};

enum class NoteLayout {
    Wrapped,   // word-wrapped in a quarter of the screen's width
    OneLine,   // one line a name, as wide as the longest
};

// Fills text (kNoteTextLimit + 1 zero-filled bytes) from the file at path;
// the length used.
using NoteFiller = int (*)(LPCSTR path, LPSTR text);

struct NoteKind {
    LPCSTR class_name;
    NoteLayout layout;
    NoteFiller fill;
};

// The class of a plug-in's notes, registered when the library is loaded.
BOOL register_note_class(HINSTANCE instance, LPCSTR class_name, WNDPROC procedure);
void unregister_note_class(HINSTANCE instance, LPCSTR class_name);
// What the plug-in's window procedure does.
LRESULT note_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, NoteLayout layout);
// Shows the file's note and returns 1 once it is closed; 0 at once when
// the window cannot be made.
BOOL show_note(HINSTANCE instance, const NoteKind& kind, LPCSTR path);

}  // namespace vtl::viewers
