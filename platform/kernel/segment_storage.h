// The storage of global blocks: runs of 64 KiB on a 64 KiB boundary, taken
// from the host in batches. Storage the host gives is zero already, so it
// is handed out as it is; storage a block gave back is kept for reuse and
// zero-filled as far as its next block asks. Either way every byte a new
// block asks for is zeroed once, and pages nobody touches cost nothing.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win.h"

namespace vtl::platform {

class SegmentStorage {
public:
    static constexpr DWORD kAlignment = 0x10000;

    SegmentStorage() = default;
    SegmentStorage(const SegmentStorage&) = delete;
    SegmentStorage& operator=(const SegmentStorage&) = delete;
    ~SegmentStorage();

    // capacity bytes (a multiple of kAlignment) whose first `zeroed` bytes
    // are zero; null when the host has no memory left.
    BYTE* acquire(DWORD capacity, DWORD zeroed);
    void release(BYTE* base, DWORD capacity);

private:
    struct Run {
        BYTE* base;
        bool clean;  // never handed out: zero throughout
    };
    std::vector<Run> spare_;  // single 64 KiB runs, the last handed out first
};

}  // namespace vtl::platform
