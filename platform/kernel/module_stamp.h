// The stamp the build puts into every module of the machine: a note
// ("Vantrel", type kStampType) whose 8 bytes hold a checksum of the file
// bytes of the module's loaded segments, taken with those 8 bytes read as
// zero. The loader recomputes it, so a zeroed or overwritten range of code
// or data is refused like any other damage. It guards against damage, not
// against someone who means harm: anyone can compute it again.
//
// Header only, with no dependence on the rest of the platform, because the
// build's stamping tool uses it too.
#pragma once

#include <elf.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace vtl::platform {

inline constexpr std::uint32_t kStampType = 0x314C5456;  // "VTL1"
inline constexpr char kStampName[8] = "Vantrel";
inline constexpr std::size_t kStampSize = 8;

// The checksum over the loaded segments, fed in file order, in pieces of
// any size.
class StampSum {
public:
    // Each segment begins with its place and length, so moved or resized
    // segments count as damage too.
    void begin_segment(std::uint64_t offset, std::uint64_t size) {
        flush_partial();
        mix(offset);
        mix(size);
    }
    void add(const void* data, std::size_t len) {
        auto* p = static_cast<const unsigned char*>(data);
        while (len && filled_) {
            partial_[filled_++] = *p++;
            --len;
            if (filled_ == 8) flush_partial();
        }
        for (; len >= 8; p += 8, len -= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            mix(w);
        }
        while (len--) partial_[filled_++] = *p++;
    }
    std::uint64_t value() {
        flush_partial();
        std::uint64_t h = h_;
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        return h;
    }

private:
    void mix(std::uint64_t w) {
        h_ ^= w;
        h_ *= 0x100000001b3ull;
        h_ ^= h_ >> 29;
    }
    void flush_partial() {
        if (!filled_) return;
        std::uint64_t w = 0;
        std::memcpy(&w, partial_, filled_);
        mix(w ^ (std::uint64_t(filled_) << 56));
        filled_ = 0;
    }
    std::uint64_t h_ = 0xcbf29ce484222325ull;
    unsigned char partial_[8] = {};
    std::size_t filled_ = 0;
};

// Where the stamp's 8 bytes lie within the bytes of a note segment, or
// nothing when the segment holds no stamp. Notes are read as the format
// lays them out: a 12-byte header, the name and the data, each padded to 4.
inline std::optional<std::size_t> find_stamp(const unsigned char* notes, std::size_t size) {
    std::size_t at = 0;
    while (size - at >= 12) {
        std::uint32_t namesz, descsz, type;
        std::memcpy(&namesz, notes + at, 4);
        std::memcpy(&descsz, notes + at + 4, 4);
        std::memcpy(&type, notes + at + 8, 4);
        std::size_t name_at = at + 12;
        std::size_t name_room = (std::size_t(namesz) + 3) & ~std::size_t(3);
        if (name_room > size - name_at) return std::nullopt;
        std::size_t desc_at = name_at + name_room;
        std::size_t desc_room = (std::size_t(descsz) + 3) & ~std::size_t(3);
        if (desc_room > size - desc_at) return std::nullopt;
        if (type == kStampType && namesz == sizeof kStampName && descsz == kStampSize &&
            std::memcmp(notes + name_at, kStampName, sizeof kStampName) == 0)
            return desc_at;
        at = desc_at + desc_room;
    }
    return std::nullopt;
}

// The file part of one loaded segment.
struct LoadedRange {
    std::uint64_t offset, size;
};

// The checksum of the loaded segments, read through read(offset, buffer,
// length) -> bool, with the stamp's bytes at stamp_at read as zero; nothing
// when a read fails.
template <typename Read>
std::optional<std::uint64_t> stamp_sum(const std::vector<LoadedRange>& loads, std::uint64_t stamp_at, Read read) {
    constexpr std::size_t kPiece = 1 << 16;
    std::vector<unsigned char> piece(kPiece);
    StampSum sum;
    for (const LoadedRange& r : loads) {
        sum.begin_segment(r.offset, r.size);
        for (std::uint64_t done = 0; done < r.size;) {
            std::size_t len = static_cast<std::size_t>(r.size - done < kPiece ? r.size - done : kPiece);
            std::uint64_t at = r.offset + done;
            if (!read(at, piece.data(), len)) return std::nullopt;
            for (std::size_t i = 0; i < kStampSize; ++i)
                if (stamp_at + i >= at && stamp_at + i < at + len) piece[stamp_at + i - at] = 0;
            sum.add(piece.data(), len);
            done += len;
        }
    }
    return sum.value();
}

// Stamps a module's image in memory, as the build does after linking (and
// a test that edits a module's bytes on purpose does after editing). False,
// with why, when the image is no module or has no room for the stamp.
inline bool stamp_image(unsigned char* data, std::size_t size, const char*& why) {
    Elf64_Ehdr eh;
    why = "is not a module";
    if (size < sizeof eh) return false;
    std::memcpy(&eh, data, sizeof eh);
    if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64 ||
        eh.e_phentsize != sizeof(Elf64_Phdr) || eh.e_phoff > size ||
        std::uint64_t(eh.e_phnum) * sizeof(Elf64_Phdr) > size - eh.e_phoff)
        return false;
    std::vector<LoadedRange> loads;
    std::optional<std::uint64_t> stamp_at;
    for (unsigned i = 0; i < eh.e_phnum; ++i) {
        Elf64_Phdr p;
        std::memcpy(&p, data + eh.e_phoff + i * sizeof p, sizeof p);
        why = "is damaged";
        if (p.p_offset > size || p.p_filesz > size - p.p_offset) return false;
        if (p.p_type == PT_LOAD) loads.push_back({p.p_offset, p.p_filesz});
        if (p.p_type == PT_NOTE && !stamp_at)
            if (auto rel = find_stamp(data + p.p_offset, p.p_filesz)) stamp_at = p.p_offset + *rel;
    }
    why = "has no room for the stamp";
    if (!stamp_at || *stamp_at + kStampSize > size) return false;
    auto sum = stamp_sum(loads, *stamp_at, [&](std::uint64_t at, void* out, std::size_t len) {
        std::memcpy(out, data + at, len);
        return true;
    });
    std::uint64_t value = *sum;
    std::memcpy(data + *stamp_at, &value, sizeof value);
    return true;
}

}  // namespace vtl::platform
