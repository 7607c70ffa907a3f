// File-list objects: the record "DB.<name>" read and written through a
// settings object, and the request's own list name.
#include <cstring>

#include "core/globals.h"
#include "core/history.h"
#include "support/memory.h"
#include "support/strlist.h"

namespace vtl::core {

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

BOOL set_request_list(HISTREQUEST* request, LPCSTR name) {
    if (!request) return FALSE;
    char* copy = name ? vtl::support::pool_strdup(name) : nullptr;
    if (name && !copy) return FALSE;
    vtl::support::pool_free(const_cast<LPSTR>(request->list));
    request->list = copy;
    return TRUE;
}

}  // namespace vtl::core
