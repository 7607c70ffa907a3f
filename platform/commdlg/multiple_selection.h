// OK with several names in the file-name edit of a dialog that allows
// multiple selection: each must be a plain name of the current directory
// (and exist, with OFN_FILEMUSTEXIST); the result is Windows 3.1's
// "directory name1 name2 ...".
#pragma once

#include <string>
#include <vector>

#include "commdlg/file_dialog.h"

namespace vtl::platform::commdlg {

void choose_several_files(FileDialog& d, const std::vector<std::string>& names);

}  // namespace vtl::platform::commdlg
