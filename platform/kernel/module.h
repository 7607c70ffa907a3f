// Modules of the machine: the platform's own (KERNEL, USER, COMMDLG, ...)
// and programs and libraries loaded from the emulated drives as shared
// objects.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/resources.h"
#include "platform/win.h"

namespace vtl::platform {

struct Module {
    HMODULE handle = 0;
    std::string name;       // module name: the upper-case base name ("COMMDLG")
    std::string dos_path;   // "C:\\WINDOWS\\SYSTEM\\COMMDLG.DLL"
    std::string host_path;  // the shared object on the host, empty for built-in modules
    void* dl = nullptr;     // dlopen handle
    int file_fd = -1;       // the file that was checked and loaded, held open while loaded
    unsigned long long file_dev = 0, file_ino = 0;
    bool is_program = false;
    bool builtin = false;
    int usage = 0;          // load count (libraries) or running instances (programs)
    std::map<std::string, std::string> export_names;  // upper-case name -> real symbol
    std::map<std::string, void*> builtin_exports;     // upper-case name -> address (built-in modules)
    std::map<WORD, std::string> ordinals;
    std::vector<HMODULE> imports;  // modules loaded because this one imports them
    ResourceTable resources;
    // Where the shared object lies in memory: the start of its image and
    // its loaded segments, found once at load so that telling which module
    // an address belongs to is a few comparisons.
    std::uintptr_t image_start = 0;
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> segments;  // [begin, end)
};

// An instance of a program (each running copy has its own) or of a library
// (one, equal to the module handle).
struct Instance {
    HINSTANCE handle = 0;
    Module* module = nullptr;
    HTASK task = 0;
};

Module* find_module(HMODULE handle);
// Accepts a module or an instance handle.
Module* module_of(HINSTANCE handle);
Module* find_module_by_name(const std::string& name);
// The resources of the module an instance or module handle names; null for
// unknown handles.
const ResourceTable* module_resources(HINSTANCE instance);

// The module loaded from a drive whose image holds the address, and the
// address's offset from the start of that image; null for an address of
// no such module (the platform's own modules have no image of their own).
Module* module_at_address(const void* address, std::uintptr_t& offset);

// Registers one of the platform's own modules. Exports are looked up by
// name ignoring case.
Module* register_builtin_module(const std::string& dos_path, const std::map<std::string, void*>& exports,
                                const unsigned char* resources = nullptr, size_t resources_size = 0);
// The instance handle of a built-in module by its name ("USER", "COMMDLG").
HINSTANCE builtin_instance(const std::string& name);

}  // namespace vtl::platform
