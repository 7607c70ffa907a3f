// The Windows 95 long-name services (INT 21h 71xxh). They work on a
// machine configured as Windows 95; elsewhere every call answers as DOS
// does to a function it does not know, with AX = 7100h.
#include <sys/stat.h>

#include <cstring>
#include <map>

#include "dos/directory_search.h"
#include "dos/dos_time.h"
#include "dos/file_ops.h"
#include "dos/name_ops.h"
#include "dos/oem_text.h"
#include "dos/short_name.h"
#include "dos/wildcard.h"
#include "kernel/component.h"
#include "kernel/machine.h"
#include "platform/dos.h"

using namespace vtl::platform;
using namespace vtl::platform::dos;

namespace {

// One long-name search, found again by its handle in g_searches. It owns the directory's listing,
// and next is the index in it of the first entry not yet looked at.
struct LongSearch {
    DirectorySearch dir;
    std::string pattern;
    unsigned allowed = 0;
    unsigned required = 0;
    size_t next = 0;
    Task* owner = nullptr;
};

std::map<WORD, LongSearch> g_searches;
WORD g_next_handle = 1;

// Drops the searches of a task that ended without closing them. The loop goes on from the iterator
// that erase returns, because the erased one is no longer valid.
void end_task_searches(Task* t) {
    for (auto it = g_searches.begin(); it != g_searches.end();)
        it = it->second.owner == t ? g_searches.erase(it) : std::next(it);
}

const ComponentRegistration g_registration(
    kOrderDos, "dos long names",
    [] {
        g_searches.clear();
        g_next_handle = 1;
        on_task_end(end_task_searches);
    },
    [] { g_searches.clear(); });

// Ends a call: AX goes to the last error, the error also to errno.
unsigned answer(unsigned err, WORD ax_on_success = 0) {
    task_dos().lfn_last_error = static_cast<WORD>(err ? err : ax_on_success);
    return err ? fail(err) : 0;
}

// Sets the last error itself instead of going through answer(), so fail() is not called for an
// unsupported service.
bool supported() {
    if (is_windows95()) return true;
    task_dos().lfn_last_error = ERROR_LFN_NOT_SUPPORTED;
    return false;
}

// A macro, because it has to return from the service that uses it. Support is tested before the
// arguments, so on other machines even a null pointer is answered with 7100h. The variable
// argument list lets a condition contain commas.
#define LFN_GATE(...)                                              \
    do {                                                           \
        if (!supported()) return ERROR_LFN_NOT_SUPPORTED;          \
        if (!(__VA_ARGS__)) return answer(ERROR_INVALID_PARAMETER); \
    } while (0)

void fill(LFN_FIND_DATA& d, const SearchEntry& e, BYTE attrib, const struct stat& st) {
    std::memset(&d, 0, sizeof d);
    d.attributes = attrib;
    d.creation_time = to_file_time(st.st_mtim);
    d.access_time = to_file_time(st.st_atim);
    d.write_time = to_file_time(st.st_mtim);
    // Directories report size 0. A file of 5 GB (140000000h bytes) gives size_high 1 and size_low
    // 40000000h.
    std::uint64_t size = (attrib & _A_SUBDIR) ? 0 : static_cast<std::uint64_t>(st.st_size);
    d.size_high = static_cast<DWORD>(size >> 32);
    d.size_low = static_cast<DWORD>(size & 0xFFFFFFFF);
    std::strncpy(d.long_name, e.long_name->c_str(), sizeof d.long_name - 1);
    // The short name stays empty when it is only the long name in upper case: Readme.txt with
    // README.TXT gives none, while a name with an alias such as LONGNA~1.TXT gives the alias.
    if (oem_upper(*e.long_name) != *e.short_name && *e.short_name != "." && *e.short_name != "..")
        std::strncpy(d.short_name, e.short_name->c_str(), sizeof d.short_name - 1);
}

unsigned advance(LongSearch& s, LFN_FIND_DATA& d) {
    constexpr unsigned kSelectable = _A_HIDDEN | _A_SYSTEM | _A_SUBDIR;
    while (s.next < s.dir.size()) {
        // next moves on before the tests, so that neither a skipped entry nor the one returned is
        // looked at again by the following call.
        SearchEntry e = s.dir.entry(s.next++);
        // The pattern may fit either name, so an entry is also found by its short alias.
        if (!long_wildcard_matches(s.pattern, *e.long_name) && !long_wildcard_matches(s.pattern, *e.short_name))
            continue;
        struct stat st;
        BYTE attrib = 0;
        if (!s.dir.facts(e, st, attrib)) continue;
        // Hidden, system and directory entries need their bit in allowed: attributes 12h with
        // allowed 10h leave 02h, and the entry is skipped. Other bits, such as read-only, do not
        // exclude an entry here. Every bit of required must be set.
        if ((attrib & kSelectable & ~s.allowed) || (attrib & s.required) != s.required) continue;
        fill(d, e, attrib, st);
        return 0;
    }
    return ERROR_NO_MORE_FILES;
}

unsigned copy_out(const std::string& text, char* buffer, unsigned size) {
    // The size includes the terminating zero, so a text of 3 characters needs a buffer of 4. When
    // it does not fit, the buffer is left untouched.
    if (size <= text.size()) return ERROR_BUFFER_OVERFLOW;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return 0;
}

}  // namespace

