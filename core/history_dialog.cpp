// A dialog's history: its own list and its permanent lists, opened with
// its configuration and read again when a list changed elsewhere, and the
// recording of the chosen files when the user presses OK.
#include <cstring>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/globals.h"
#include "core/history.h"
#include "core/typed_names.h"
#include "support/fileio.h"
#include "support/memory.h"
#include "support/strlist.h"

namespace vtl::core {

namespace {

LPFILELIST own_list(LPDLGCONTEXT c) { return static_cast<LPFILELIST>(c->fileList); }
PERMANENTLISTS* permanents(LPDLGCONTEXT c) { return static_cast<PERMANENTLISTS*>(c->permanents); }

void close_permanents(LPDLGCONTEXT c) {
    PERMANENTLISTS* p = permanents(c);
    if (!p) return;
    for (WORD i = 0; i < p->count; ++i) {
        close_list(p->entries[i].list);
        vtl::support::pool_free(p->entries[i].name);
    }
    vtl::support::pool_free(p);
    c->permanents = nullptr;
}

// The lists of key 123 that are still registered, opened and read; the
// names that left the registry are dropped from the key.
void open_permanents(LPDLGCONTEXT c) {
    HANDLE names = c->profile.permanents;
    if (!MSTR_GETCOUNT(names)) return;
    auto* p = static_cast<PERMANENTLISTS*>(vtl::support::pool_alloc(sizeof(PERMANENTLISTS)));
    if (!p) return;
    c->permanents = p;
    for (LPSTR name = MSTR_FIRST(names); name && p->count < kMaxPermanents;) {
        LPSTR next = MSTR_NEXT(name);
        // Without the global settings nothing is known to have left.
        if (g.systemSettings && !is_registered_in(g.config.listNames, name)) {
            MSTR_DELETETHIS(names, name);
        } else if (LPFILELIST list = open_list(name, FALSE)) {
            read_list(list);
            p->entries[p->count].name = vtl::support::pool_strdup(name);
            p->entries[p->count].list = list;
            ++p->count;
        }
        name = next;
    }
}

// Whether a permanent list holds the entry among its files or directories.
bool held_by_permanent(LPDLGCONTEXT c, LPCSTR entry, bool directory) {
    PERMANENTLISTS* p = permanents(c);
    for (WORD i = 0; p && i < p->count; ++i) {
        const FILELISTBLOCK& lists = p->entries[i].list->lists;
        if (MSTR_FIND(directory ? lists.directories : lists.files, entry, FALSE)) return true;
    }
    return false;
}

bool has_wildcard(LPCSTR text) { return std::strpbrk(text, "*?") != nullptr; }

// The parts of a result to record: a single-selection dialog returns one
// name, blanks and all; a multi-selection dialog a directory and the file
// names in it (or one full name when one file was chosen).
std::vector<std::string> result_names(LPDLGCONTEXT c, LPCSTR result) {
    std::vector<std::string> names;
    if (!c->profile.multiSelect) {
        names.emplace_back(result);
        return names;
    }
    std::vector<std::string> parts = split_typed_names(result, true);
    if (parts.size() > 1 && FILE_ISDIR(parts[0].c_str())) {
        std::string directory = parts[0];
        if (directory.back() != '\\') directory += '\\';
        for (size_t i = 1; i < parts.size(); ++i)
            names.push_back(keeps_only_file_part(parts[i].c_str()) ? directory + parts[i] : parts[i]);
        return names;
    }
    return parts;
}

}  // namespace

void open_file_lists(LPDLGCONTEXT c) {
    c->fileList = open_list(c->profile.listName, TRUE);
    read_list(own_list(c));
    open_permanents(c);
}

void close_file_lists(LPDLGCONTEXT c) {
    close_list(own_list(c));
    c->fileList = nullptr;
    close_permanents(c);
}

void reread_file_lists(LPDLGCONTEXT c) {
    read_list(own_list(c));
    close_permanents(c);
    open_permanents(c);
}

void record_in_history(LPDLGCONTEXT c, LPCSTR result) {
    LPFILELIST list = own_list(c);
    if (!list || c->serviceDialog || !result || !*result || GetKeyState(VK_SHIFT) < 0) return;
    list->mostFiles = c->profile.mostFiles;
    list->mostDirectories = c->profile.mostDirectories;
    BOOL toTop = c->profile.lastFileToTop;
    bool changed = false;
    for (const std::string& name : result_names(c, result)) {
        char path[kPathSize];
        if (has_wildcard(name.c_str()) || !FILE_FULLPATHDOS(path, name.c_str(), sizeof path) || FILE_ISDIR(path))
            break;
        char directory[kPathSize];
        directory_of(path, directory, sizeof directory);
        if (directory[0] && !held_by_permanent(c, directory, true))
            changed = add_directory(list, directory, toTop) || changed;
        if (!held_by_permanent(c, path, false)) changed = add_file(list, path, toTop, FALSE) || changed;
    }
    // The list may have been deleted while the dialog was open; its
    // profile still names it, so it is registered again before it is
    // written (a list written unregistered is an orphan the next start
    // deletes). When the registry is full nothing is written.
    if (changed && register_list(0, list->name, FALSE)) write_list(list);
}

}  // namespace vtl::core
