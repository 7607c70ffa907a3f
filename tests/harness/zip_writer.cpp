#include "harness/zip_writer.h"

#include <cstdint>

namespace vtl::test {

namespace {

void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string make_zip(const std::vector<std::string>& names) {
    std::string data, central;
    for (const std::string& name : names) {
        std::uint32_t offset = static_cast<std::uint32_t>(data.size());
        put(data, 0x04034b50, 4);
        put(data, 10, 2);  // version needed
        put(data, 0, 2);   // flags
        put(data, 0, 2);   // stored
        put(data, 0, 4);   // time and date
        put(data, 0, 4);   // CRC of nothing
        put(data, 0, 4);
        put(data, 0, 4);
        put(data, static_cast<std::uint32_t>(name.size()), 2);
        put(data, 0, 2);
        data += name;
        put(central, 0x02014b50, 4);
        put(central, 10, 2);  // made by
        put(central, 10, 2);
        put(central, 0, 2);
        put(central, 0, 2);
        put(central, 0, 4);
        put(central, 0, 4);
        put(central, 0, 4);
        put(central, 0, 4);
        put(central, static_cast<std::uint32_t>(name.size()), 2);
        put(central, 0, 2);  // extra
        put(central, 0, 2);  // comment
        put(central, 0, 2);  // disk
        put(central, 0, 2);  // internal attributes
        put(central, 0, 4);  // external attributes
        put(central, offset, 4);
        central += name;
    }
    std::string out = data + central;
    put(out, 0x06054b50, 4);
    put(out, 0, 4);
    put(out, static_cast<std::uint32_t>(names.size()), 2);
    put(out, static_cast<std::uint32_t>(names.size()), 2);
    put(out, static_cast<std::uint32_t>(central.size()), 4);
    put(out, static_cast<std::uint32_t>(data.size()), 4);
    put(out, 0, 2);
    return out;
}

}  // namespace vtl::test
