// The ZIP listing. The central directory is found through the end record
// (and the ZIP64 end record through its locator); data before the first
// entry (a self-extracting program) is found by where the directory
// really lies. Every count, length and offset read is checked against the
// file before it is used.
#include "viewers/lookarc/zip_listing.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/win.h"

namespace vtl::viewers {

namespace {

constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEnd64Signature = 0x06064b50;
constexpr std::uint32_t kLocator64Signature = 0x07064b50;
constexpr int kLocalSize = 30;
constexpr int kCentralSize = 46;
constexpr int kEndSize = 22;
constexpr int kEnd64Size = 56;
constexpr int kLocatorSize = 20;
constexpr int kMaxComment = 65535;
constexpr int kChunk = 1 << 16;
// Flag bit 11: name and comment are UTF-8.
constexpr unsigned kUtf8Flag = 0x0800;
// Flag bit 3: sizes follow the data in a data descriptor.
constexpr unsigned kDescriptorFlag = 0x0008;
constexpr unsigned kZip64Extra = 0x0001;
constexpr unsigned kUnicodePathExtra = 0x7075;
constexpr std::uint32_t kUnknownSize = 0xFFFFFFFF;

std::uint16_t u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t u32(const std::uint8_t* p) { return u16(p) | (static_cast<std::uint32_t>(u16(p + 2)) << 16); }
std::uint64_t u64(const std::uint8_t* p) { return u32(p) | (static_cast<std::uint64_t>(u32(p + 4)) << 32); }

// The archive's bytes read forward in large chunks.
class Window {
public:
    Window(ArchiveBytes& archive, std::int64_t size) : archive_(archive), size_(size) {}

