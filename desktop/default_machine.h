// The default machine: laid out on first use in the user's data directory.
#pragma once

#include <filesystem>
#include <string>

namespace vtl::desktop {

// The user's data directory for Vantrel: $XDG_DATA_HOME/vantrel, else
// ~/.local/share/vantrel.
std::filesystem::path data_directory();

// Returns the path of the default machine's configuration, creating the
// machine from the template on first use and installing the built modules
// onto its drive C:. False with a message when that fails.
bool prepare_default_machine(std::string& config_path, std::string& error);

}  // namespace vtl::desktop
