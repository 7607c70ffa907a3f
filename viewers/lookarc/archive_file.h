// An archive read through the machine's file calls (OpenFile, _llseek,
// _lread).
#pragma once

#include "platform/win.h"
#include "viewers/lookarc/zip_listing.h"

namespace vtl::viewers {

class ArchiveFile : public ArchiveBytes {
public:
    // Opens the file for reading; open() is false when it cannot be.
    explicit ArchiveFile(LPCSTR path);
    ~ArchiveFile() override;
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    bool open() const { return file_ != HFILE_ERROR; }
    std::int64_t size() override { return size_; }
    int read_at(std::int64_t offset, void* buffer, int count) override;

private:
    HFILE file_ = HFILE_ERROR;
    std::int64_t size_ = 0;
};

}  // namespace vtl::viewers