WORD dos_lfn_last_error() { return task_dos().lfn_last_error; }

unsigned dos_lfn_mkdir(const char* path) {
    LFN_GATE(path);
    return answer(make_directory(path, Names::Long));
}

unsigned dos_lfn_rmdir(const char* path) {
    LFN_GATE(path);
    return answer(remove_directory(path, Names::Long));
}

unsigned dos_lfn_chdir(const char* path) {
    LFN_GATE(path);
    return answer(change_directory(path, Names::Long));
}

unsigned dos_lfn_delete(const char* path, unsigned search_attrib, unsigned must_attrib) {
    LFN_GATE(path);
    // A pattern is answered like a missing file, so one call never deletes more than one file.
    if (has_wildcards(path)) return answer(ERROR_FILE_NOT_FOUND);
    return answer(delete_file(path, Names::Long, search_attrib, must_attrib));
}

unsigned dos_lfn_getfileattr(const char* path, unsigned* attrib) {
    LFN_GATE(path && attrib);
    return answer(get_attributes(path, Names::Long, *attrib));
}

unsigned dos_lfn_setfileattr(const char* path, unsigned attrib) {
    LFN_GATE(path);
    return answer(set_attributes(path, Names::Long, attrib));
}

unsigned dos_lfn_getcwd(unsigned drive, char* buffer, unsigned size) {
    LFN_GATE(buffer);
    std::string cwd;
    unsigned err = current_directory(drive, Names::Long, cwd);
    return answer(err ? err : copy_out(cwd, buffer, size));
}

unsigned dos_lfn_findfirst(const char* pattern, unsigned allowed_attrib, unsigned required_attrib,
                           LFN_FIND_DATA* data, WORD* handle) {
    LFN_GATE(pattern && data && handle);
    std::string dir, name;
    split_pattern(pattern, dir, name);
    LongSearch s;
    if (unsigned err = start_search(dir, Names::Long, s.dir)) return answer(err);
    s.pattern = name;
    s.allowed = allowed_attrib & 0xFF;
    s.required = required_attrib & 0xFF;
    s.owner = current_task();
    // The search is stored only once a first entry is found, so a failed call leaves no handle to
    // close.
    if (unsigned err = advance(s, *data)) return answer(err);
    while (g_searches.count(g_next_handle) || g_next_handle == 0) ++g_next_handle;
    WORD h = g_next_handle++;
    g_searches[h] = std::move(s);
    *handle = h;
    // The handle is also the AX value of a successful call, and so goes to the last error.
    return answer(0, h);
}

unsigned dos_lfn_findnext(WORD handle, LFN_FIND_DATA* data) {
    LFN_GATE(data);
    auto it = g_searches.find(handle);
    if (it == g_searches.end()) return answer(ERROR_INVALID_HANDLE);
    // A search that has run out stays in the map and gives the same error again, until it is
    // closed or its task ends.
    return answer(advance(it->second, *data));
}

unsigned dos_lfn_findclose(WORD handle) {
    LFN_GATE(true);
    return answer(g_searches.erase(handle) ? 0 : ERROR_INVALID_HANDLE);
}

unsigned dos_lfn_rename(const char* from, const char* to) {
    LFN_GATE(from && to);
    return answer(rename_entry(from, to, Names::Long));
}

