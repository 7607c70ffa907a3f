// A booted machine with the support library's file layer, database and
// settings store started afresh, and helpers to build and read the files
// of drive C: byte by byte from the host.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/database.h"
#include "support/fileio.h"
#include "support/settings.h"
#include "support_fixture.h"

namespace vtl::test {

using Bytes = std::vector<BYTE>;

class SupportFilesTest : public SupportTest {
protected:
    void SetUp() override {
        SupportTest::SetUp();
        support::detail::reset_file_layer();
        support::detail::reset_databases();
        support::detail::reset_settings();
        FILE_ENABLELFN(0);
    }

    void write_host(const std::string& relative, const Bytes& bytes) {
        std::filesystem::create_directories(host_path(relative).parent_path());
        std::ofstream(host_path(relative), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void write_host(const std::string& relative, const std::string& text) {
        write_host(relative, Bytes(text.begin(), text.end()));
    }
    Bytes read_host(const std::string& relative) const {
        std::ifstream in(host_path(relative), std::ios::binary);
        return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::string read_text(const std::string& relative) const {
        Bytes b = read_host(relative);
        return std::string(b.begin(), b.end());
    }
    bool host_exists(const std::string& relative) const { return std::filesystem::exists(host_path(relative)); }
    // The names in a host directory, sorted.
    std::vector<std::string> host_names(const std::string& relative = "") const;
};

// Little-endian pieces of hand-built files.
inline void put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}
inline void put32(Bytes& b, std::int64_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<BYTE>(static_cast<std::uint32_t>(v) >> (8 * i)));
}
inline unsigned get16(const Bytes& b, size_t at) { return b[at] | b[at + 1] << 8; }
inline std::int32_t get32(const Bytes& b, size_t at) {
    return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// An index record as the index file holds it.
struct IndexRecord {
    std::int64_t position;
    std::int64_t size;
    std::string name;
};
inline Bytes index_file(unsigned count, const std::vector<IndexRecord>& records) {
    Bytes b;
    put16(b, count);
    for (const auto& r : records) {
        put32(b, r.position);
        put32(b, r.size);
        std::string name = r.name.substr(0, 127);
        b.insert(b.end(), name.begin(), name.end());
        b.insert(b.end(), 128 - name.size(), 0);
    }
    return b;
}
// The records an index file holds (as many as the count says and are whole).
inline std::vector<IndexRecord> index_records(const Bytes& b) {
    std::vector<IndexRecord> out;
    if (b.size() < 2) return out;
    for (unsigned i = 0; i < get16(b, 0) && 2 + 136 * (i + 1) <= b.size(); ++i) {
        size_t at = 2 + 136 * i;
        const char* name = reinterpret_cast<const char*>(&b[at + 8]);
        out.push_back({get32(b, at), get32(b, at + 4), std::string(name, strnlen(name, 128))});
    }
    return out;
}
inline bool operator==(const IndexRecord& a, const IndexRecord& b) {
    return a.position == b.position && a.size == b.size && a.name == b.name;
}
inline std::ostream& operator<<(std::ostream& os, const IndexRecord& r) {
    return os << "{" << r.position << ", " << r.size << ", \"" << r.name << "\"}";
}

}  // namespace vtl::test
