// Allocation inside a local heap: first fit, the lowest offset from the
// first free byte on where the block's extent is free. Blocks are aligned
// to 8 bytes, so that any structure can live in them (only a block of size
// 0 takes 4).
#include "kernel/local_heap.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vtl::platform {
namespace {

constexpr UINT kHandleEntrySize = 4;
constexpr int kMaxLocks = 255;
constexpr UINT kUnit = 4;  // every offset and extent is a multiple of it
constexpr UINT kWordUnits = 64;
constexpr UINT kMinSlotUnits = 64;

constexpr UINT round_up(UINT size) { return (size + 7u) & ~7u; }
// A block of size 0 still takes room, so that its handle stays unique.
constexpr UINT extent_for(UINT size) { return size ? round_up(size) : kHandleEntrySize; }

}  // namespace

LocalHeap::LocalHeap(BYTE* const* segment_base, UINT start, UINT end)
    : base_(segment_base),
      start_(round_up(start)),
      end_(end),
      used_units_((end / kUnit + kWordUnits - 1) / kWordUnits),
      nonfull_words_((used_units_.size() + kWordUnits - 1) / kWordUnits),
      nonempty_words_(nonfull_words_.size()),
      free_from_(start_) {
    for (UINT word = 0; word < used_units_.size(); ++word)
        nonfull_words_[word / kWordUnits] |= std::uint64_t{1} << (word % kWordUnits);
}

void LocalHeap::mark(UINT offset, UINT extent, bool used) {
    UINT first = offset / kUnit;
    UINT count = extent / kUnit;
    while (count) {
        UINT word = first / kWordUnits;
        UINT bit = first % kWordUnits;
        UINT n = std::min(count, kWordUnits - bit);
        std::uint64_t bits = (n == kWordUnits ? ~std::uint64_t{0} : ((std::uint64_t{1} << n) - 1)) << bit;
        std::uint64_t& units = used_units_[word];
        units = used ? units | bits : units & ~bits;
        std::uint64_t flag = std::uint64_t{1} << (word % kWordUnits);
        std::uint64_t& nonfull = nonfull_words_[word / kWordUnits];
        std::uint64_t& nonempty = nonempty_words_[word / kWordUnits];
        nonfull = units != ~std::uint64_t{0} ? nonfull | flag : nonfull & ~flag;
        nonempty = units ? nonempty | flag : nonempty & ~flag;
        first += n;
        count -= n;
    }
}

UINT LocalHeap::next_unit(UINT from, UINT limit, bool used) const {
    if (from >= limit) return limit;
    auto wanted = [&](UINT word) { return used ? used_units_[word] : ~used_units_[word]; };
    auto first_in = [&](UINT word, std::uint64_t bits) {
        return std::min(word * kWordUnits + static_cast<UINT>(std::countr_zero(bits)), limit);
    };
    UINT word = from / kWordUnits;
    if (std::uint64_t bits = wanted(word) & (~std::uint64_t{0} << (from % kWordUnits))) return first_in(word, bits);
    // The words behind it, skipped by the summary of the words that hold
    // such a unit at all.
    const std::vector<std::uint64_t>& summary = used ? nonempty_words_ : nonfull_words_;
    for (UINT next = word + 1; next * kWordUnits < limit;) {
        UINT group = next / kWordUnits;
        if (std::uint64_t words = summary[group] & (~std::uint64_t{0} << (next % kWordUnits))) {
            next = group * kWordUnits + static_cast<UINT>(std::countr_zero(words));
            return next * kWordUnits < limit ? first_in(next, wanted(next)) : limit;
        }
        next = (group + 1) * kWordUnits;
    }
    return limit;
}

void LocalHeap::set_slot(UINT offset, std::uint16_t slot) {
    UINT unit = offset / kUnit;
    if (unit >= slot_at_unit_.size()) {
        // Blocks fill a heap from its low end, so the table grows with the
        // highest block instead of covering the whole heap at once.
        size_t grown = std::max<size_t>({unit + 1, slot_at_unit_.size() * 2, kMinSlotUnits});
        slot_at_unit_.resize(std::min<size_t>(grown, end_ / kUnit));
    }
    slot_at_unit_[unit] = slot;
}

