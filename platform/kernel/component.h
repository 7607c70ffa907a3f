// Parts of the machine that keep state register here, so that booting
// resets them and shutting down frees them, in a fixed order.
#pragma once

#include <functional>

namespace vtl::platform {

struct ComponentRegistration {
    // Lower orders boot first and shut down last.
    ComponentRegistration(int order, const char* name, std::function<void()> boot, std::function<void()> shutdown);
};

void boot_components();
void shutdown_components();

// Orders of the platform's components.
enum ComponentOrder {
    kOrderClock = 10,
    kOrderAtoms = 20,
    kOrderMemory = 30,
    kOrderDos = 40,
    kOrderProfiles = 50,
    kOrderModules = 60,
    kOrderGdi = 70,
    kOrderUser = 80,
    kOrderControls = 90,
    kOrderShell = 100,
    kOrderCommdlg = 110,
};

}  // namespace vtl::platform
