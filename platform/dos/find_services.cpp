// Find first and find next (INT 21h 4Eh, 4Fh) over the DOS find area.
//
// The find area's reserved bytes hold, as DOS keeps them there: the
// drive, the 11-character pattern, the search attributes and the index of
// the next entry, and a number naming the search. An unfinished search
// keeps the listing it started with, so that deleting the files found
// does not move the ones still to come; the searches used least lately
// let go of their listings (and take the directory's listing again if
// they go on), and the oldest of very many are forgotten, since DOS
// programs never say when they stop searching.
#include <cstdint>
#include <cstring>
#include <map>

#include "dos/directory_search.h"
#include "dos/drive_opener.h"
#include "dos/dos_time.h"
#include "dos/wildcard.h"
#include "kernel/component.h"
#include "platform/dos.h"

using namespace vtl::platform;
using namespace vtl::platform::dos;

namespace {

constexpr size_t kLoadedSearches = 128;  // each holds a listing and a host descriptor
constexpr size_t kKeptSearches = 65536;
constexpr BYTE kSelectable = _A_HIDDEN | _A_SYSTEM | _A_SUBDIR;

struct KeptSearch {
    DirectorySearch search;
    std::uint64_t used = 0;
};

std::map<DWORD, KeptSearch> g_searches;  // by number, oldest first
size_t g_loaded = 0;
std::uint64_t g_clock = 0;
DWORD g_next_id = 1;

void reset() {
    g_searches.clear();
    g_loaded = 0;
    g_next_id = 1;
}

const ComponentRegistration g_registration(kOrderDos, "dos find", reset, reset);

struct SearchState {
    BYTE drive;
    FcbName pattern;
    BYTE attrib;
    DWORD next;
    DWORD id;
};

void put32(char* p, DWORD v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
DWORD get32(const char* p) {
    DWORD v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<DWORD>(static_cast<BYTE>(p[i])) << (8 * i);
    return v;
}

void save(find_t& f, const SearchState& s) {
    f.reserved[0] = static_cast<char>(s.drive);
    std::memcpy(f.reserved + 1, s.pattern.data(), 11);
    f.reserved[12] = static_cast<char>(s.attrib);
    put32(f.reserved + 13, s.next);
    put32(f.reserved + 17, s.id);
}

SearchState load(const find_t& f) {
    SearchState s{};
    s.drive = static_cast<BYTE>(f.reserved[0]);
    std::memcpy(s.pattern.data(), f.reserved + 1, 11);
    s.attrib = static_cast<BYTE>(f.reserved[12]);
    s.next = get32(f.reserved + 13);
    s.id = get32(f.reserved + 17);
    return s;
}

void forget(std::map<DWORD, KeptSearch>::iterator it) {
    if (it->second.search.loaded()) --g_loaded;
    g_searches.erase(it);
}

void park_least_used() {
    auto least = g_searches.end();
    for (auto it = g_searches.begin(); it != g_searches.end(); ++it)
        if (it->second.search.loaded() && (least == g_searches.end() || it->second.used < least->second.used))
            least = it;
    if (least == g_searches.end()) return;
    least->second.search.park();
    --g_loaded;
}

void keep(DWORD id, DirectorySearch search) {
    g_searches[id] = KeptSearch{std::move(search), ++g_clock};
    if (++g_loaded > kLoadedSearches) park_least_used();
    if (g_searches.size() > kKeptSearches) forget(g_searches.begin());
}

// The search a find area goes on with, its listing at hand; null when it
// is over or forgotten.
DirectorySearch* resume(DWORD id) {
    auto it = id ? g_searches.find(id) : g_searches.end();
    if (it == g_searches.end()) return nullptr;
    KeptSearch& k = it->second;
    k.used = ++g_clock;
    if (!k.search.loaded()) {
        if (!k.search.reload()) {
            g_searches.erase(it);
            return nullptr;
        }
        if (++g_loaded > kLoadedSearches) park_least_used();
    }
    return &k.search;
}

void fill(find_t& f, const std::string& name, BYTE attrib, const struct stat& st) {
    DosDateTime dt = to_dos_datetime(st.st_mtim.tv_sec);
    f.attrib = static_cast<char>(attrib);
    f.wr_time = dt.time;
    f.wr_date = dt.date;
    f.size = (attrib & (_A_SUBDIR | _A_VOLID)) ? 0 : st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<DWORD>(st.st_size);
    std::memset(f.name, 0, sizeof f.name);
    std::memcpy(f.name, name.data(), std::min(name.size(), sizeof f.name - 1));
}

// Goes on from s.next to the next entry that fits; 0 and the area filled,
// or ERROR_NO_MORE_FILES.
unsigned advance(const DirectorySearch& search, SearchState& s, find_t& f) {
    while (s.next < search.size()) {
        SearchEntry e = search.entry(s.next++);
        if (!fcb_matches(s.pattern, fcb_name(*e.short_name))) continue;
        if (e.is_dir && !(s.attrib & _A_SUBDIR)) continue;
        struct stat st;
        BYTE attrib = 0;
        if (!search.facts(e, st, attrib)) continue;
        if (attrib & kSelectable & ~s.attrib) continue;
        fill(f, *e.short_name, attrib, st);
        save(f, s);
        return 0;
    }
    return ERROR_NO_MORE_FILES;
}

// The label of the drive, when the pattern asks for it in a root.
unsigned find_volume_label(const DirectorySearch& search, const FcbName& pattern, find_t& f) {
    std::string label = volume_label(*search.drive);
    if (!search.is_root || label.empty()) return ERROR_NO_MORE_FILES;
    FcbName as_entry;
    as_entry.fill(' ');
    std::memcpy(as_entry.data(), label.data(), std::min<size_t>(label.size(), 11));
    if (!fcb_matches(pattern, as_entry)) return ERROR_NO_MORE_FILES;
    std::string shown = label.size() > 8 ? label.substr(0, 8) + "." + label.substr(8) : label;
    struct stat st;
    if (drive_opener(*search.drive).stat(search.host_dir(), st) != 0) return ERROR_NO_MORE_FILES;
    fill(f, shown, _A_VOLID, st);
    SearchState done{static_cast<BYTE>(search.drive->letter - 'A' + 1), pattern, _A_VOLID,
                     static_cast<DWORD>(search.size()), 0};
    save(f, done);
    return 0;
}

}  // namespace

unsigned _dos_findfirst(const char* pattern, unsigned attrib, find_t* info) {
    if (!pattern || !info) return fail(ERROR_INVALID_PARAMETER);
    std::string dir, name;
    split_pattern(pattern, dir, name);
    DirectorySearch search;
    if (unsigned err = start_search(dir, Names::Short, search)) return fail(err);
    std::memset(info, 0, sizeof *info);
    FcbName fcb = name == "." || name == ".." ? fcb_name(name) : fcb_pattern(name);
    if (attrib & _A_VOLID) {
        unsigned err = find_volume_label(search, fcb, *info);
        return err ? fail(err) : 0;
    }
    SearchState s{static_cast<BYTE>(search.drive->letter - 'A' + 1), fcb, static_cast<BYTE>(attrib), 0, 0};
    if (unsigned err = advance(search, s, *info)) return fail(err);
    if (s.next < search.size()) {
        s.id = g_next_id++;
        if (g_next_id == 0) g_next_id = 1;
        save(*info, s);
        keep(s.id, std::move(search));
    }
    return 0;
}

unsigned _dos_findnext(find_t* info) {
    if (!info) return fail(ERROR_INVALID_PARAMETER);
    SearchState s = load(*info);
    DirectorySearch* search = resume(s.id);
    if (!search) return fail(ERROR_NO_MORE_FILES);
    if (unsigned err = advance(*search, s, *info)) {
        forget(g_searches.find(s.id));
        return fail(err);
    }
    return 0;
}
