// The default machine: laid out on first use in the user's data directory
// from the template in the sources (machine/), and left alone afterwards,
// except that the machine's own programs and libraries are brought up to
// date with the build at each start.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/host.h"

namespace vtl::desktop {

// The user's data directory for Vantrel: $XDG_DATA_HOME/vantrel, else
// ~/.local/share/vantrel.
std::filesystem::path data_directory();

// Lays the default machine out in the data directory from the template in
// the sources unless it has been laid out before (its machine.ini exists),
// then installs each of the machine's own programs and libraries of the
// build that is missing or differs, Vantrel's among them. A machine that
// gets Vantrel for the first time also gets what of its set-up is missing
// (vantrel_install.h). The user's files and settings are never touched.
// config_path receives the machine's machine.ini, done a line for each
// thing that was done; false with a message when something failed.
bool prepare_default_machine(std::string& config_path, std::string& error, std::vector<std::string>* done = nullptr);

// Starts the machine's shell, C:\WINDOWS\PROGMAN.EXE, which starts its
// StartUp group; message says what happened. Returns its task, 0 when the
// machine has no shell or it did not start.
HTASK start_shell(std::string& message);
}  // namespace vtl::desktop
