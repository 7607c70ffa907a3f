// Owners of what the machine hands out, found from the calling code, and
// the host's counts of them.
#include "kernel/ownership.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "kernel/component.h"
#include "kernel/machine.h"
#include "kernel/module.h"

namespace vtl::platform {
namespace {

// The return address of the outermost marked entry point running on this
// thread (each task has a thread of its own).
thread_local const void* t_caller = nullptr;

std::vector<void (*)(CountsByOwner&)>& counters() {
    static std::vector<void (*)(CountsByOwner&)> list;
    return list;
}

// The modules owners belonged to, so that what an ended program left
// behind still shows under its name.
std::map<HINSTANCE, std::string>* g_owner_names = nullptr;

ComponentRegistration g_component(
    kOrderModules + 1, "owners",
    [] {
        delete g_owner_names;
        g_owner_names = new std::map<HINSTANCE, std::string>();
    },
    [] {
        delete g_owner_names;
        g_owner_names = nullptr;
    });

void remember(HINSTANCE owner) {
    if (!g_owner_names || !owner) return;
    auto it = g_owner_names->find(owner);
    if (it != g_owner_names->end()) return;
    if (Module* m = module_of(owner)) g_owner_names->emplace(owner, m->dos_path);
}

HINSTANCE owner_for(Module* m) {
    Task* t = current_task();
    if (m->is_program && t && t->module == m->handle) return t->instance;
    return m->handle;
}

}  // namespace

ObjectCounter::ObjectCounter(void (*count)(CountsByOwner&)) { counters().push_back(count); }

HINSTANCE task_owner() {
    Task* t = current_task();
    HINSTANCE owner = t ? t->instance : 0;
    remember(owner);
    return owner;
}

CallerMark::CallerMark(const void* return_address) : outermost_(t_caller == nullptr) {
    if (outermost_) t_caller = return_address;
}

CallerMark::~CallerMark() {
    if (outermost_) t_caller = nullptr;
}

HINSTANCE calling_owner() {
    if (t_caller) {
        std::uintptr_t offset = 0;
        // A return address points after its call; one byte back is inside it.
        if (Module* m = module_at_address(static_cast<const char*>(t_caller) - 1, offset)) {
            HINSTANCE owner = owner_for(m);
            remember(owner);
            return owner;
        }
    }
    return task_owner();
}

}  // namespace vtl::platform

namespace vtl::host {

using platform::CountsByOwner;

ObjectCounts& ObjectCounts::operator+=(const ObjectCounts& o) {
    windows += o.windows;
    dcs += o.dcs;
    pens += o.pens;
    brushes += o.brushes;
    fonts += o.fonts;
    bitmaps += o.bitmaps;
    regions += o.regions;
    palettes += o.palettes;
    icons += o.icons;
    global_blocks += o.global_blocks;
    local_blocks += o.local_blocks;
    return *this;
}

std::string describe(const ObjectCounts& c) {
    const std::pair<const char*, int> parts[] = {
        {"windows", c.windows}, {"dcs", c.dcs}, {"pens", c.pens}, {"brushes", c.brushes},
        {"fonts", c.fonts}, {"bitmaps", c.bitmaps}, {"regions", c.regions}, {"palettes", c.palettes},
        {"icons", c.icons}, {"global blocks", c.global_blocks}, {"local blocks", c.local_blocks},
    };
    std::string out;
    for (auto& [name, value] : parts) {
        if (!value) continue;
        if (!out.empty()) out += ", ";
        out += std::string(name) + " " + std::to_string(value);
    }
    return out.empty() ? "nothing" : out;
}

std::ostream& operator<<(std::ostream& out, const ObjectCounts& counts) { return out << describe(counts); }

namespace {

CountsByOwner counts_by_owner() {
    CountsByOwner counts;
    if (!platform::machine_booted()) return counts;
    for (auto count : platform::counters()) count(counts);
    return counts;
}

std::string owner_name(HINSTANCE owner) {
    if (!owner) return "";
    if (platform::Module* m = platform::module_of(owner)) return m->dos_path;
    if (platform::g_owner_names) {
        auto it = platform::g_owner_names->find(owner);
        if (it != platform::g_owner_names->end()) return it->second;
    }
    char text[32];
    std::snprintf(text, sizeof text, "instance 0x%04X", static_cast<unsigned>(owner));
    return text;
}

bool names_module(const std::string& path, const std::string& file) {
    if (path.empty() || file.empty()) return false;
    if (lstrcmpi(path.c_str(), file.c_str()) == 0) return true;
    size_t slash = path.find_last_of('\\');
    return slash != std::string::npos && lstrcmpi(path.c_str() + slash + 1, file.c_str()) == 0;
}

}  // namespace

std::map<std::string, ObjectCounts> object_counts() {
    std::map<std::string, ObjectCounts> out;
    for (auto& [owner, c] : counts_by_owner()) out[owner_name(owner)] += c;
    return out;
}

ObjectCounts object_counts_of(const std::string& module_file) {
    ObjectCounts total;
    for (auto& [name, c] : object_counts())
        if (names_module(name, module_file)) total += c;
    return total;
}

ObjectCounts object_counts_of(HINSTANCE instance) {
    CountsByOwner counts = counts_by_owner();
    auto it = counts.find(instance);
    return it == counts.end() ? ObjectCounts{} : it->second;
}

ObjectCounts total_object_counts() {
    ObjectCounts total;
    for (auto& [owner, c] : counts_by_owner()) total += c;
    return total;
}

}  // namespace vtl::host
