// A machine over a temporary host tree, with helpers to lay out host
// files and to list a directory through DOS find first and next.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/machine_fixture.h"
#include "platform/dos.h"
#include "platform/dosrt.h"

namespace vtl::test {

class DosTest : public MachineTest {
protected:
    void put_host_file(const std::string& relative, const std::string& content = "x") {
        auto p = host_path(relative);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }

    std::string host_file(const std::string& relative) {
        std::ifstream in(host_path(relative), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The names find first and next give, in their order.
    static std::vector<std::string> find_names(const char* pattern, unsigned attrib = _A_SUBDIR) {
        std::vector<std::string> names;
        find_t f;
        for (unsigned r = _dos_findfirst(pattern, attrib, &f); r == 0; r = _dos_findnext(&f)) names.push_back(f.name);
        return names;
    }

    static std::string read_dos_file(const char* path) {
        int h = -1;
        if (_dos_open(path, DOS_O_RDONLY, &h) != 0) return "<cannot open>";
        std::string out;
        char buf[256];
        unsigned n = 0;
        while (_dos_read(h, buf, sizeof buf, &n) == 0 && n > 0) out.append(buf, n);
        _dos_close(h);
        return out;
    }
};

}  // namespace vtl::test
