// Vantrel on the default machine, set up as its installer will: the
// launcher in C:\VTL, the data directory C:\VTL\DATA named in WIN.INI, the
// viewer description file, the web page, and the launcher in Program
// Manager's StartUp group.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vtl::desktop {

// Adds to a machine (its drive C: folder) what of Vantrel's set-up is
// missing, taking the files from the template's drive C: folder. Every
// part is added only when it is missing, so that a setting of the user's
// stays as it is. done receives a line for each thing done; false with a
// message when a file could not be written.
bool add_vantrel_setup(const std::filesystem::path& template_c, const std::filesystem::path& c,
                       std::vector<std::string>& done, std::string& error);

}  // namespace vtl::desktop
