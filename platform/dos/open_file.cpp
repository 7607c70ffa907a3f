#include "dos/open_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <vector>

#include "dos/attributes.h"
#include "dos/task_state.h"
#include "kernel/component.h"
#include "platform/dos.h"

namespace vtl::platform::dos {
namespace {

std::map<std::pair<dev_t, ino_t>, std::vector<OpenHostFile*>> g_open;
std::map<std::pair<dev_t, ino_t>, int> g_module_files;  // how many loads hold each

const ComponentRegistration g_registration(
    kOrderDos, "dos open files",
    [] {
        g_open.clear();
        g_module_files.clear();
    },
    [] { g_module_files.clear(); });

// What a share mode lets others do.
bool permits(unsigned share, unsigned access) {
    // Access is 0 read, 1 write, 2 both, so deny-write and deny-read each refuse 2.
    switch (share) {
        case SH_DENYRW: return false;
        case SH_DENYWR: return access == 0;
        case SH_DENYRD: return access == 1;
        default: return true;  // SH_DENYNO
    }
}

// One existing open against a new one. Compatibility mode lives only with
// itself, except that a read-only file opened for reading counts as
// deny-write; a conflict that involves compatibility mode on the new side
// is a critical error in DOS, which fails as a sharing violation.
unsigned pair_allows(const OpenHostFile& old, unsigned access, unsigned share, bool read_only_file) {
    bool old_compat = old.share == SH_COMPAT || old.share > SH_DENYNO;
    bool new_compat = share == SH_COMPAT || share > SH_DENYNO;
    if (old_compat && new_compat) return 0;
    if (old_compat) {
        bool reads_like_deny_write = read_only_file && old.access == 0 && access == 0 &&
                                     (share == SH_DENYWR || share == SH_DENYNO);
        return reads_like_deny_write ? 0 : ERROR_ACCESS_DENIED;
    }
    if (new_compat) {
        bool reads_like_deny_write = read_only_file && old.access == 0 && access == 0 &&
                                     (old.share == SH_DENYWR || old.share == SH_DENYNO);
        return reads_like_deny_write ? 0 : ERROR_SHARING_VIOLATION;
    }
    // Both directions must hold: an old SH_DENYWR open refuses a new access 2, and a new SH_DENYWR
    // open is refused while an old one can write.
    return permits(old.share, access) && permits(share, old.access) ? 0 : ERROR_ACCESS_DENIED;
}

// Asks the blocks on release terms that hold one of the files to let go of
// it: each is called with its block current, once for each of its handles
// that holds one. The calling task's errors stay as they were. True when
// any was asked.
bool ask_to_release(const std::vector<OpenHostFile*>& files) {
    struct Ask {
        unsigned psp;
        int handle;
        DOSRELEASEPROC release;
        void* user;
    };
    std::vector<Ask> asks;
    for (OpenHostFile* f : files) {
        TaskDos* b = f->holder;
        if (!b || !b->release) continue;
        for (size_t h = 0; h < b->handles.size(); ++h)
            if (b->handles[h].get() == f) asks.push_back(Ask{b->psp, static_cast<int>(h), b->release, b->release_user});
    }
    if (asks.empty()) return false;
    TaskDos& caller = task_dos();
    TaskDos saved_errors = TaskDos{};
    saved_errors.last_error = caller.last_error;
    saved_errors.errno_value = caller.errno_value;
    unsigned saved = _dos_getpsp();
    for (const Ask& a : asks)
        if (make_current(a.psp)) a.release(a.psp, a.handle, a.user);
    make_current(saved);
    TaskDos& after = task_dos();
    after.last_error = saved_errors.last_error;
    after.errno_value = saved_errors.errno_value;
    return true;
}

std::vector<OpenHostFile*> open_of(dev_t dev, ino_t ino) {
    auto it = g_open.find({dev, ino});
    return it == g_open.end() ? std::vector<OpenHostFile*>{} : it->second;
}

unsigned sharing_answer(dev_t dev, ino_t ino, unsigned access, unsigned share, bool read_only_file) {
    auto it = g_open.find({dev, ino});
    if (it == g_open.end()) return 0;
    for (OpenHostFile* f : it->second)
        if (unsigned err = pair_allows(*f, access, share, read_only_file)) return err;
    return 0;
}

std::vector<OpenHostFile*> open_at_or_below(const std::string& host_dir) {
    std::vector<OpenHostFile*> out;
    for (auto& [key, files] : g_open)
        for (OpenHostFile* f : files)
            if (f->host.compare(0, host_dir.size(), host_dir) == 0 &&
                (f->host.size() == host_dir.size() || f->host[host_dir.size()] == '/'))
                out.push_back(f);
    return out;
}

}  // namespace

OpenHostFile::~OpenHostFile() {
    if (fd >= 0) {
        if (written && drive) {
            struct stat st;
            if (fstat(fd, &st) == 0) mark_archived(*drive, host, st);
        }
        // Writing moves the modification time, so the pinned one is put back last, while the
        // descriptor is still open.
        if (pinned_mtime >= 0) {
            struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(pinned_mtime), 0}};
            futimens(fd, times);
        }
        close(fd);
    }
    auto it = g_open.find({dev, ino});
    // A record that was never registered has nothing to remove.
    if (it == g_open.end()) return;
    auto& v = it->second;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    if (v.empty()) g_open.erase(it);
}

unsigned sharing_allows(dev_t dev, ino_t ino, unsigned access, unsigned share, bool read_only_file) {
    unsigned err = sharing_answer(dev, ino, access, share, read_only_file);
    if (err && ask_to_release(open_of(dev, ino))) err = sharing_answer(dev, ino, access, share, read_only_file);
    return err;
}

bool open_anywhere(dev_t dev, ino_t ino) {
    if (g_open.count({dev, ino}) == 0) return false;
    ask_to_release(open_of(dev, ino));
    return g_open.count({dev, ino}) != 0;
}

bool open_below(const std::string& host_dir) {
    std::vector<OpenHostFile*> open = open_at_or_below(host_dir);
    if (open.empty()) return false;
    ask_to_release(open);
    return !open_at_or_below(host_dir).empty();
}

void hold_module_file(dev_t dev, ino_t ino) { ++g_module_files[{dev, ino}]; }

void release_module_file(dev_t dev, ino_t ino) {
    auto it = g_module_files.find({dev, ino});
    if (it != g_module_files.end() && --it->second <= 0) g_module_files.erase(it);
}

bool module_in_use(dev_t dev, ino_t ino) { return g_module_files.count({dev, ino}) != 0; }

void attributes_set(dev_t dev, ino_t ino) {
    auto it = g_open.find({dev, ino});
    if (it != g_open.end())
        for (OpenHostFile* f : it->second) f->archived = false;
}

// dev and ino must be set by now and stay unchanged, since the destructor finds the record by
// them.
void register_open(OpenHostFile* f) { g_open[{f->dev, f->ino}].push_back(f); }

}  // namespace vtl::platform::dos
