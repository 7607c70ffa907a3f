// LOOKTEXT.DLL: the text viewer. VIEWER_SHOW shows the first lines of a
// text file in a note at the mouse pointer.
#include "platform/dosrt.h"
#include "platform/win.h"
#include "viewers/looktext/text_note.h"
#include "viewers/note/note_window.h"

using namespace vtl::viewers;

namespace {

constexpr char kClassName[] = "VTLTextViewClass";
HINSTANCE g_instance = 0;

// A file that cannot be opened gives an empty note.
int fill_from_file(LPCSTR path, LPSTR text) {
    DOSFILE* file = dos_fopen(path, "rt");
    if (!file) return 0;
    int used = build_text_note(
        [file](char* buffer, int size) { return static_cast<int>(dos_fread(buffer, 1, static_cast<size_t>(size), file)); },
        text);
    dos_fclose(file);
    return used;
}

}  // namespace

WINEXPORT LRESULT CALLBACK FNVIEWERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return note_procedure(window, message, wParam, lParam, NoteLayout::Wrapped);
}

WINEXPORT int LibMain(HINSTANCE instance, WORD, WORD, LPSTR) {
    g_instance = instance;
    return register_note_class(instance, kClassName, FNVIEWERPROC);
}

WINEXPORT int WEP(int) {
    unregister_note_class(g_instance, kClassName);
    return 1;
}

WINEXPORT BOOL WINAPI VIEWER_SHOW(LPCSTR path) {
    return show_note(g_instance, NoteKind{kClassName, NoteLayout::Wrapped, fill_from_file}, path);
}
