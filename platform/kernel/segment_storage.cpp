// Segment storage from anonymous host mappings, aligned by mapping one
// alignment more than asked and cutting off what lies outside.
#include "kernel/segment_storage.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

// Under the address sanitizer every block gets storage of its own from the
// host allocator, so that an overrun past a segment or a use after it was
// freed is caught as it was before storage came from mappings.
#if defined(__SANITIZE_ADDRESS__)
#define VTL_SEGMENTS_FROM_ALLOCATOR 1
#endif

namespace vtl::platform {

#ifdef VTL_SEGMENTS_FROM_ALLOCATOR

SegmentStorage::~SegmentStorage() = default;

BYTE* SegmentStorage::acquire(DWORD capacity, DWORD) {
    auto* base = static_cast<BYTE*>(std::aligned_alloc(kAlignment, capacity));
    if (base) std::memset(base, 0, capacity);
    return base;
}

void SegmentStorage::release(BYTE* base, DWORD) { std::free(base); }

#else

namespace {

// 64 KiB runs are taken from the host 16 at a time.
constexpr DWORD kBatchRuns = 16;

BYTE* map_aligned(size_t size) {
    size_t mapped = size + SegmentStorage::kAlignment;
    void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    auto* start = static_cast<BYTE*>(p);
    auto address = reinterpret_cast<std::uintptr_t>(start);
    size_t head = (SegmentStorage::kAlignment - address % SegmentStorage::kAlignment) % SegmentStorage::kAlignment;
    if (head) munmap(start, head);
    size_t tail = mapped - head - size;
    if (tail) munmap(start + head + size, tail);
    return start + head;
}

}  // namespace

SegmentStorage::~SegmentStorage() {
    for (const Run& run : spare_) munmap(run.base, kAlignment);
}

BYTE* SegmentStorage::acquire(DWORD capacity, DWORD zeroed) {
    if (capacity != kAlignment) return map_aligned(capacity);
    if (spare_.empty()) {
        BYTE* batch = map_aligned(size_t{kBatchRuns} * kAlignment);
        if (!batch) return nullptr;
        // Handed out from the low end first.
        for (DWORD i = kBatchRuns; i-- > 0;) spare_.push_back({batch + size_t{i} * kAlignment, true});
    }
    Run run = spare_.back();
    spare_.pop_back();
    if (!run.clean) std::memset(run.base, 0, zeroed);
    return run.base;
}

void SegmentStorage::release(BYTE* base, DWORD capacity) {
    if (!base) return;
    if (capacity == kAlignment) spare_.push_back({base, false});
    else munmap(base, capacity);
}

#endif

}  // namespace vtl::platform
