// Building and storing the result of a file dialog.
#include "commdlg/file_result.h"

#include <cstring>

namespace vtl::platform::commdlg {

// Works out the strings and offsets for one or several chosen files, and copies them into the
// caller's structure. For C:\DOCS\A.TXT the last separator is at 7, so the offset is 8, the title
// A.TXT and the extension offset 8 + 1 + 1 = 10. A colon counts as a separator too, for names such
// as C:A.TXT.
FileResult single_file_result(const std::string& full_path) {
    FileResult r;
    r.file = full_path;
    size_t slash = full_path.find_last_of("\\:");
    r.offset = slash == std::string::npos ? 0 : static_cast<UINT>(slash + 1);
    r.title = full_path.substr(r.offset);
    size_t dot = r.title.find_last_of('.');
    r.extension = dot == std::string::npos ? static_cast<UINT>(full_path.size()) : r.offset + static_cast<UINT>(dot + 1);
    return r;
}

FileResult multiple_file_result(const std::string& directory, const std::vector<std::string>& names) {
    FileResult r;
    r.file = directory;
    // The blank after the directory accounts for the 1: C:\DOCS has 7 characters, so the first
    // name starts at 8.
    r.offset = static_cast<UINT>(directory.size() + 1);
    for (const auto& n : names) r.file += " " + n;
    r.extension = 0;
    if (!names.empty()) r.title = names.front();
    return r;
}

bool write_file_result(OPENFILENAME& ofn, const FileResult& result) {
    if (!ofn.lpstrFile) return false;
    if (result.file.size() + 1 > ofn.nMaxFile) {
        // A buffer with no room for a WORD is left untouched; the size reported counts the
        // terminator.
        if (ofn.nMaxFile >= sizeof(WORD)) {
            WORD needed = static_cast<WORD>(result.file.size() + 1);
            std::memcpy(ofn.lpstrFile, &needed, sizeof needed);
        }
        return false;
    }
    std::memcpy(ofn.lpstrFile, result.file.c_str(), result.file.size() + 1);
    ofn.nFileOffset = result.offset;
    ofn.nFileExtension = result.extension;
    // The title is optional, and lstrcpyn shortens one that is too long without making the call
    // fail.
    if (ofn.lpstrFileTitle && ofn.nMaxFileTitle > 0)
        lstrcpyn(ofn.lpstrFileTitle, result.title.c_str(), static_cast<int>(ofn.nMaxFileTitle));
    return true;
}

}  // namespace vtl::platform::commdlg
