// INI files (WIN.INI and private profiles): parsing keeps the text byte for
// byte, and edits leave every other line alone.
#include <cstdlib>
#include <string>

#include "kernel/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    auto ini = vtl::platform::IniFile::parse(text);
    if (ini.text() != text) std::abort();
    for (auto& s : ini.sections()) {
        for (auto& k : ini.keys(s)) (void)ini.value(s, k);
    }
    ini.set("Vantrel", "VTL_Path", "C:\\VTL");
    auto again = vtl::platform::IniFile::parse(ini.text());
    auto v = again.value("Vantrel", "VTL_Path");
    if (!v || *v != "C:\\VTL") std::abort();
    return 0;
}
