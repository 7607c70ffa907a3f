// The archive viewer's listing over any bytes: every name it hands on is
// at most 260 characters without control characters, and reads stay in
// the file. The first byte chooses a read limit, so that short reads are
// tried too.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "viewers/lookarc/zip_listing.h"

namespace {

class FuzzArchive : public vtl::viewers::ArchiveBytes {
public:
    FuzzArchive(const uint8_t* data, size_t size, int limit) : data_(data), size_(size), limit_(limit) {}
    std::int64_t size() override { return static_cast<std::int64_t>(size_); }
    int read_at(std::int64_t offset, void* buffer, int count) override {
        if (offset < 0 || count < 0) std::abort();
        if (static_cast<size_t>(offset) >= size_) return 0;
        int n = static_cast<int>(std::min<std::int64_t>({count, static_cast<std::int64_t>(size_) - offset, limit_}));
        std::memcpy(buffer, data_ + offset, static_cast<size_t>(n));
        return n;
    }

private:
    const uint8_t* data_;
    size_t size_;
    int limit_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    int limit = data[0] < 0xF0 ? 1 << 30 : 1 + (data[0] & 0x0F) * 16;
    FuzzArchive archive(data + 1, size - 1, limit);
    long handed = 0;
    long listed = vtl::viewers::list_zip_names(archive, [&](const char* name, int length) {
        if (length < 0 || length > vtl::viewers::kZipNameLimit) std::abort();
        for (int i = 0; i < length; ++i) {
            auto c = static_cast<unsigned char>(name[i]);
            if (c < 0x20 || c == 0x7F) std::abort();
        }
        ++handed;
        return true;
    });
    if (listed != handed) std::abort();
    return 0;
}
