// The files selected in an attached dialog's file list, as the OK press
// and the file functions take them.
#pragma once

#include <string>
#include <vector>

#include "core/vtllib.h"

namespace vtl::core {

struct SelectedFile {
    std::string path;   // full DOS path, lower case
    std::string shown;  // the long name's file part, or the DOS name
    bool isLong;
};

// In list order: every selected entry when the dialog takes several
// files, else the current one.
std::vector<SelectedFile> selected_files(LPDLGCONTEXT c, HWND list);

}  // namespace vtl::core
