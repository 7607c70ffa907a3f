// COMMDLG.DLL as programs see it: a module of the system directory with
// its exports for GetProcAddress and its resources (the dialog templates
// and strings), registered at boot.
#include "kernel/component.h"
#include "kernel/machine.h"
#include "kernel/module.h"
#include "platform/commdlg.h"

extern "C" const unsigned char PlatformResources_commdlg[];
extern "C" const unsigned int PlatformResources_commdlgSize;

namespace vtl::platform::commdlg {
namespace {

template <typename F>
void* address(F* f) {
    return reinterpret_cast<void*>(f);
}

void register_module() {
    std::string directory = machine_config().system_directory;
    if (!directory.empty() && directory.back() != '\\') directory += '\\';
    register_builtin_module(directory + "COMMDLG.DLL",
                            {{"GetOpenFileName", address(&GetOpenFileName)},
                             {"GetSaveFileName", address(&GetSaveFileName)},
                             {"CommDlgExtendedError", address(&CommDlgExtendedError)}},
                            PlatformResources_commdlg, PlatformResources_commdlgSize);
}

ComponentRegistration g_registration(kOrderCommdlg, "commdlg module", register_module, [] {});

}  // namespace
}  // namespace vtl::platform::commdlg
