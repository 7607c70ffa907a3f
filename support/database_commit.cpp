// Committing: the changed index records written to the index file, in
// steps that a crash of the program, of the host or of the power can cut
// at any point without losing a committed record.
//
// A power cut may lose any 512-byte sector written since a file's last
// commit, each on its own, so no step rewrites a committed slot where a
// lost sector could tear it. Every step ends with a commit of its file:
// 1. the data file: the contents the new records point at, the file made
//    as long as the end of data;
// 2. slots whose new contents are not yet visible: slots beyond the count
//    the file holds, slots that are to gain a name (written as an empty
//    record that carries the rest of the name), and free blocks that are
//    to change (first emptied, so that no two slots ever claim the same
//    bytes);
// 3. the count;
// 4. the switches, each a write within one sector: a slot gains its
//    position, size and the first byte of its name; a named slot gets its
//    new position and size (sizes stay below 65,536, so only the bytes of
//    one sector change) or its new name; a free block that trades places
//    with a record (the record moves to the free block, the free block
//    takes the record's old one, as rewriting a record does) takes its new
//    place in this step too, so that a cut here leaves at worst a free
//    block that is the very block of a record, which opening drops as a
//    commit cut short;
// 5. slots that lose their name (the first byte of the name cleared) and
//    free blocks that take their new place;
// 6. the places of slots emptied in step 5;
// 7. the data file cut at the end of data, when blocks at its end were
//    released.
// A cut between two steps leaves each record as it was or as it is now;
// what it can leave behind is space that no slot lists (until a
// compaction takes it back).
#include <algorithm>
#include <cstring>

#include "support/database_index.h"
#include "support/errors.h"
#include "support/fileio.h"
#include "support/memory.h"

using namespace vtl::support;
using namespace vtl::support::db;

namespace {

// The steps of one entry.
constexpr WORD kWhole = 0x01;    // step 2: the whole slot as it is now
constexpr WORD kHidden = 0x02;   // step 2: an empty record carrying the name's other bytes; step 4 shows it
constexpr WORD kEmptied = 0x04;  // step 2: a free block emptied; step 5 places it again when it has a position
constexpr WORD kSwitch = 0x08;   // step 4: the changed bytes of a named slot
constexpr WORD kClear = 0x10;    // step 5: the first byte of the name cleared
constexpr WORD kPlace = 0x20;    // step 5 (or 6 after kClear): position and size
constexpr WORD kTraded = 0x80;   // a kSwitch whose record has a free block trading with it
constexpr WORD kTrade = 0x40;    // step 4: a free block's new position and size, beside the record it trades with

// What the commit does for entry i.
WORD steps_for(const Entry& e, LONG i, LONG disk) {
    bool named = e.name[0] != '\0';
    bool same_place = e.position == e.diskPosition && e.size == e.diskSize;
    if (i >= disk) return named || e.position == -1 ? kWhole : static_cast<WORD>(kWhole | kPlace);
    if (e.flags & kDiskUnknown) return kWhole;
    bool disk_named = (e.flags & kDiskNamed) != 0;
    if (named) return disk_named ? kSwitch : kHidden;
    if (disk_named) return same_place ? kClear : static_cast<WORD>(kClear | kPlace);
    if (same_place) return 0;
    WORD steps = e.diskPosition != -1 ? kEmptied : 0;
    if (e.position != -1) steps |= kPlace;
    return steps;
}

void write_at(HANDLE file, LONG offset, const BYTE* bytes, UINT count) {
    FILE_SEEK(file, offset, 0);
    FILE_WRITE(file, bytes, count);
}

struct Commit {
    IndexObject& ix;
    HANDLE index;
    LONG* dirty;
    WORD* steps;
    LONG count;
    bool wrote = false;

    void write(LONG i, LONG from, const BYTE* bytes, UINT n) {
        write_at(index, record_offset(i) + from, bytes, n);
        wrote = true;
    }
    void end_step() {
        if (wrote) commit_file(index);
        wrote = false;
    }
    // Entry i's slot image with the given position and size.
    static void image(const Entry& e, LONG position, LONG size, BYTE (&out)[kRecordBytes]) {
        encode_record(out, position, size, e.name);
    }

