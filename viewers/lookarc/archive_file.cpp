// The archive's file, read where the listing asks.
#include "viewers/lookarc/archive_file.h"

namespace vtl::viewers {

ArchiveFile::ArchiveFile(LPCSTR path) {
    OFSTRUCT info{};
    file_ = OpenFile(path, &info, OF_READ | OF_SHARE_DENY_WRITE);
    if (file_ == HFILE_ERROR) return;
    // Seeking to the end gives the length; a failed seek gives -1, so size_ stays 0 and read_at
    // returns nothing.
    LONG end = _llseek(file_, 0, 2);
    size_ = end > 0 ? end : 0;
}

ArchiveFile::~ArchiveFile() {
    if (file_ != HFILE_ERROR) _lclose(file_);
}

int ArchiveFile::read_at(std::int64_t offset, void* buffer, int count) {
    // Since size_ came from a LONG, an offset below it survives the narrowing cast in the seek.
    if (file_ == HFILE_ERROR || count <= 0 || offset < 0 || offset >= size_) return 0;
    if (_llseek(file_, static_cast<LONG>(offset), 0) != static_cast<LONG>(offset)) return 0;
    UINT got = _lread(file_, buffer, static_cast<UINT>(count));
    // A failed read counts as 0 bytes.
    return got == static_cast<UINT>(HFILE_ERROR) ? 0 : static_cast<int>(got);
}

}  // namespace vtl::viewers
