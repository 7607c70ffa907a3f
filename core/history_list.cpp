// File-list objects: the record "DB.<name>" read and written through a
// settings object, and the entries added to them.
#include <cstring>

#include "core/globals.h"
#include "core/history.h"
#include "support/memory.h"
#include "support/strlist.h"

namespace vtl::core {

namespace {

constexpr PARAMKEY list_key(WORD id, WORD offset) {
    return {.id = id, .def = {.text = nullptr}, .minimum = 260, .maximum = 1024, .type = PARAM_STRLIST,
            .offset = offset, .size = 2};
}

}  // namespace

const PARAMKEY kFileListKeys[] = {
    list_key(kKeyListFiles, offsetof(FILELISTBLOCK, files)),
    list_key(kKeyListDirectories, offsetof(FILELISTBLOCK, directories)),
    {.type = PARAM_END},
};

LPFILELIST open_list(LPCSTR name, BOOL create) {
    bool named = name && *name;
    if (named && create && !register_list(0, name, FALSE)) return nullptr;
    auto* list = static_cast<LPFILELIST>(vtl::support::pool_alloc(sizeof(FILELIST)));
    if (!list) return nullptr;
    if (named) lstrcpyn(list->name, name, sizeof list->name);
    list->settings = PARAM_CREATE(g.database, kFileListKeys, &list->lists, named ? list->name : nullptr, kListPrefix);
    list->mostFiles = list->mostDirectories = kNoLimit;
    return list;
}

int read_list(LPFILELIST list) {
    if (!list || !list->name[0]) return 0;
    PARAM_SETSECTION(list->settings, list->name, kListPrefix);
    return PARAM_READ(list->settings);
}

int write_list(LPFILELIST list) {
    if (!list || !list->name[0]) return 0;
    PARAM_SETSECTION(list->settings, list->name, kListPrefix);
    int written = PARAM_WRITE(list->settings);
    EVENT_TRIGGER(VTL_EVENT_LISTCHANGED, 0);
    return written;
}

void close_list(LPFILELIST list) {
    if (!list) return;
    PARAM_DESTROY(list->settings);
    vtl::support::pool_free(list);
}

void directory_of(LPCSTR path, LPSTR out, int size) {
    out[0] = 0;
    LPCSTR slash = path ? std::strrchr(path, '\\') : nullptr;
    if (!slash) return;
    int length = static_cast<int>(slash - path);
    // "C:\FILE.TXT" lies in the root "C:\"; "\FILE.TXT" in "\".
    bool root = length == 0 || (length == 2 && path[1] == ':');
    if (root) ++length;
    lstrcpyn(out, path, length + 1 < size ? length + 1 : size);
}

bool add_directory(LPFILELIST list, LPCSTR directory, BOOL toTop) {
    return list && add_entry(list->lists.directories, directory, list->mostDirectories, toTop);
}

bool add_file(LPFILELIST list, LPCSTR path, BOOL toTop, BOOL withDirectory) {
    if (!list) return false;
    bool changed = add_entry(list->lists.files, path, list->mostFiles, toTop);
    if (withDirectory) {
        char directory[kPathSize];
        directory_of(path, directory, sizeof directory);
        AnsiUpper(directory);
        changed = add_directory(list, directory, toTop) || changed;
    }
    return changed;
}

bool add_files(LPFILELIST list, HANDLE files, BOOL withDirectory) {
    bool changed = false;
    for (LPSTR item = MSTR_FIRST(files); item; item = MSTR_NEXT(item))
        changed = add_file(list, item, FALSE, withDirectory) || changed;
    return changed;
}

BOOL set_request_list(HISTREQUEST* request, LPCSTR name) {
    if (!request) return FALSE;
    char* copy = name ? vtl::support::pool_strdup(name) : nullptr;
    if (name && !copy) return FALSE;
    vtl::support::pool_free(const_cast<LPSTR>(request->list));
    request->list = copy;
    return TRUE;
}

}  // namespace vtl::core
