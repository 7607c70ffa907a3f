/*
 * Keeps one process-wide list of boot and shutdown callbacks, sorted by order as each one
 * registers; booting walks it forwards and shutdown walks it backwards.
 */
#include "kernel/component.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vtl::platform {
namespace {

struct Component {
    int order;
    std::string name;
    std::function<void()> boot;
    std::function<void()> shutdown;
};

std::vector<Component>& registry() {
    // Built on first use, so a registration made during static initialization finds the list
    // ready.
    static std::vector<Component> components;
    return components;
}

}  // namespace

ComponentRegistration::ComponentRegistration(int order, const char* name, std::function<void()> boot,
                                             std::function<void()> shutdown) {
    auto& r = registry();
    r.push_back(Component{order, name, std::move(boot), std::move(shutdown)});
    // Stable, so components of equal order keep the order they registered in.
    std::stable_sort(r.begin(), r.end(), [](const Component& a, const Component& b) { return a.order < b.order; });
}

void boot_components() {
    for (auto& c : registry())
        if (c.boot) c.boot();
}

void shutdown_components() {
    auto& r = registry();
    for (auto it = r.rbegin(); it != r.rend(); ++it)
        if (it->shutdown) it->shutdown();
}

}  // namespace vtl::platform