unsigned dos_lfn_getpathname(const char* path, unsigned form, unsigned subst_flags, char* buffer, unsigned size) {
    (void)subst_flags;  // no drive is a SUBST drive here
    LFN_GATE(path && buffer);
    DosPath parsed;
    if (unsigned err = parse_path(path, parsed)) return answer(err);
    // The full form is made from the parsed path alone, so the file need not exist; the short and
    // long forms need locate to find it.
    if (form == LFN_PATH_FULL) return answer(copy_out(dos_path_string(parsed.drive, parsed.parts), buffer, size));
    if (form != LFN_PATH_SHORT && form != LFN_PATH_LONG) return answer(ERROR_INVALID_FUNCTION);
    Located at;
    if (unsigned err = locate(parsed, Names::Long, at)) return answer(err);
    if (!at.exists) return answer(ERROR_FILE_NOT_FOUND);
    const auto& parts = form == LFN_PATH_SHORT ? at.short_parts : at.long_parts;
    return answer(copy_out(dos_path_string(parsed.drive, parts), buffer, size));
}

unsigned dos_lfn_open(const char* path, unsigned mode, unsigned attrib, unsigned action, int* handle,
                      unsigned* action_taken) {
    LFN_GATE(path && handle);
    // The low four bits of action are for a file that exists, the next four for one that is
    // missing: 12h splits into 2 and 10h and is accepted, 03h is refused.
    unsigned exists_part = action & 0x0F, missing_part = action & 0xF0;
    if (exists_part > 2 || missing_part > 0x10 || action == 0) return answer(ERROR_INVALID_FUNCTION);
    OpenRequest rq{mode & 0x7F, attrib, action};
    unsigned taken = 0;
    int h = -1;
    unsigned err = open_path(path, Names::Long, rq, h, &taken);
    // The caller's variables are written only on success.
    if (!err) {
        *handle = h;
        if (action_taken) *action_taken = taken;
    }
    return answer(err, static_cast<WORD>(err ? 0 : h));
}

unsigned dos_lfn_volume_info(const char* root, char* fs_name, unsigned fs_name_size, WORD* flags, WORD* max_name,
                             WORD* max_path) {
    LFN_GATE(root);
    DosPath parsed;
    if (unsigned err = parse_path(root, parsed)) return answer(err);
    // The drive is used without a null test, because parse_path has already refused drives that
    // are not mapped.
    const Drive* drive = find_drive(parsed.drive);
    std::string name = drive->type == vtl::host::DriveType::CdRom ? "CDFS" : "FAT";
    // Each output is optional. The name is copied first, so that a buffer too small for it fails
    // the call before anything is written.
    if (fs_name && fs_name_size) {
        if (unsigned err = copy_out(name, fs_name, fs_name_size)) return answer(err);
    }
    if (flags) *flags = LFN_FS_CASE_PRESERVED | LFN_FS_UNICODE | LFN_FS_LFN_APIS;
    if (max_name) *max_name = 255;
    if (max_path) *max_path = MAX_PATH;
    return answer(0);
}

unsigned dos_lfn_generate_short_name(const char* long_name, char* short_name, unsigned format, unsigned charsets) {
    LFN_GATE(long_name && short_name);
    // The low four bits tell the character set of the input, the next four that of the output; 0
    // is ANSI and 1 is OEM. With 10h, ANSI text comes in and OEM text goes out.
    unsigned from = charsets & 0x0F, to = (charsets >> 4) & 0x0F;
    if (from > 1 || to > 1 || format > 1) return answer(ERROR_INVALID_FUNCTION);
    std::string oem = from == 0 ? ansi_to_oem_text(long_name) : std::string(long_name);
    AliasBasis b = alias_basis(oem);
    std::string out;
    if (format == 1) {
        out = b.base + (b.ext.empty() ? "" : "." + b.ext);
    } else {
        // The padded form has no dot: base READ and extension TX give "READ", four spaces, "TX"
        // and one space. The base must be at most 8 characters and the extension at most 3, or the
        // unsigned subtractions would wrap.
        out = b.base + std::string(8 - b.base.size(), ' ') + b.ext + std::string(3 - b.ext.size(), ' ');
    }
    if (to == 0) out = oem_to_ansi_text(out);
    // No size is passed in: the dotted form can take 8 + 1 + 3 characters and the zero, so the
    // caller's buffer needs 13 bytes.
    std::memcpy(short_name, out.c_str(), out.size() + 1);
    return answer(0);
}
