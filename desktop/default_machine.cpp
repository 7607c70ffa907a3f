#include "default_machine.h"

#include <cstdlib>
#include <filesystem>

#include "platform/host.h"

namespace fs = std::filesystem;

namespace vtl::desktop {

fs::path data_directory() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return fs::path(x) / "vantrel";
    if (const char* h = std::getenv("HOME"); h && *h) return fs::path(h) / ".local" / "share" / "vantrel";
    return fs::temp_directory_path() / "vantrel";
}

bool prepare_default_machine(std::string& config_path, std::string& error) {
    std::error_code ec;
    fs::path root = data_directory() / "machine";
    fs::path ini = root / "machine.ini";
    if (!fs::exists(ini)) {
        fs::create_directories(root, ec);
        fs::copy(fs::path(VTL_SOURCE_DIR) / "machine", root,
                 fs::copy_options::recursive | fs::copy_options::skip_existing, ec);
        if (ec) {
            error = "cannot lay out the default machine in " + root.string() + ": " + ec.message();
            return false;
        }
    }
    // The machine's programs and libraries are installed from the build
    // each time, so the machine runs what was built last.
    fs::path system = root / "c" / "WINDOWS" / "SYSTEM";
    fs::create_directories(system, ec);
    // A machine configured without CTL3D gets none (and loses an old copy).
    vtl::host::MachineConfig config;
    std::string config_error;
    bool ctl3d = !vtl::host::load_machine_config(ini.string(), config, config_error) || config.ctl3d;
    if (!ctl3d) fs::remove(system / "CTL3D.DLL", ec);
    if (fs::exists(VTL_MODULE_DIR)) {
        for (auto& e : fs::directory_iterator(VTL_MODULE_DIR)) {
            if (!e.is_regular_file()) continue;
            if (!ctl3d && e.path().filename() == "CTL3D.DLL") continue;
            fs::copy_file(e.path(), system / e.path().filename(), fs::copy_options::overwrite_existing, ec);
            if (ec) {
                error = "cannot install " + e.path().filename().string() + ": " + ec.message();
                return false;
            }
        }
    }
    config_path = ini.string();
    return true;
}

}  // namespace vtl::desktop
