// The default machine: laid out on first use in the user's data directory.
#pragma once

#include <string>

namespace vtl::desktop {

// Returns the path of the default machine's configuration, creating the
// machine from the template on first use and installing the built modules
// onto its drive C:. False with a message when that fails.
bool prepare_default_machine(std::string& config_path, std::string& error);

}  // namespace vtl::desktop
