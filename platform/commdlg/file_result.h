// The result of a file dialog as OPENFILENAME carries it: lpstrFile with
// nFileOffset and nFileExtension, and lpstrFileTitle.
#pragma once

#include <string>
#include <vector>

#include "platform/commdlg.h"

namespace vtl::platform::commdlg {

struct FileResult {
    std::string file;   // what lpstrFile receives
    UINT offset = 0;    // nFileOffset
    UINT extension = 0; // nFileExtension
    std::string title;  // what lpstrFileTitle receives
};

// One file: its full path. The extension offset is that of the character
// after the dot, or of the terminator when the name has no extension.
FileResult single_file_result(const std::string& full_path);
// Several files of one directory, as Windows 3.1 gives them: the
// directory, then each name after a blank ("C:\\DOCS A.TXT B.TXT").
// nFileOffset is that of the first name; nFileExtension is 0.
FileResult multiple_file_result(const std::string& directory, const std::vector<std::string>& names);

// Writes the result into the structure. False, with the size needed in
// the first two bytes of lpstrFile, when nMaxFile is too small.
bool write_file_result(OPENFILENAME& ofn, const FileResult& result);

}  // namespace vtl::platform::commdlg