    void hidden_and_whole() {
        for (LONG k = 0; k < count; ++k) {
            const Entry& e = entry(ix, dirty[k]);
            BYTE bytes[kRecordBytes];
            if (steps[k] & kWhole) {
                image(e, (steps[k] & kPlace) ? -1 : e.position, (steps[k] & kPlace) ? 0 : e.size, bytes);
                write(dirty[k], 0, bytes, kRecordBytes);
            } else if (steps[k] & kHidden) {
                image(e, -1, 0, bytes);
                bytes[8] = 0;
                write(dirty[k], 0, bytes, kRecordBytes);
            } else if (steps[k] & kEmptied) {
                image(e, -1, 0, bytes);
                write(dirty[k], 0, bytes, 8);
            }
        }
        end_step();
    }

    void switches() {
        for (LONG k = 0; k < count; ++k) {
            const Entry& e = entry(ix, dirty[k]);
            BYTE now[kRecordBytes];
            image(e, e.position, e.size, now);
            if (steps[k] & kHidden) {
                write(dirty[k], 0, now, 9);
            } else if (steps[k] & kTrade) {
                // Only the bytes of the place that change; the slot holds no
                // name, so what it holds is known.
                BYTE was[kRecordBytes];
                encode_record(was, e.diskPosition, e.diskSize, e.name);
                LONG first = 0, last = 7;
                while (first < 8 && was[first] == now[first]) ++first;
                while (last > first && was[last] == now[last]) --last;
                if (first < 8) write(dirty[k], first, now + first, static_cast<UINT>(last - first + 1));
            } else if (steps[k] & kSwitch) {
                // Only the bytes that differ from the slot in the file.
                BYTE was[kRecordBytes] = {};
                FILE_SEEK(index, record_offset(dirty[k]), 0);
                FILE_READ(index, was, kRecordBytes);
                LONG first = 0, last = kRecordBytes - 1;
                while (first < kRecordBytes && was[first] == now[first]) ++first;
                while (last > first && was[last] == now[last]) --last;
                if (first < kRecordBytes) write(dirty[k], first, now + first, static_cast<UINT>(last - first + 1));
            }
        }
        end_step();
    }

