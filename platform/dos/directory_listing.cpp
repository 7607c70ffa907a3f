#include "dos/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <unordered_map>

#include "dos/alias_table.h"
#include "dos/directory_fds.h"
#include "dos/directory_records.h"
#include "dos/drive_opener.h"
#include "dos/oem_text.h"
#include "dos/short_name.h"
#include "dos/xattr_store.h"
#include "kernel/component.h"

namespace vtl::platform::dos {
namespace {

constexpr size_t kCachedDirectories = 512;

struct CacheSlot {
    std::shared_ptr<const Listing> listing;
    dev_t dev = 0;
    ino_t ino = 0;
    struct timespec mtime {};
    struct timespec built {};  // the host's coarse clock when the listing was made or checked
    std::uint64_t used = 0;
    bool plain_path = false;  // reached from the drive's root through plain directories only
    bool check_entries = false;  // followed a change through DOS: checked against the host's entries first
};

bool same(const struct timespec& a, const struct timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// Whether any change of a directory after it was looked at (the host's
// coarse clock then; its modification time mtime) gives it another
// modification time. Not when mtime is the coarse clock itself: a change
// in the same tick would stamp the same time again. A time behind the
// clock is passed by any later stamp; one ahead of it came from a file
// system that stamps changes finely once their times were looked at (or
// was set by hand), and a later change stamps it again, finely past it or
// coarsely behind it.
bool settled(const struct timespec& looked_at, const struct timespec& mtime) { return !same(looked_at, mtime); }

// What a directory's names were, for the machine's lifetime: the last
// listing made, or before that the record the host keeps.
struct DirectoryMemory {
    std::shared_ptr<const Listing> last;
    std::string stored;  // the record as the host keeps it
};

bool same_time(const DirectoryRecord& r, const struct timespec& t) {
    return r.mtime_sec == static_cast<long long>(t.tv_sec) && r.mtime_nsec == t.tv_nsec;
}

std::unordered_map<std::string, CacheSlot> g_cache;
std::unordered_map<std::string, DirectoryMemory> g_memory;
std::uint64_t g_clock = 0;

void reset() {
    g_cache.clear();
    g_memory.clear();
}

const ComponentRegistration g_registration(kOrderDos, "dos directory listings", reset, reset);

struct RawEntry {
    std::string host;
    bool is_dir;
    bool link;
    ino_t ino;
    unsigned char type;
};

// The real paths of the directories a listed directory is reached
// through, from the drive's root down to the directory itself; made when a
// link to a directory is first met in it.
class Ancestors {
public:
    Ancestors(const Drive& drive, const std::string& dir) : drive_(drive), dir_(dir) {}

    // Whether a directory is one of them or lies above one of them: a link
    // there would let a walk of the tree come back where it has been.
    bool leads_back(const std::string& real_target) {
        if (!made_) make();
        for (const std::string& a : real_)
            if (path_within(real_target, a)) return true;
        return false;
    }

private:
    void make() {
        made_ = true;
        std::string root;
        if (!drive_root(drive_, root) || !path_within(root, dir_)) return;
        char real[PATH_MAX];
        for (size_t at = root.size(); at != std::string::npos; at = dir_.find('/', at + 1)) {
            std::string prefix = dir_.substr(0, at);
            if (realpath(prefix.c_str(), real)) real_.emplace_back(real);
        }
        if (realpath(dir_.c_str(), real)) real_.emplace_back(real);
    }

    const Drive& drive_;
    const std::string& dir_;
    bool made_ = false;
    std::vector<std::string> real_;
};

// What a directory entry is: a file, a directory, or nothing DOS lists.
// A link is what the drive's opener reaches through it.
bool classify(const DriveOpener& opener, const std::string& dir, int dir_fd, const char* name, unsigned char type,
              Ancestors& ancestors, bool& is_dir, bool& link) {
    link = false;
    if (type == DT_UNKNOWN || type == DT_LNK) {
        struct stat st;
        if (type == DT_UNKNOWN) {
            if (fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
            type = S_ISLNK(st.st_mode) ? DT_LNK : S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (type == DT_LNK) {
            link = true;
            HostFd target;
            if (opener.entry(dir + "/" + name, true, target, st) != 0) return false;
            type = S_ISDIR(st.st_mode) ? DT_DIR : DT_REG;
            char real[PATH_MAX];
            ssize_t n = type == DT_DIR ? readlink(descriptor_path(target.get()).c_str(), real, sizeof real - 1) : 0;
            if (n < 0) return false;
            if (type == DT_DIR && ancestors.leads_back(std::string(real, static_cast<size_t>(n)))) return false;
        }
    }
    if (type != DT_DIR && type != DT_REG) return false;
    is_dir = type == DT_DIR;
    return true;
}

// Reads the entries of the directory from the start, straight from the
// descriptor its searches keep (a read error ends the entries, as the end
// of the directory would).
bool read_entries(const Drive& drive, const DriveOpener& opener, const std::string& dir, int dir_fd,
                  std::vector<RawEntry>& out) {
    if (lseek(dir_fd, 0, SEEK_SET) != 0) return false;
    Ancestors ancestors(drive, dir);
    alignas(dirent64) char buffer[32768];
    for (;;) {
        ssize_t got = getdents64(dir_fd, buffer, sizeof buffer);
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* e = reinterpret_cast<const dirent64*>(buffer + at);
            at += e->d_reclen;
            const char* name = e->d_name;
            if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
            bool is_dir = false, link = false;
            if (classify(opener, dir, dir_fd, name, e->d_type, ancestors, is_dir, link))
                out.push_back(RawEntry{name, is_dir, link, static_cast<ino_t>(e->d_ino), e->d_type});
        }
    }
    std::sort(out.begin(), out.end(), [](const RawEntry& a, const RawEntry& b) { return a.host < b.host; });
    return true;
}

std::string long_form(const NamedEntry& n, const std::string& short_name) {
    // A name like "notes." or one that lost a character on the way to OEM shows its short name
    // instead.
    if (n.exact && is_valid_long_name(n.oem) && (n.oem.back() != '.' && n.oem.back() != ' ')) return n.oem;
    return short_name;
}

// The short names the entries had: from the last listing (both are in
// host name order) or from the host's record (in host name order too).
std::vector<std::string> previous_names(const std::vector<RawEntry>& raw, const DirectoryMemory& memory) {
    std::vector<std::string> prev(raw.size());
    auto merge = [&](const auto& old, auto host_of, auto short_of) {
        size_t j = 0;
        for (size_t i = 0; i < raw.size() && j < old.size(); ++i) {
            while (j < old.size() && host_of(old[j]) < raw[i].host) ++j;
            if (j < old.size() && host_of(old[j]) == raw[i].host) prev[i] = short_of(old[j]);
        }
    };
    if (memory.last) {
        merge(
            memory.last->entries, [](const DirEntry& e) -> const std::string& { return e.host; },
            [](const DirEntry& e) -> const std::string& { return e.short_name; });
    } else if (!memory.stored.empty()) {
        merge(
            record_aliases(memory.stored), [](const auto& p) { return p.first; },
            [](const auto& p) { return std::string(p.second); });
    }
    return prev;
}

// Reads the DOS attributes of every entry; true when none has any.
bool read_attributes(const std::string& dir, int dir_fd, std::vector<DirEntry>& entries) {
    bool plain = true;
    HostFile file;
    file.dir = dir;
    file.dir_fd = dir_fd;
    std::string v;
    for (DirEntry& e : entries) {
        file.name = e.host.c_str();
        if (xattr_read(file, kAttribXattr, v) && v.size() == 1) {
            e.stored = static_cast<unsigned char>(v[0]);
            plain = false;
        }
    }
    return plain;
}

std::shared_ptr<Listing> build(const Drive& drive, const DriveOpener& opener, const std::string& dir,
                               const OpenDirectory& open_dir, const struct stat& st, const struct timespec& built) {
    std::vector<RawEntry> raw;
    if (!read_entries(drive, opener, dir, open_dir.fd, raw)) return nullptr;
    std::vector<NamedEntry> named(raw.size());  // their OEM forms are all the assignment needs
    for (size_t i = 0; i < raw.size(); ++i) named[i].exact = host_to_oem(raw[i].host, named[i].oem);
    // The record is the directory's own attribute, reached through its
    // descriptor, unless a link led to it (a link keeps no attribute).
    const DirEntry* self = kept_entry(dir);
    int record_fd = self && !self->link ? open_dir.fd : -1;
    auto [mem_it, fresh] = g_memory.try_emplace(dir);
    DirectoryMemory& memory = mem_it->second;
    if (fresh) read_directory_record(drive, dir, memory.stored, record_fd);
    DirectoryRecord before = decode_record_header(memory.stored);
    std::vector<std::string> naturals;
    std::vector<std::string> shorts = assign_short_names(named, previous_names(raw, memory), &naturals);

    auto listing = std::make_shared<Listing>();
    listing->host_dir = dir;
    listing->entries.resize(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        DirEntry& e = listing->entries[i];
        e.long_name = long_form(named[i], shorts[i]);
        e.host = std::move(raw[i].host);
        e.short_name = std::move(shorts[i]);
        e.is_dir = raw[i].is_dir;
        e.link = raw[i].link;
        e.ino = raw[i].ino;
        e.type = raw[i].type;
    }
    bool plain = before.plain && same_time(before, st.st_mtim);
    if (!plain) plain = read_attributes(dir, open_dir.fd, listing->entries);
    // Plain is noted only when a later change would show in the
    // modification time.
    DirectoryRecord record;
    record.plain = plain && settled(built, st.st_mtim);
    record.mtime_sec = st.st_mtim.tv_sec;
    record.mtime_nsec = st.st_mtim.tv_nsec;
    std::string bytes = encode_record_header(record);
    for (size_t i = 0; i < raw.size(); ++i) {
        const DirEntry& e = listing->entries[i];
        if (naturals[i] != e.short_name) append_record_alias(bytes, e.host, e.short_name);
    }
    listing->index_short_names();
    memory.last = listing;
    if (bytes != memory.stored) {
        write_directory_record(drive, dir, bytes, record_fd);
        memory.stored = std::move(bytes);
    }
    return listing;
}

// Whether the host's entries of the directory are still exactly the
// listed ones: the same names, inodes and types, all plain files and
// directories (a link's target may have changed unseen). For a listing
// whose directory changed in the tick it was made or followed, where the
// modification time cannot tell.
bool entries_unchanged(const Listing& listing, int dir_fd) {
    if (lseek(dir_fd, 0, SEEK_SET) != 0) return false;
    const auto& entries = listing.entries;
    alignas(dirent64) char buffer[32768];
    size_t seen = 0;
    for (;;) {
        ssize_t got = getdents64(dir_fd, buffer, sizeof buffer);
        if (got < 0) return false;
        if (got == 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* d = reinterpret_cast<const dirent64*>(buffer + at);
            at += d->d_reclen;
            std::string_view name = d->d_name;
            if (name == "." || name == "..") continue;
            if (d->d_type != DT_REG && d->d_type != DT_DIR) return false;
            auto e = std::lower_bound(entries.begin(), entries.end(), name,
                                      [](const DirEntry& a, std::string_view key) { return a.host < key; });
            if (e == entries.end() || e->host != name || e->link || e->ino != static_cast<ino_t>(d->d_ino) ||
                e->type != d->d_type)
                return false;
            ++seen;
        }
    }
    return seen == entries.size();
}

// Drops the quarter of the cache used least lately.
void evict() {
    std::vector<std::pair<std::uint64_t, const std::string*>> by_use;
    by_use.reserve(g_cache.size());
    for (auto& [dir, slot] : g_cache) by_use.emplace_back(slot.used, &dir);
    // A full cache of 512 gives 512 / 4 + 1 = 129, so the choosing is not repeated for each new
    // directory. The 1 keeps drop - 1 below from going under zero.
    size_t drop = by_use.size() / 4 + 1;
    // A partition is enough: the smallest use counts end up in front, in no particular order.
    std::nth_element(by_use.begin(), by_use.begin() + static_cast<long>(drop - 1), by_use.end());
    // by_use points at keys inside g_cache, which erase destroys, so the names are copied first.
    std::vector<std::string> victims;
    for (size_t i = 0; i < drop; ++i) victims.push_back(*by_use[i].second);
    for (auto& v : victims) g_cache.erase(v);
}

}  // namespace

// Sorts entry numbers and leaves the entries in host name order, which previous_names and the
// directory walk depend on. Must run after the short names are filled in and before find_short.
void Listing::index_short_names() {
    by_short_.resize(entries.size());
    for (std::uint32_t i = 0; i < entries.size(); ++i) by_short_[i] = i;
    std::sort(by_short_.begin(), by_short_.end(),
              [this](std::uint32_t a, std::uint32_t b) { return entries[a].short_name < entries[b].short_name; });
}

const DirEntry* Listing::find_short(const std::string& upper) const {
    auto it = std::lower_bound(by_short_.begin(), by_short_.end(), upper,
                               [this](std::uint32_t i, const std::string& key) { return entries[i].short_name < key; });
    return it != by_short_.end() && entries[*it].short_name == upper ? &entries[*it] : nullptr;
}

const DirEntry* Listing::find_long(const std::string& upper) const {
    // Many listings are never searched by long name, so the upper-case index waits for the first
    // such lookup. It is made once, so the entries must not change afterwards.
    if (!long_indexed_) {
        by_long_.reserve(entries.size());
        for (std::uint32_t i = 0; i < entries.size(); ++i) by_long_.emplace_back(oem_upper(entries[i].long_name), i);
        // Equal names keep host order, so the first of them is found.
        std::stable_sort(by_long_.begin(), by_long_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        long_indexed_ = true;
    }
    auto it = std::lower_bound(by_long_.begin(), by_long_.end(), upper,
                               [](const auto& e, const std::string& key) { return e.first < key; });
    return it != by_long_.end() && it->first == upper ? &entries[it->second] : nullptr;
}

std::shared_ptr<const Listing> list_directory(const Drive& drive, const std::string& host_dir,
                                              const Listing* parent) {
    const DriveOpener opener = drive_opener(drive);
    // A listing holds while its directory keeps the modification time it
    // had, unless a change then could have left that time as it was.
    auto holds = [](const CacheSlot& s, const struct stat& st) {
        return s.dev == st.st_dev && s.ino == st.st_ino && same(s.mtime, st.st_mtim) && !s.check_entries &&
               settled(s.built, s.mtime);
    };
    auto it = g_cache.find(host_dir);
    if (it != g_cache.end()) {
        CacheSlot& s = it->second;
        struct stat st;
        // A directory reached through plain directories is confirmed in one
        // call; one reached through a link by the opener, as it was found.
        bool looked = false;
        if (s.plain_path && parent && host_dir.size() > parent->host_dir.size() + 1 &&
            host_dir.compare(0, parent->host_dir.size(), parent->host_dir) == 0 &&
            host_dir[parent->host_dir.size()] == '/') {
            auto held = kept_directory_fd(parent->host_dir, parent->dev, parent->ino);
            looked = held && fstatat(held->fd, host_dir.c_str() + parent->host_dir.size() + 1, &st,
                                     AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
        }
        if (!looked)
            looked = s.plain_path ? opener.quick_directory_status(host_dir, st)
                                  : opener.stat(host_dir, st) == 0 && S_ISDIR(st.st_mode);
        if (looked && holds(s, st)) {
            s.used = ++g_clock;
            return s.listing;
        }
        // The same directory at the same time, changed in the tick the
        // listing was made, or followed a change through DOS: it holds when
        // the host's entries are still the listed ones.
        struct timespec checked {};
        clock_gettime(CLOCK_REALTIME_COARSE, &checked);
        if (looked && s.dev == st.st_dev && s.ino == st.st_ino && same(s.mtime, st.st_mtim)) {
            auto open_dir = directory_fd(host_dir, s.dev, s.ino);
            if (open_dir && entries_unchanged(*s.listing, open_dir->fd)) {
                s.built = checked;
                s.check_entries = false;
                s.used = ++g_clock;
                return s.listing;
            }
        }
    }
    // The descriptor the searches of the directory will use, opened once;
    // its status is the directory's.
    struct stat st;
    auto open_dir = open_directory_fd(opener, host_dir, st);
    if (!open_dir || !S_ISDIR(st.st_mode)) return nullptr;
    struct timespec built {};
    clock_gettime(CLOCK_REALTIME_COARSE, &built);
    std::shared_ptr<Listing> listing = build(drive, opener, host_dir, *open_dir, st, built);
    if (!listing) return nullptr;
    listing->dev = st.st_dev;
    listing->ino = st.st_ino;
    // Whether every directory on the way from the drive's root was a plain
    // directory, as the parent's listing has it.
    bool plain_path = false;
    std::string root;
    if (drive_root(drive, root) && host_dir == root) {
        plain_path = true;
    } else if (size_t cut = host_dir.rfind('/'); cut != std::string::npos) {
        auto parent = g_cache.find(host_dir.substr(0, cut));
        const DirEntry* self = kept_entry(host_dir);
        plain_path = parent != g_cache.end() && parent->second.plain_path && self && !self->link;
    }
    it = g_cache.find(host_dir);
    if (it == g_cache.end() && g_cache.size() >= kCachedDirectories) evict();
    CacheSlot& s = g_cache[host_dir];
    s.listing = listing;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.mtime = st.st_mtim;
    s.built = built;
    s.used = ++g_clock;
    s.plain_path = plain_path;
    s.check_entries = false;
    return listing;
}

const DirEntry* kept_entry(const std::string& host) {
    size_t cut = host.rfind('/');
    if (cut == std::string::npos) return nullptr;
    auto it = g_cache.find(host.substr(0, cut));
    if (it == g_cache.end()) return nullptr;
    const auto& entries = it->second.listing->entries;
    std::string_view name = std::string_view(host).substr(cut + 1);
    auto e = std::lower_bound(entries.begin(), entries.end(), name,
                              [](const DirEntry& a, std::string_view key) { return a.host < key; });
    return e != entries.end() && e->host == name ? &*e : nullptr;
}

bool kept_directory(const std::string& host_dir, dev_t& dev, ino_t& ino) {
    auto it = g_cache.find(host_dir);
    if (it == g_cache.end()) return false;
    dev = it->second.dev;
    ino = it->second.ino;
    return true;
}

// g_memory stays as it is, so the next build still finds the earlier short names.
void invalidate_directory(const std::string& host_dir) { g_cache.erase(host_dir); }

void Listing::insert_entry(size_t i, DirEntry e) {
    entries.insert(entries.begin() + static_cast<long>(i), std::move(e));
    index_short_names();
    by_long_.clear();
    long_indexed_ = false;
}

void Listing::remove_entry(size_t i) {
    entries.erase(entries.begin() + static_cast<long>(i));
    std::erase(by_short_, static_cast<std::uint32_t>(i));
    for (std::uint32_t& n : by_short_)
        if (n > i) --n;
    by_long_.clear();
    long_indexed_ = false;
}

namespace {

// A change made through DOS that a kept listing follows: the directory's
// slot and memory, its status after the change, and the listing to change
// (the kept one, or a copy while searches under way hold it).
struct Following {
    CacheSlot* slot = nullptr;
    DirectoryMemory* memory = nullptr;
    struct stat st {};
    std::shared_ptr<Listing> listing;
};

// False (and the listing forgotten) when there is no kept listing of the
// directory to follow the change.
bool begin_following(const Drive& drive, const std::string& host_dir, Following& f) {
    auto slot = g_cache.find(host_dir);
    auto memory = g_memory.find(host_dir);
    bool ok = slot != g_cache.end() && memory != g_memory.end() && memory->second.last == slot->second.listing;
    if (ok) {
        DriveOpener opener = drive_opener(drive);
        ok = slot->second.plain_path ? opener.quick_directory_status(host_dir, f.st)
                                     : opener.stat(host_dir, f.st) == 0 && S_ISDIR(f.st.st_mode);
        ok = ok && f.st.st_dev == slot->second.dev && f.st.st_ino == slot->second.ino;
    }
    if (!ok) {
        invalidate_directory(host_dir);
        return false;
    }
    f.slot = &slot->second;
    f.memory = &memory->second;
    // Searches under way keep the listing they started with.
    if (f.slot->listing.use_count() > 2) f.listing = std::make_shared<Listing>(*f.slot->listing);
    else f.listing = std::const_pointer_cast<Listing>(f.slot->listing);
    return true;
}

// Keeps the changed listing and writes the record as a fresh listing would
// (aliases already appended to record), with the new modification time and
// no note that the entries are plain, since the change is this tick's.
void finish_following(const Drive& drive, const std::string& host_dir, Following& f, std::string record) {
    CacheSlot& s = *f.slot;
    s.listing = f.listing;
    s.mtime = f.st.st_mtim;
    // The host may have changed the directory too since it was last looked
    // at, which its modification time cannot tell apart from this change.
    s.check_entries = true;
    f.memory->last = f.listing;
    if (record != f.memory->stored) {
        const DirEntry* self = kept_entry(host_dir);
        auto open_dir = directory_fd(host_dir, f.st.st_dev, f.st.st_ino);
        write_directory_record(drive, host_dir, record, open_dir && self && !self->link ? open_dir->fd : -1);
        f.memory->stored = std::move(record);
    }
}

std::string record_header_after(const struct stat& st) {
    DirectoryRecord header;
    header.mtime_sec = st.st_mtim.tv_sec;
    header.mtime_nsec = st.st_mtim.tv_nsec;
    return encode_record_header(header);
}

size_t position_of(const std::vector<DirEntry>& entries, const std::string& host_name) {
    auto e = std::lower_bound(entries.begin(), entries.end(), host_name,
                              [](const DirEntry& a, const std::string& key) { return a.host < key; });
    return static_cast<size_t>(e - entries.begin());
}

}  // namespace

void entry_removed(const Drive& drive, const std::string& host_dir, const std::string& host_name) {
    Following f;
    if (!begin_following(drive, host_dir, f)) return;
    size_t at = position_of(f.listing->entries, host_name);
    if (at == f.listing->entries.size() || f.listing->entries[at].host != host_name) {
        invalidate_directory(host_dir);
        return;
    }
    f.listing->remove_entry(at);
    std::string record = record_header_after(f.st);
    for (auto& [host, short_name] : record_aliases(f.memory->stored))
        if (host != host_name) append_record_alias(record, host, short_name);
    finish_following(drive, host_dir, f, std::move(record));
}

void entry_added(const Drive& drive, const std::string& host_dir, const std::string& host_name) {
    Following f;
    if (!begin_following(drive, host_dir, f)) return;
    auto& entries = f.listing->entries;
    size_t at = position_of(entries, host_name);
    auto open_dir = directory_fd(host_dir, f.st.st_dev, f.st.st_ino);
    struct stat est;
    if ((at < entries.size() && entries[at].host == host_name) || !open_dir ||
        fstatat(open_dir->fd, host_name.c_str(), &est, AT_SYMLINK_NOFOLLOW) != 0 ||
        !(S_ISREG(est.st_mode) || S_ISDIR(est.st_mode))) {
        invalidate_directory(host_dir);
        return;
    }
    // The names as a fresh listing gives them: every other entry keeps its
    // short name, the new one gets what the assignment leaves it.
    std::vector<NamedEntry> named(entries.size() + 1);
    std::vector<std::string> previous(entries.size() + 1);
    for (size_t i = 0, j = 0; i < named.size(); ++i) {
        const std::string& host = i == at ? host_name : entries[j].host;
        named[i].exact = host_to_oem(host, named[i].oem);
        if (i != at) previous[i] = entries[j++].short_name;
    }
    std::vector<std::string> naturals;
    std::vector<std::string> shorts = assign_short_names(named, previous, &naturals);
    for (size_t i = 0; i < named.size(); ++i)
        if (i != at && shorts[i] != previous[i]) {
            invalidate_directory(host_dir);
            return;
        }
    DirEntry e;
    e.host = host_name;
    e.long_name = long_form(named[at], shorts[at]);
    e.short_name = shorts[at];
    e.is_dir = S_ISDIR(est.st_mode);
    e.ino = est.st_ino;
    e.type = e.is_dir ? DT_DIR : DT_REG;
    HostFile file;
    file.dir = host_dir;
    file.dir_fd = open_dir->fd;
    file.name = host_name.c_str();
    std::string v;
    if (xattr_read(file, kAttribXattr, v) && v.size() == 1) e.stored = static_cast<unsigned char>(v[0]);
    f.listing->insert_entry(at, std::move(e));
    std::string record = record_header_after(f.st);
    for (size_t i = 0; i < entries.size(); ++i)
        if (naturals[i] != entries[i].short_name) append_record_alias(record, entries[i].host, entries[i].short_name);
    finish_following(drive, host_dir, f, std::move(record));
}

void forget_directory_records(const std::string& host_dir) {
    g_cache.erase(host_dir);
    g_memory.erase(host_dir);
    drop_stored_records(host_dir);
}

void note_attributes_stored(const Drive& drive, const std::string& host_dir) {
    invalidate_directory(host_dir);
    auto it = g_memory.find(host_dir);
    std::string stored;
    if (it != g_memory.end()) stored = it->second.stored;
    else read_directory_record(drive, host_dir, stored);
    DirectoryRecord record = decode_directory_record(stored);
    if (!record.plain) return;
    record.plain = false;
    std::string bytes = encode_directory_record(record);
    write_directory_record(drive, host_dir, bytes);
    if (it != g_memory.end()) it->second.stored = bytes;
}

void rename_directory_records(const std::string& from, const std::string& to) {
    for (auto it = g_cache.begin(); it != g_cache.end();)
        it = path_within(from, it->first) ? g_cache.erase(it) : std::next(it);
    std::vector<std::pair<std::string, DirectoryMemory>> moved;
    for (auto it = g_memory.begin(); it != g_memory.end();) {
        if (path_within(from, it->first)) {
            moved.emplace_back(to + it->first.substr(from.size()), std::move(it->second));
            it = g_memory.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [path, memory] : moved) g_memory[path] = std::move(memory);
    move_stored_records(from, to);
}

}  // namespace vtl::platform::dos
