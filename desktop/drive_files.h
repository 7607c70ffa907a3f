// Writing files into a machine's drive folders from the host's side, as
// the default machine's layout and installation do before it boots. A
// file is written whole under a new name beside it and then renamed into
// place, so that a symbolic link standing there is replaced, never written
// through (it may lead off the drive), and a reader never sees half a file.
#pragma once

#include <filesystem>
#include <string>

namespace vtl::desktop {

// Whether a file, directory or link (even a dangling one) stands there.
bool entry_exists(const std::filesystem::path& p);
// Puts bytes in place of target. False with error when they cannot be
// written.
bool replace_file(const std::filesystem::path& target, const std::string& bytes, std::string& error);
// The same with the contents of a host file.
bool replace_with_copy(const std::filesystem::path& from, const std::filesystem::path& target, std::string& error);

}  // namespace vtl::desktop
