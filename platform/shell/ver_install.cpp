// VerInstallFile: a plain copy through a temporary file in the destination
// directory, then a rename into place.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <set>

#include "dos/hostpath.h"
#include "dos/open_file.h"
#include "kernel/component.h"
#include "kernel/module.h"
#include "platform/dos.h"
#include "platform/ver.h"
#include "shell/dos_names.h"
#include "shell/search_path.h"
#include "shell/version_info.h"

namespace vtl::platform::shell {
namespace {

// Temporary files this machine made and left for a second call to install.
std::set<std::string> g_temp_files;

// The set holds upper-case full DOS paths, the form install() looks them up in.
ComponentRegistration g_registration(kOrderShell, "VerInstallFile", [] { g_temp_files.clear(); },
                                     [] { g_temp_files.clear(); });

using dos::DriveOpener;
using dos::HostFd;

// Every host file here is reached through the opener of its drive.
DriveOpener opener_of(const std::string& host) {
    DriveOpener opener("");
    dos::host_opener(host, opener);
    return opener;
}

// Copies src to a new file dst (which must not exist), keeping the source's
// modification time. Returns 0 or the VIF_ bits of the failure.
DWORD copy_host_file(const std::string& src, const std::string& dst) {
    HostFd in;
    struct stat st {};
    if (opener_of(src).open(src, O_RDONLY, in, &st) != 0 || !S_ISREG(st.st_mode)) return VIF_CANNOTREADSRC;
    HostFd out;
    // Because an existing file is refused, the unlink at the end can only remove a file that this
    // call created.
    if (unsigned err = opener_of(dst).create(dst, O_WRONLY, 0666, DriveOpener::Existing::Refuse, out))
        return VIF_CANNOTCREATE | (err == ERROR_ACCESS_DENIED ? VIF_ACCESSVIOLATION : 0);
    char buf[65536];
    DWORD failure = 0;
    for (;;) {
        ssize_t n = ::read(in.get(), buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            failure = VIF_CANNOTREADSRC;
            break;
        }
        if (n == 0) break;
        // A write may take fewer bytes than asked. If 65536 were read and the first write takes
        // 40000, the next one starts at buf + 40000 with 25536 left.
        for (ssize_t done = 0; done < n && !failure;) {
            ssize_t w = ::write(out.get(), buf + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) failure = errno == ENOSPC || errno == EDQUOT ? VIF_OUTOFSPACE : VIF_CANNOTCREATE;
            else done += w;
        }
        if (failure) break;
    }
    if (!failure) {
        // The times are set after the last write, since a later write would change the
        // modification time again.
        struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out.get(), times);
    }
    if (failure) opener_of(dst).unlink(dst);
    return failure;
}

// Read-only as DOS reports it (the host's write permission, or a CD-ROM).
bool read_only(const std::string& dos_path) {
    // When the attributes can't be read, the file counts as writable.
    unsigned attrib = 0;
    return _dos_getfileattr(dos_path.c_str(), &attrib) == 0 && (attrib & _A_RDONLY);
}

bool readable(const std::string& host) {
    HostFd fd;
    return opener_of(host).open(host, O_RDONLY, fd) == 0;
}

// A running program or a loaded library holds its file, and so does a task
// that has the file open.
bool in_use(const std::string& dos_path, const std::string& host) {
    // The name is tried first, then device and inode, which also match when the file was opened
    // under another path.
    if (find_module_by_name(dos_path)) return true;
    struct stat st {};
    return opener_of(host).stat(host, st) == 0 &&
           (dos::open_anywhere(st.st_dev, st.st_ino) || dos::module_in_use(st.st_dev, st.st_ino));
}

// The counter lives on between calls, so names aren't reused at once: VER0001.TMP comes first, and
// VERFFFF.TMP is followed by VER0000.TMP. The loop tries each of the 65536 names once; an empty
// result makes install() fail with VIF_CANNOTCREATE.
std::string new_temp_name(const std::string& dest_dir) {
    static unsigned counter = 0;
    for (int tries = 0; tries < 0x10000; ++tries) {
        char name[16];
        std::snprintf(name, sizeof name, "VER%04X.TMP", ++counter & 0xFFFF);
        if (!dos_file_exists(join_path(dest_dir, name))) return name;
    }
    return "";
}

// The reasons the new file should not replace the old one.
DWORD version_mismatch(const std::string& new_dos, const std::string& old_dos) {
    auto new_res = file_version_resource(new_dos), old_res = file_version_resource(old_dos);
    auto a = new_res ? version_facts(*new_res) : std::nullopt;
    auto b = old_res ? version_facts(*old_res) : std::nullopt;
    // Without version facts on both sides there is nothing to compare, and the old file may be
    // replaced.
    if (!a || !b) return 0;
    DWORD r = 0;
    // Joins the two halves so that the high one decides first: 3.10 (0x0003000A) is newer than 3.9
    // (0x00030009), whatever the low halves hold. Equal versions aren't a mismatch.
    auto version = [](const VS_FIXEDFILEINFO& f) { return (std::uint64_t(f.dwFileVersionMS) << 32) | f.dwFileVersionLS; };
    if (version(a->fixed) < version(b->fixed)) r |= VIF_SRCOLD;
    if (a->has_translation && b->has_translation) {
        if (a->language != b->language) r |= VIF_DIFFLANG;
        if (a->code_page != b->code_page) r |= VIF_DIFFCODEPG;
    }
    if (a->fixed.dwFileType != b->fixed.dwFileType || a->fixed.dwFileOS != b->fixed.dwFileOS) r |= VIF_DIFFTYPE;
    return r ? r | VIF_MISMATCH : 0;
}

struct Request {
    UINT flags;
    std::string src;       // full DOS paths
    std::string dest;
    std::string dest_dir;
    std::string cur;       // the copy in another current directory, or empty
    LPSTR tmp_buffer;
    UINT* tmp_length;
};

// Hands the name of the kept temporary file to the caller, who can pass it as the source of a
// second call. The length includes the ending zero, so VER0001.TMP needs 12. If the buffer is
// missing or too small, only the needed length is stored.
DWORD report_temp(const Request& q, const std::string& temp_name, DWORD result) {
    // A null tmp_length counts as size 0, which is less than any needed length, so the code after
    // the test can write through the pointer.
    UINT size = q.tmp_length ? *q.tmp_length : 0;
    UINT needed = static_cast<UINT>(temp_name.size() + 1);
    if (!q.tmp_buffer || size < needed) {
        if (q.tmp_length) *q.tmp_length = needed;
        return result | VIF_TEMPFILE | VIF_BUFFTOOSMALL;
    }
    lstrcpyn(q.tmp_buffer, temp_name.c_str(), static_cast<int>(size));
    *q.tmp_length = needed;
    return result | VIF_TEMPFILE;
}

// Copies to the temporary file first, then checks the old file, deletes it and renames. A refusal
// drops the temporary file, while a version mismatch or a failed rename keeps it and reports its
// name.
DWORD install(const Request& q) {
    std::string src_host, dest_dir_host;
    if (!dos::host_path_existing(q.src, src_host) || !readable(src_host)) return VIF_CANNOTREADSRC;
    if (!dos::host_path_existing(q.dest_dir, dest_dir_host)) return VIF_CANNOTCREATE;

    // A temporary file left by an earlier call is installed as it is.
    bool reuse = g_temp_files.count(upper(q.src)) && equal_ignoring_case(directory_of(q.src), q.dest_dir);
    // On reuse the temporary file is the source itself, so nothing is copied and drop_temp deletes
    // that source.
    std::string temp_name = reuse ? file_name_of(q.src) : new_temp_name(q.dest_dir);
    std::string temp = join_path(q.dest_dir, temp_name), temp_host;
    if (temp_name.empty() || !dos::host_path_for_create(temp, temp_host)) return VIF_CANNOTCREATE;
    if (!reuse) {
        if (DWORD failure = copy_host_file(src_host, temp_host)) return failure;
        // Registered only once the copy is complete, so a partial file can't be taken for reuse.
        g_temp_files.insert(upper(temp));
    }
    auto drop_temp = [&] {
        opener_of(temp_host).unlink(temp_host);
        g_temp_files.erase(upper(temp));
    };

    std::string dest_host;
    bool dest_exists = dos::host_path_existing(q.dest, dest_host);
    std::string cur_host;
    bool cur_exists = !q.cur.empty() && dos::host_path_existing(q.cur, cur_host);
    // A copy in the current directory takes precedence over the destination file in the version
    // check.
    const std::string& old = cur_exists ? q.cur : q.dest;
    const std::string& old_host = cur_exists ? cur_host : dest_host;
    // VIFF_FORCEINSTALL skips the readability and version checks, but not the write protection and
    // in-use checks below.
    if ((cur_exists || dest_exists) && !(q.flags & VIFF_FORCEINSTALL)) {
        if (!readable(old_host)) {
            drop_temp();
            return VIF_CANNOTREADDST;
        }
        if (DWORD mismatch = version_mismatch(temp, old)) return report_temp(q, temp_name, mismatch);
    }
    if (dest_exists) {
        // Both reasons are gathered before returning, so the caller can see the two bits together.
        DWORD refusal = (read_only(q.dest) ? VIF_WRITEPROT : 0) | (in_use(q.dest, dest_host) ? VIF_FILEINUSE : 0);
        if (refusal) {
            drop_temp();
            return refusal;
        }
        if (opener_of(dest_host).unlink(dest_host) != 0) {
            drop_temp();
            return VIF_CANNOTDELETE;
        }
    }
    std::string final_host;
    // A destination file that existed is already deleted here, so the new contents are kept under
    // the temporary name.
    if (!dos::host_path_for_create(q.dest, final_host) || opener_of(temp_host).rename(temp_host, final_host) != 0)
        return report_temp(q, temp_name, VIF_CANNOTRENAME);
    g_temp_files.erase(upper(temp));
    // The other copy goes only after the new file is in place. VIF_CANNOTDELETECUR therefore means
    // that the install itself succeeded.
    if (cur_exists && !(q.flags & VIFF_DONTDELETEOLD)) {
        if (in_use(q.cur, cur_host) || opener_of(cur_host).unlink(cur_host) != 0) return VIF_CANNOTDELETECUR;
    }
    return 0;
}

// False for a null or empty directory as well as a bad one; each caller decides whether that
// matters.
bool full_dir(LPCSTR dir, std::string& out) { return dir && *dir && dos::full_path(dir, out); }

}  // namespace
}  // namespace vtl::platform::shell