    void clears_and_places(bool after_clear) {
        static const BYTE kZero = 0;
        for (LONG k = 0; k < count; ++k) {
            const Entry& e = entry(ix, dirty[k]);
            bool cleared = (steps[k] & kClear) != 0;
            if (!after_clear && cleared) write(dirty[k], 8, &kZero, 1);
            if ((steps[k] & kPlace) && cleared == after_clear) {
                BYTE bytes[kRecordBytes];
                image(e, e.position, e.size, bytes);
                write(dirty[k], 0, bytes, 8);
            }
        }
        end_step();
    }
};

// A record moving to a free block whose slot takes the record's old block:
// the free block's steps become kTrade.
struct Move {
    LONG from;  // the record's block in the file
    LONG k;     // its place among the dirty entries
};

bool by_from(const Move& a, const Move& b) { return a.from < b.from; }

// An array of count items: on the stack for the few entries a commit
// usually has, else from the pool; get() is null when there is no memory.
template <typename T, int N = 32>
class Items {
public:
    explicit Items(LONG count)
        : items_(count <= N ? local_ : static_cast<T*>(pool_alloc_array(count ? count : 1, sizeof(T)))) {}
    ~Items() {
        if (items_ != local_) pool_free(items_);
    }
    Items(const Items&) = delete;
    Items& operator=(const Items&) = delete;
    T* get() const { return items_; }

private:
    T local_[N];
    T* items_;
};

void find_trades(IndexObject& ix, const LONG* dirty, WORD* steps, LONG count) {
    Items<Move> buffer(count);
    Move* moves = buffer.get();
    if (!moves) return;  // the steps stay apart
    LONG n = 0;
    for (LONG k = 0; k < count; ++k) {
        const Entry& e = entry(ix, dirty[k]);
        if (steps[k] == kSwitch && !(e.flags & kRenamed) && e.position != e.diskPosition)
            moves[n++] = Move{e.diskPosition, k};
    }
    std::sort(moves, moves + n, by_from);
    for (LONG k = 0; k < count && n; ++k) {
        if (steps[k] != (kEmptied | kPlace)) continue;
        const Entry& f = entry(ix, dirty[k]);
        const Move* m = std::lower_bound(moves, moves + n, Move{f.position, 0}, by_from);
        for (; m != moves + n && m->from == f.position; ++m) {
            const Entry& r = entry(ix, dirty[m->k]);
            if (steps[m->k] == kSwitch && r.diskSize == f.size && r.position == f.diskPosition &&
                r.size == f.diskSize) {
                steps[k] = kTrade;
                // Each record trades with one free block.
                steps[m->k] = static_cast<WORD>(kSwitch | kTraded);
                break;
            }
        }
    }
}

// The dirty entries, marking first the entries beyond the count the file
// holds (which are all written); their number.
LONG dirty_count(IndexObject& ix) {
    for (LONG i = ix.diskCount; i < ix.count; ++i) mark(ix, i);
    return ix.dirtySet.count;
}

// The steps of the dirty entries; false when there is no memory for them.
bool plan(IndexObject& ix, LONG* dirty, WORD* steps, LONG count) {
    LONG disk = ix.diskCount;
    if (!dirty || !steps) return false;
    for (LONG k = 0; k < count; ++k) {
        dirty[k] = ix.dirtySet.items[k];
        steps[k] = steps_for(entry(ix, dirty[k]), dirty[k], disk);
    }
    find_trades(ix, dirty, steps, count);
    return true;
}

void write_index(Commit& c, HANDLE data) {
    IndexObject& ix = c.ix;
    // A new block's last bytes may not have been written: the file reaches
    // the end of data before the index points there.
    if (FILE_GETSIZE(data) < static_cast<LONG>(ix.endOfData)) FILE_SETSIZE(data, static_cast<LONG>(ix.endOfData));
    commit_file(data);
    // Until every step is through, what the file holds for these slots is
    // not known.
    for (LONG k = 0; k < c.count; ++k) entry(ix, c.dirty[k]).flags |= kDiskUnknown;
    c.hidden_and_whole();
    if (ix.count != ix.diskCount) {
        FILE_SEEK(c.index, 0, 0);
        FILE_WRITEWORD(c.index, ix.count);
        commit_file(c.index);
        ix.diskCount = ix.count;
    }
    c.switches();
    c.clears_and_places(false);
    c.clears_and_places(true);
    for (LONG k = 0; k < c.count; ++k) written(ix, c.dirty[k]);
}

}  // namespace

WINEXPORT BOOL WINAPI DB_COMMIT(HANDLE db) {
    DbObject* d = db_of(db);
    IndexObject* ix = d ? index_of(d->index) : nullptr;
    if (!ix || ix->unreadable) return FALSE;
    HANDLE data = 0;
    if (run_guarded([&] { data = DB_GETDBFILE(db); }) != 0 || !data) return FALSE;
    LONG count = dirty_count(*ix);
    int written_code = -1;
    {
        Items<LONG> dirty(count);
        Items<WORD> steps(count);
        if (plan(*ix, dirty.get(), steps.get(), count)) {
            Commit c{*ix, d->indexHandle, dirty.get(), steps.get(), count};
            written_code = run_guarded([&] { write_index(c, data); });
        }
    }
    int finished_code = run_guarded([&] {
        if (FILE_GETSIZE(data) > static_cast<LONG>(ix->endOfData)) {
            FILE_SETSIZE(data, static_cast<LONG>(ix->endOfData));
            commit_file(data);
        }
    });
    int released_code = run_guarded([&] { DB_RELEASEDBFILE(db); });
    d->copyCurrent = 0;
    return written_code == 0 && finished_code == 0 && released_code == 0;
}
