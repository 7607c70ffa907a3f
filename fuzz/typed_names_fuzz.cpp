// The core's readers of what applications and users hand it: typed text
// split into names (quotes, slashes, blanks), and the OPENFILENAME fields
// the core reads (titles of any length, a file buffer full to nMaxFile
// without terminator, nMaxFile 0). The buffers are exactly as large as
// given, so a read past them shows.
//
// Input: a flags byte (bit 0 multiple selection), nMaxFile (one byte),
// then the text; the text is also the title and fills the file buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/structure_fields.h"
#include "core/typed_names.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    bool multiple = data[0] & 1;
    DWORD maxFile = data[1];
    std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    text = text.c_str();  // the field holds no terminator inside

    for (const std::string& name : vtl::core::split_typed_names(text.c_str(), multiple)) {
        if (name.empty() || name.find('/') != std::string::npos) std::abort();
        if (name.front() == ' ' || name.back() == ' ' || name.front() == '\t' || name.back() == '\t') std::abort();
        if (multiple && name.find('"') != std::string::npos) std::abort();
        (void)vtl::core::keeps_only_file_part(name);
    }

    std::vector<char> file(maxFile ? maxFile : 1, 'x');
    std::memcpy(file.data(), data + 2, std::min<size_t>(maxFile, size - 2));
    std::string title(reinterpret_cast<const char*>(data + 2), size - 2);
    OPENFILENAME ofn{};
    ofn.lpstrFile = maxFile ? file.data() : nullptr;
    ofn.nMaxFile = maxFile;
    ofn.lpstrTitle = title.c_str();
    char result[261];
    vtl::core::copy_result_name(ofn, result, sizeof result);
    if (std::strlen(result) > maxFile) std::abort();
    char shortTitle[65];
    if (!vtl::core::copy_structure_title(ofn, shortTitle, sizeof shortTitle) || std::strlen(shortTitle) > 64)
        std::abort();
    return 0;
}