using namespace vtl::platform;
using namespace vtl::platform::shell;

DWORD WINAPI VerInstallFile(UINT flags, LPCSTR srcFile, LPCSTR destFile, LPCSTR srcDir, LPCSTR destDir,
                            LPCSTR curDir, LPSTR tmpFile, UINT* tmpLength) {
    if (!srcFile || !*srcFile || !destFile || !*destFile) return VIF_CANNOTREADSRC;
    Request q{flags, {}, {}, {}, {}, tmpFile, tmpLength};
    std::string src_dir, cur_dir;
    // Without a usable source directory the current one is taken, whereas the destination
    // directory is required.
    if (!full_dir(srcDir, src_dir) && !dos::full_path(".", src_dir)) return VIF_CANNOTREADSRC;
    if (!full_dir(destDir, q.dest_dir)) return VIF_CANNOTCREATE;
    if (!dos::full_path(join_path(src_dir, srcFile), q.src) || !dos::full_path(join_path(q.dest_dir, destFile), q.dest))
        return VIF_CANNOTREADSRC;
    // q.cur stays empty when both directories are the same. Otherwise install() would take the
    // destination for a second copy and delete the file it had just put there.
    if (full_dir(curDir, cur_dir) && !equal_ignoring_case(cur_dir, q.dest_dir))
        dos::full_path(join_path(cur_dir, destFile), q.cur);
    return install(q);
}