LocalHeap::Block* LocalHeap::block_at(UINT offset) {
    if (offset % kUnit) return nullptr;
    UINT unit = offset / kUnit;
    if (unit >= slot_at_unit_.size() || !slot_at_unit_[unit]) return nullptr;
    return &blocks_[slot_at_unit_[unit] - 1];
}

void LocalHeap::forget(UINT offset) {
    Block* b = block_at(offset);
    std::uint16_t slot = slot_at_unit_[offset / kUnit];
    mark(offset, b->extent, false);
    set_slot(offset, 0);
    free_slots_.push_back(slot);
    if (offset < free_from_) free_from_ = offset;
}

HLOCAL LocalHeap::alloc(UINT flags, UINT size, HINSTANCE owner) {
    if (size > end_ - start_) return 0;
    if (!(flags & LMEM_MOVEABLE)) {
        UINT offset = place(Kind::Fixed, size);
        if (offset) block_at(offset)->owner = owner;
        return static_cast<HLOCAL>(offset);
    }
    UINT entry = place(Kind::Entry, kHandleEntrySize);
    if (!entry) return 0;
    // A moveable block of size 0 starts out discarded.
    if (size > 0) {
        UINT data = place(Kind::Data, size);
        if (!data) {
            forget(entry);
            return 0;
        }
        block_at(entry)->target = data;
    }
    Block* e = block_at(entry);
    e->flags = flags;
    e->owner = owner;
    return static_cast<HLOCAL>(entry);
}

HLOCAL LocalHeap::realloc(HLOCAL h, UINT size, UINT flags) {
    Block* b = handle_block(h);
    if (!b) return 0;
    if (flags & LMEM_MODIFY) {
        if (b->kind == Kind::Entry) b->flags = (b->flags & ~LMEM_DISCARDABLE) | (flags & LMEM_DISCARDABLE);
        return h;
    }
    if (size > end_ - start_) return 0;
    // A fixed block's handle is its offset: when it moves, the handle changes.
    if (b->kind == Kind::Fixed) return static_cast<HLOCAL>(resize(h, size, (flags & LMEM_MOVEABLE) != 0));
    if (size == 0) {  // discards the data
        if (b->locks) return 0;
        if (b->target) forget(b->target);
        b->target = 0;
        return h;
    }
    UINT data = b->target ? resize(b->target, size, b->locks == 0) : place(Kind::Data, size);
    if (!data) return 0;
    handle_block(h)->target = data;  // placing a block may have moved the records
    return h;
}

HLOCAL LocalHeap::free(HLOCAL h) {
    Block* b = handle_block(h);
    if (!b) return h;
    if (b->kind == Kind::Entry && b->target) forget(b->target);
    forget(h);
    return 0;
}

void* LocalHeap::lock(HLOCAL h) {
    Block* b = handle_block(h);
    if (!b) return nullptr;
    if (b->kind == Kind::Fixed) return at(h);
    if (!b->target) return nullptr;
    if (b->locks < kMaxLocks) ++b->locks;
    return at(b->target);
}

BOOL LocalHeap::unlock(HLOCAL h) {
    Block* b = handle_block(h);
    if (!b || b->kind != Kind::Entry || b->locks == 0) return FALSE;
    return --b->locks != 0;
}

UINT LocalHeap::size(HLOCAL h) {
    Block* b = handle_block(h);
    if (!b) return 0;
    if (b->kind == Kind::Fixed) return b->requested;
    return b->target ? block_at(b->target)->requested : 0;
}

LocalHeap::Block* LocalHeap::handle_block(HLOCAL h) {
    Block* b = block_at(h);
    return b && b->kind != Kind::Data ? b : nullptr;
}

