// The names of the entries of a ZIP archive, in archive order, as the
// archive viewer shows them: in the ANSI character set and lower case.
#pragma once

#include <cstdint>
#include <functional>

namespace vtl::viewers {

// A name is shown with at most this many characters.
inline constexpr int kZipNameLimit = 260;

// The archive's bytes: its size and reads at an offset (the number of
// bytes read, fewer at the end of the file or on an error).
class ArchiveBytes {
public:
    virtual ~ArchiveBytes() = default;
    virtual std::int64_t size() = 0;
    virtual int read_at(std::int64_t offset, void* buffer, int count) = 0;
};

// Called with each name (not zero-ended); listing stops when it returns
// false.
using ZipNameSink = std::function<bool(const char* name, int length)>;

// Lists the archive from its central directory, or, when it has none that
// can be found, by walking its local headers from the start. Nothing the
// archive says is trusted: a damaged archive lists the entries read up to
// the damage. The number of names listed.
long list_zip_names(ArchiveBytes& archive, const ZipNameSink& sink);

}  // namespace vtl::viewers
