// The viewer table: a list of entries in a private local heap, built from
// the description file.
#include "core/viewer_table.h"

#include <cstring>

#include "core/globals.h"
#include "core/vtllib.h"
#include "platform/dosrt.h"
#include "support/fileio.h"

namespace vtl::core {

namespace {

struct ViewerEntry {
    ViewerEntry* next;
    char* patterns;  // zero-ended patterns, an empty one after the last
    char path[kPathSize];
};

// The heap of the table. A local heap here does not grow beyond its
// segment, so the segment has room for many viewers from the start.
constexpr DWORD kHeapSize = 32768;
// Lines are read up to this length; the rest of a longer line is skipped.
constexpr int kMaxLine = 2048;
constexpr char kDescriptionFile[] = "looktext.des";
constexpr char kSeparators[] = " ,\r\n";

struct ViewerTable {
    HGLOBAL segment = 0;
    ViewerEntry* head = nullptr;
    bool loaded = false;
};
ViewerTable table;

void* heap_alloc(UINT size) {
    WORD previous = LocalSelect(static_cast<WORD>(table.segment));
    void* block = nullptr;
    if (HLOCAL h = LocalAlloc(LPTR, size)) block = LocalLock(h);
    LocalSelect(previous);
    return block;
}

bool create_heap() {
    table.segment = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, kHeapSize);
    if (!table.segment) return false;
    if (!GlobalLock(table.segment) || !LocalInit(static_cast<WORD>(table.segment), 0, kHeapSize - 1)) {
        GlobalFree(table.segment);
        table.segment = 0;
        return false;
    }
    return true;
}

const char* file_name_of(const char* path) {
    const char* slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

// A plug-in library by its file name's extension "dll", in any case; a
// directory named "x.dll" does not make a program a library.
bool is_library(const char* path) {
    const char* dot = std::strrchr(file_name_of(path), '.');
    return dot && lstrcmpi(dot, ".dll") == 0;
}

bool is_known_viewer(const char* path) {
    for (ViewerEntry* e = table.head; e; e = e->next)
        if (lstrcmpi(file_name_of(e->path), file_name_of(path)) == 0) return true;
    return false;
}

// The viewer's path from its token: as written when it holds "\", else
// in the current directory and lower-cased; cut to the path buffer.
void viewer_path(const char* token, char* path) {
    if (std::strchr(token, '\\')) {
        lstrcpyn(path, token, kPathSize);
        return;
    }
    char directory[kPathSize] = "";
    if (!_getcwd(directory, sizeof directory)) directory[0] = 0;
    size_t length = std::strlen(directory);
    if (length && directory[length - 1] != '\\' && length + 1 < sizeof directory) {
        directory[length] = '\\';
        directory[length + 1] = 0;
    }
    lstrcpyn(path, directory, kPathSize);
    size_t used = std::strlen(path);
    lstrcpyn(path + used, token, static_cast<int>(kPathSize - used));
    AnsiLower(path);
}

// The next token of a line, zero-ended in place; null at the line's end.
char* next_token(char*& at) {
    at += std::strspn(at, kSeparators);
    if (!*at) return nullptr;
    char* token = at;
    at += std::strcspn(at, kSeparators);
    if (*at) *at++ = 0;
    return token;
}

// One line of the description file; false when memory ran out.
bool add_line(char* line) {
    char* at = line;
    char* token = next_token(at);
    if (!token) return true;
    char path[kPathSize];
    viewer_path(token, path);
    if (is_known_viewer(path)) return true;

    // The patterns follow one another, each ended by a zero byte, with an
    // empty one after the last; they need no more room than the rest of
    // the line.
    UINT room = static_cast<UINT>(std::strlen(at)) + 2;
    auto* entry = static_cast<ViewerEntry*>(heap_alloc(sizeof(ViewerEntry)));
    char* patterns = entry ? static_cast<char*>(heap_alloc(room)) : nullptr;
    if (!patterns) return false;
    char* out = patterns;
    while (char* pattern = next_token(at)) {
        size_t n = std::strlen(pattern) + 1;
        std::memcpy(out, pattern, n);
        out += n;
    }
    *out = 0;
    lstrcpyn(entry->path, path, kPathSize);
    entry->patterns = patterns;
    entry->next = table.head;
    table.head = entry;
    return true;
}

// Reads one line of at most kMaxLine characters into line; the rest of a
// longer line is read and dropped. False at the end of the file.
bool read_line(HANDLE file, char* line) {
    if (!FILE_GETS(file, line, kMaxLine + 1)) return false;
    size_t length = std::strlen(line);
    if (length == static_cast<size_t>(kMaxLine) && line[length - 1] != '\n') {
        char rest[256];
        while (FILE_GETS(file, rest, sizeof rest)) {
            size_t n = std::strlen(rest);
            if (n && rest[n - 1] == '\n') break;
        }
    }
    return true;
}

}  // namespace

void load_viewers(LPCSTR dataDirectory) {
    if (table.loaded || !dataDirectory) return;
    table.loaded = true;
    char name[kPathSize];
    if (std::strlen(dataDirectory) + sizeof kDescriptionFile > sizeof name) return;
    wsprintf(name, "%s%s", dataDirectory, kDescriptionFile);
    if (!FILE_EXISTS(name) || !create_heap()) return;
    HANDLE file = FILE_OPEN(name, FILE_MODE_READ | FILE_MODE_TEXT);
    if (!file) return;
    char line[kMaxLine + 1];
    while (read_line(file, line))
        if (!add_line(line)) break;
    FILE_CLOSE(file);
}

void release_viewers() {
    if (table.segment) {
        GlobalUnlock(table.segment);
        GlobalUnlock(table.segment);
        GlobalFree(table.segment);
    }
    table = ViewerTable{};
}

ViewerKind find_viewer(LPCSTR name, LPSTR path, int size) {
    if (!name) return ViewerKind::None;
    for (ViewerEntry* e = table.head; e; e = e->next) {
        if (!FILE_MATCH(name, e->patterns)) continue;
        if (path && size > 0) lstrcpyn(path, e->path, size);
        return is_library(e->path) ? ViewerKind::Library : ViewerKind::Program;
    }
    return ViewerKind::None;
}

}  // namespace vtl::core

WORD WINAPI VTL_FINDVIEWER(LPCSTR name, LPSTR path, WORD size) {
    return static_cast<WORD>(vtl::core::find_viewer(name, path, size));
}