// The first offset where extent bytes are free, 0 when there is none.
UINT LocalHeap::find_space(UINT extent) {
    UINT units = extent / kUnit;
    UINT limit = end_ / kUnit;
    UINT unit = next_unit(free_from_ / kUnit, limit, false);
    // Every byte before the first free unit is taken: later searches need
    // not walk them again.
    free_from_ = std::max(free_from_, std::min(unit * kUnit, end_));
    for (;;) {
        if (limit - unit < units) return 0;
        UINT taken;
        UINT bit = unit % kWordUnits;
        if (bit + units <= kWordUnits) {  // the window lies in one word
            std::uint64_t window = units == kWordUnits ? ~std::uint64_t{0} : ((std::uint64_t{1} << units) - 1) << bit;
            std::uint64_t in_window = used_units_[unit / kWordUnits] & window;
            if (!in_window) return unit * kUnit;
            taken = unit - bit + static_cast<UINT>(std::countr_zero(in_window));
        } else {
            taken = next_unit(unit, unit + units, true);
            if (taken == unit + units) return unit * kUnit;
        }
        unit = next_unit(taken, limit, false);
    }
}

// The room the block could grow to without moving.
UINT LocalHeap::room_at(const Block& b) const {
    UINT limit = end_ / kUnit;
    UINT next = next_unit((b.offset + b.extent) / kUnit, limit, true);
    return (next < limit ? next * kUnit : end_) - b.offset;
}

// Reserves a zero-filled block; returns its offset, 0 when the heap is full.
UINT LocalHeap::place(Kind kind, UINT size) {
    UINT extent = extent_for(size);
    UINT offset = find_space(extent);
    if (!offset) return 0;
    std::memset(at(offset), 0, extent);
    std::uint16_t slot;
    if (free_slots_.empty()) {
        blocks_.emplace_back();
        slot = static_cast<std::uint16_t>(blocks_.size());
    } else {
        slot = free_slots_.back();
        free_slots_.pop_back();
    }
    Block& b = blocks_[slot - 1];
    b = Block{};
    b.offset = offset;
    b.extent = extent;
    b.requested = size;
    b.kind = kind;
    mark(offset, extent, true);
    set_slot(offset, slot);
    if (offset == free_from_) free_from_ = offset + extent;
    return offset;
}

// Gives the block at offset a new size, in place when there is room, else
// elsewhere when may_move. Returns its offset, 0 on failure.
UINT LocalHeap::resize(UINT offset, UINT size, bool may_move) {
    Block& b = *block_at(offset);
    UINT old_extent = b.extent;
    UINT old_requested = b.requested;
    UINT extent = extent_for(size);
    if (extent <= room_at(b)) {
        if (size > old_requested) std::memset(at(offset + old_requested), 0, size - old_requested);
        if (extent < old_extent) mark(offset + extent, old_extent - extent, false);
        else if (extent > old_extent) mark(offset + old_extent, extent - old_extent, true);
        b.extent = extent;
        b.requested = size;
        if (extent < old_extent && offset + extent < free_from_) free_from_ = offset + extent;
        else if (offset < free_from_ && offset + extent > free_from_) free_from_ = offset + extent;
        return offset;
    }
    if (!may_move) return 0;
    // The search runs while the block still holds its place, so the new
    // place never overlaps the old one.
    UINT moved = find_space(extent);
    if (!moved) return 0;
    std::memset(at(moved), 0, extent);
    std::memcpy(at(moved), at(offset), old_requested < size ? old_requested : size);
    std::uint16_t slot = slot_at_unit_[offset / kUnit];
    mark(offset, old_extent, false);
    set_slot(offset, 0);
    if (offset < free_from_) free_from_ = offset;
    b.offset = moved;
    b.extent = extent;
    b.requested = size;
    mark(moved, extent, true);
    set_slot(moved, slot);
    if (moved == free_from_) free_from_ = moved + extent;
    return moved;
}

}  // namespace vtl::platform
