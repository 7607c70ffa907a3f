// The name, directory and drive services of INT 21h.
#include <cstring>

#include "dos/disk_space.h"
#include "dos/name_ops.h"
#include "platform/dos.h"

using namespace vtl::platform::dos;

namespace {

// Offers the short-name path operations and the drive queries as C calls. Calls that take a path
// run through with_path, which refuses null and passes the operation's error to result, where fail
// records it; success returns 0. The current drive and directories live in the record that
// task_dos returns, so they belong to the calling task.
unsigned result(unsigned err) { return err ? fail(err) : 0; }

template <class Op>
unsigned with_path(const char* path, Op op) {
    // Needed before the string_view is built, which must not be given a null pointer.
    if (!path) return fail(ERROR_INVALID_PARAMETER);
    return result(op(std::string_view(path)));
}

}  // namespace

unsigned _dos_delete(const char* path) {
    return with_path(path, [](std::string_view p) { return delete_file(p, Names::Short, _A_HIDDEN | _A_SYSTEM, 0); });
}

unsigned _dos_rename(const char* from, const char* to) {
    // with_path checks only the path it is handed, so the second name is checked here.
    if (!to) return fail(ERROR_INVALID_PARAMETER);
    return with_path(from, [to](std::string_view p) { return rename_entry(p, to, Names::Short); });
}

unsigned _dos_getfileattr(const char* path, unsigned* attrib) {
    return with_path(path, [attrib](std::string_view p) {
        unsigned a = 0;
        unsigned err = get_attributes(p, Names::Short, a);
        // The caller's variable is written only on success, and may be null.
        if (!err && attrib) *attrib = a;
        return err;
    });
}

unsigned _dos_setfileattr(const char* path, unsigned attrib) {
    return with_path(path, [attrib](std::string_view p) { return set_attributes(p, Names::Short, attrib); });
}

unsigned _dos_mkdir(const char* path) {
    return with_path(path, [](std::string_view p) { return make_directory(p, Names::Short); });
}

unsigned _dos_rmdir(const char* path) {
    return with_path(path, [](std::string_view p) { return remove_directory(p, Names::Short); });
}

unsigned _dos_chdir(const char* path) {
    return with_path(path, [](std::string_view p) { return change_directory(p, Names::Short); });
}

unsigned _dos_getcwd(unsigned drive, char* buffer, unsigned size) {
    std::string cwd;
    if (unsigned err = current_directory(drive, Names::Short, cwd)) return fail(err);
    // Needs room for the terminator: a directory of 7 characters takes a size of 8.
    if (!buffer || size <= cwd.size()) return fail(ERROR_BUFFER_OVERFLOW);
    std::memcpy(buffer, cwd.c_str(), cwd.size() + 1);
    return 0;
}

void _dos_getdrive(unsigned* drive) {
    if (drive) *drive = static_cast<unsigned>(task_dos().drive - 'A' + 1);
}

void _dos_setdrive(unsigned drive, unsigned* numdrives) {
    // An unmapped drive is ignored without an error; a caller finds out by asking _dos_getdrive
    // afterwards.
    if (drive >= 1 && drive <= 26 && find_drive(static_cast<char>('A' + drive - 1)))
        task_dos().drive = static_cast<char>('A' + drive - 1);
    if (numdrives) *numdrives = 26;
}

unsigned _dos_getdiskfree(unsigned drive, diskfree_t* info) {
    char letter = drive == 0 ? task_dos().drive : static_cast<char>('A' + drive - 1);
    // Drive 0 is the current one, 1 is A. Numbers above 26 are never looked up, as they give no
    // letter.
    const Drive* d = drive <= 26 ? find_drive(letter) : nullptr;
    if (!d) return fail(ERROR_INVALID_DRIVE);
    diskfree_t df{};
    if (unsigned err = disk_free_space(*d, df)) return fail(err);
    if (info) *info = df;
    return 0;
}

unsigned dos_doserrno() { return task_dos().last_error; }
