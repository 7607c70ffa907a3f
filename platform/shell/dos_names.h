// Small helpers on DOS path strings, shared by the shell's parts.
#pragma once

#include <string>

#include "kernel/ansi_text.h"

namespace vtl::platform::shell {

using text::equal_ignoring_case;
using text::upper;
// "C:\\DIR\\NAME.EXT" -> "NAME.EXT"
std::string file_name_of(const std::string& path);
// "C:\\DIR\\NAME.EXT" -> "C:\\DIR" (empty when there is no directory)
std::string directory_of(const std::string& path);
// "NAME.EXT" -> "EXT" (empty when there is none)
std::string extension_of(const std::string& path);
bool has_directory(const std::string& name);
// dir + "\\" + name, without doubling the backslash of a root.
std::string join_path(const std::string& dir, const std::string& name);

}  // namespace vtl::platform::shell