    // count bytes at offset, or null when they are not all in the file.
    const std::uint8_t* at(std::int64_t offset, int count) {
        if (offset < 0 || count < 0 || offset > size_ - count) return nullptr;
        if (offset >= start_ && offset + count <= start_ + filled_)
            return buffer_.data() + (offset - start_);
        std::int64_t want = std::min<std::int64_t>(std::max(count, kChunk), size_ - offset);
        buffer_.resize(static_cast<size_t>(want));
        int got = archive_.read_at(offset, buffer_.data(), static_cast<int>(want));
        start_ = offset;
        filled_ = std::clamp(got, 0, static_cast<int>(want));
        return filled_ >= count ? buffer_.data() : nullptr;
    }

private:
    ArchiveBytes& archive_;
    std::int64_t size_;
    std::vector<std::uint8_t> buffer_;
    std::int64_t start_ = 0;
    int filled_ = 0;
};

// ---- Names in the ANSI character set

constexpr auto kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}();

std::uint32_t crc32(const std::uint8_t* p, int n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (int i = 0; i < n; ++i) c = kCrcTable[(c ^ p[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Code page 1252 from 0x80 to 0x9F; 0 where it has no character.
constexpr char16_t kAnsi80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                  0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The ANSI character of a Unicode one, '?' when there is none. Control
// characters become '?' too, so that a name is always one line.
char ansi_of(char32_t u) {
    if (u < 0x20 || u == 0x7F) return '?';
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<char>(u);
    for (int i = 0; i < 32; ++i)
        if (kAnsi80[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}

// One UTF-8 character at p[i], i advanced past it; a byte that does not
// begin a well-formed character stands for itself and gives U+FFFD.
char32_t next_utf8(const std::uint8_t* p, int n, int& i) {
    std::uint8_t b = p[i++];
    if (b < 0x80) return b;
    int more = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (more < 0 || b > 0xF4 || i + more > n) return 0xFFFD;
    char32_t u = b & (0x3F >> more);
    for (int k = 0; k < more; ++k) {
        if ((p[i + k] & 0xC0) != 0x80) return 0xFFFD;
        u = (u << 6) | (p[i + k] & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (u < kSmallest[more] || u > 0x10FFFF || (u >= 0xD800 && u <= 0xDFFF)) return 0xFFFD;
    i += more;
    return u;
}

int ansi_from_utf8(const std::uint8_t* raw, int n, char* out) {
    int length = 0;
    for (int i = 0; i < n && length < kZipNameLimit;) out[length++] = ansi_of(next_utf8(raw, n, i));
    return length;
}

// OEM characters through the machine's conversion; one that does not come
// back the same has no ANSI form (the conversion gave a look-alike).
int ansi_from_oem(const std::uint8_t* raw, int n, char* out) {
    int length = std::min(n, kZipNameLimit);
    for (int i = 0; i < length; ++i) {
        char c = static_cast<char>(raw[i]);
        if (raw[i] < 0x20 || raw[i] == 0x7F) {
            c = '?';
        } else if (raw[i] >= 0x80) {
            char ansi = 0, back = 0;
            OemToAnsiBuff(&c, &ansi, 1);
            AnsiToOemBuff(&ansi, &back, 1);
            c = back == c ? ansi : '?';
        }
        out[i] = c;
    }
    return length;
}

// The UTF-8 name of a Unicode path extra field that belongs to the stored
// name (its CRC matches), or null.
const std::uint8_t* unicode_path(const std::uint8_t* extra, int extra_length, const std::uint8_t* raw, int n,
                                 int& length) {
    for (int at = 0; at + 4 <= extra_length;) {
        unsigned id = u16(extra + at);
        int size = u16(extra + at + 2);
        const std::uint8_t* data = extra + at + 4;
        if (at + 4 + size > extra_length) break;
        if (id == kUnicodePathExtra && size >= 5 && data[0] == 1 && u32(data + 1) == crc32(raw, n)) {
            length = size - 5;
            return data + 5;
        }
        at += 4 + size;
    }
    return nullptr;
}

// Converts and lower-cases one name and hands it on.
bool emit(const ZipNameSink& sink, const std::uint8_t* raw, int n, bool utf8, const std::uint8_t* extra,
          int extra_length) {
    char name[kZipNameLimit];
    int unicode_length = 0;
    int length;
    if (const std::uint8_t* unicode = unicode_path(extra, extra_length, raw, n, unicode_length))
        length = ansi_from_utf8(unicode, unicode_length, name);
    else
        length = utf8 ? ansi_from_utf8(raw, n, name) : ansi_from_oem(raw, n, name);
    AnsiLowerBuff(name, static_cast<UINT>(length));
    return sink(name, length);
}

// ---- The central directory

struct Directory {
    std::int64_t start = 0;
    std::int64_t end = 0;  // where the end records begin
    bool empty = false;    // an archive of no entries
};

// The end record: the last one in the final 65,557 bytes whose comment
// ends the file, else the last one whose comment lies inside it.
std::int64_t find_end_record(Window& window, std::int64_t size) {
    std::int64_t tail = std::min<std::int64_t>(size, kEndSize + kMaxComment);
    if (tail < kEndSize) return -1;
    const std::uint8_t* t = window.at(size - tail, static_cast<int>(tail));
    if (!t) return -1;
    std::int64_t found = -1;
    for (std::int64_t i = tail - kEndSize; i >= 0; --i) {
        if (u32(t + i) != kEndSignature) continue;
        std::int64_t at = size - tail + i;
        std::int64_t comment_end = at + kEndSize + u16(t + i + 20);
        if (comment_end == size) return at;
        if (comment_end < size && found < 0) found = at;
    }
    return found;
}

bool is_central_header(Window& window, std::int64_t at, std::int64_t end) {
    if (at < 0 || at > end - kCentralSize) return false;
    const std::uint8_t* p = window.at(at, 4);
    return p && u32(p) == kCentralSignature;
}

bool fits_offset(std::uint64_t value) { return value < (static_cast<std::uint64_t>(1) << 62); }

bool find_directory(Window& window, std::int64_t size, Directory& directory) {
    std::int64_t end_at = find_end_record(window, size);
    if (end_at < 0) return false;
    const std::uint8_t* e = window.at(end_at, kEndSize);
    if (!e) return false;
    std::uint64_t entries = u16(e + 10);
    std::uint64_t directory_size = u32(e + 12);
    std::uint64_t directory_offset = u32(e + 16);
    directory.end = end_at;
    // The ZIP64 end record, where its locator says or just before the
    // locator (when data was put before the archive).
    if (end_at >= kLocatorSize + kEnd64Size)
        if (const std::uint8_t* l = window.at(end_at - kLocatorSize, kLocatorSize); l && u32(l) == kLocator64Signature) {
            std::uint64_t recorded = u64(l + 8);
            std::int64_t before_locator = end_at - kLocatorSize - kEnd64Size;
            for (std::int64_t at : {fits_offset(recorded) ? static_cast<std::int64_t>(recorded) : -1, before_locator}) {
                if (at < 0 || at > before_locator) continue;
                const std::uint8_t* z = window.at(at, kEnd64Size);
                if (!z || u32(z) != kEnd64Signature) continue;
                entries = u64(z + 32);
                directory_size = u64(z + 40);
                directory_offset = u64(z + 48);
                directory.end = at;
                break;
            }
        }
    if (entries == 0 && directory_size == 0) {
        directory.empty = true;
        return true;
    }
    if (fits_offset(directory_offset) &&
        is_central_header(window, static_cast<std::int64_t>(directory_offset), directory.end)) {
        directory.start = static_cast<std::int64_t>(directory_offset);
        return true;
    }
    // Offsets written before data was put in front of the archive.
    if (directory_size <= static_cast<std::uint64_t>(directory.end) &&
        is_central_header(window, directory.end - static_cast<std::int64_t>(directory_size), directory.end)) {
        directory.start = directory.end - static_cast<std::int64_t>(directory_size);
        return true;
    }
    return false;
}

long list_directory(Window& window, const Directory& directory, const ZipNameSink& sink) {
    long listed = 0;
    std::int64_t at = directory.start;
    while (at <= directory.end - kCentralSize) {
        const std::uint8_t* h = window.at(at, kCentralSize);
        if (!h || u32(h) != kCentralSignature) break;
        unsigned flags = u16(h + 8);
        int name_length = u16(h + 28);
        int extra_length = u16(h + 30);
        int comment_length = u16(h + 32);
        std::int64_t record = kCentralSize + name_length + extra_length + comment_length;
        // A name past the directory's end is damage: the listing ends.
        if (at + kCentralSize + name_length > directory.end) break;
        if (at + kCentralSize + name_length + extra_length > directory.end) extra_length = 0;
        const std::uint8_t* p = window.at(at, kCentralSize + name_length + extra_length);
        if (!p) break;
        const std::uint8_t* name = p + kCentralSize;
        if (!emit(sink, name, name_length, flags & kUtf8Flag, name + name_length, extra_length)) break;
        ++listed;
        at += record;
    }
    return listed;
}

// ---- The local headers, when no central directory can be found

// The compressed size of a local header, from its ZIP64 extra field when
// the header says so; false when it cannot be known.
bool compressed_size(ArchiveBytes& archive, std::int64_t at, const std::uint8_t* header, std::uint64_t& size) {
    size = u32(header + 18);
    if (size != kUnknownSize) return true;
    int extra_length = u16(header + 28);
    if (extra_length == 0) return false;
    std::vector<std::uint8_t> extra(static_cast<size_t>(extra_length));
    std::int64_t extra_at = at + kLocalSize + u16(header + 26);
    if (archive.read_at(extra_at, extra.data(), extra_length) != extra_length) return false;
    for (int i = 0; i + 4 <= extra_length;) {
        int field = u16(&extra[i + 2]);
        if (i + 4 + field > extra_length) break;
        // Both sizes are there in a local header, the original size first.
        if (u16(&extra[i]) == kZip64Extra && field >= 16) {
            size = u64(&extra[i + 4 + 8]);
            return true;
        }
        i += 4 + field;
    }
    return false;
}

long walk_local_headers(ArchiveBytes& archive, std::int64_t size, const ZipNameSink& sink) {
    long listed = 0;
    std::uint8_t buffer[kLocalSize + kZipNameLimit];
    std::int64_t at = 0;
    while (at <= size - kLocalSize) {
        int got = archive.read_at(at, buffer, sizeof buffer);
        if (got < kLocalSize || got > static_cast<int>(sizeof buffer) || u32(buffer) != kLocalSignature) break;
        unsigned flags = u16(buffer + 6);
        int name_length = u16(buffer + 26);
        int taken = std::min({name_length, kZipNameLimit, got - kLocalSize});
        if (!emit(sink, buffer + kLocalSize, taken, flags & kUtf8Flag, nullptr, 0)) break;
        ++listed;
        std::uint64_t data_size = 0;
        if (!compressed_size(archive, at, buffer, data_size) || !fits_offset(data_size)) break;
        // Sizes kept after the data: where the next header lies is unknown.
        if ((flags & kDescriptorFlag) && data_size == 0) break;
        std::int64_t next = at + kLocalSize + name_length + u16(buffer + 28) + static_cast<std::int64_t>(data_size);
        if (next <= at || next >= size) break;
        at = next;
    }
    return listed;
}

}  // namespace

long list_zip_names(ArchiveBytes& archive, const ZipNameSink& sink) {
    std::int64_t size = archive.size();
    if (size <= 0) return 0;
    Window window(archive, size);
    Directory directory;
    if (find_directory(window, size, directory))
        return directory.empty ? 0 : list_directory(window, directory, sink);
    return walk_local_headers(archive, size, sink);
}

}  // namespace vtl::viewers
