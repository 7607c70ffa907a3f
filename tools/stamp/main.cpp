// vtl_stamp FILE: writes the build's stamp into a linked module of the
// machine (see platform/kernel/module_stamp.h): the checksum of its loaded
// segments, into the note every module carries for it.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kernel/module_stamp.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: vtl_stamp MODULE\n");
        return 2;
    }
    std::string file = argv[1];
    std::vector<unsigned char> bytes;
    {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "vtl_stamp: %s: cannot be read\n", file.c_str());
            return 1;
        }
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const char* why = nullptr;
    if (!vtl::platform::stamp_image(bytes.data(), bytes.size(), why)) {
        std::fprintf(stderr, "vtl_stamp: %s %s\n", file.c_str(), why);
        return 1;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())).flush()) {
        std::fprintf(stderr, "vtl_stamp: %s: cannot be written\n", file.c_str());
        return 1;
    }
    return 0;
}
