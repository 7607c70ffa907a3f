// LOOKARC.DLL: the ZIP archive viewer. VIEWER_SHOW shows the names of an
// archive's entries, one a line, in a note at the mouse pointer.
#include <cstring>

#include "platform/win.h"
#include "viewers/lookarc/archive_file.h"
#include "viewers/lookarc/zip_listing.h"
#include "viewers/note/note_window.h"

using namespace vtl::viewers;

namespace {

constexpr char kClassName[] = "VTLViewerClass";
HINSTANCE g_instance = 0;

// The names one a line, up to the last that fits the note whole. A file
// that cannot be opened or is no archive gives an empty note.
int fill_from_archive(LPCSTR path, LPSTR text) {
    ArchiveFile archive(path);
    if (!archive.open()) return 0;
    int used = 0;
    list_zip_names(archive, [&](const char* name, int length) {
        int separator = used ? 1 : 0;
        if (used + separator + length > kNoteTextLimit) return false;
        if (separator) text[used++] = '\n';
        std::memcpy(text + used, name, static_cast<size_t>(length));
        used += length;
        return true;
    });
    text[used] = 0;
    return used;
}

}  // namespace

WINEXPORT LRESULT CALLBACK FNVIEWERPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return note_procedure(window, message, wParam, lParam, NoteLayout::OneLine);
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
    return show_note(g_instance, NoteKind{kClassName, NoteLayout::OneLine, fill_from_archive}, path);
}
