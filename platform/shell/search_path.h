// Finding a file that is named without a directory, as Windows 3.1 finds
// programs and help files.
#pragma once

#include <string>
#include <vector>

namespace vtl::platform::shell {

// A name with a directory is made a full path and must exist. Otherwise it
// is searched in first (in order), the current directory, the Windows
// directory, the system directory and the directories of the current
// task's PATH. On success dos_path is the full DOS path.
bool find_on_search_path(const std::string& name, const std::vector<std::string>& first, std::string& dos_path);

// Whether a DOS path names an existing file or directory; full receives
// the full path.
bool dos_file_exists(const std::string& dos_path, std::string* full = nullptr);

}  // namespace vtl::platform::shell
