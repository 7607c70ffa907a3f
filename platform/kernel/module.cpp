// The module table and the loader: programs and libraries of the emulated
// drives are shared objects whose SONAME is their Windows file name, so
// that an import of one module by another binds to the copy this loader
// has already opened from the drive.
#include "kernel/module.h"
#include "kernel/ansi_text.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "dos/hostpath.h"
#include "dos/open_file.h"
#include "platform/dos.h"
#include "kernel/component.h"
#include "kernel/elf_info.h"
#include "kernel/machine.h"
#include "kernel/module_internal.h"
#include "kernel/command_line.h"
#include "kernel/upper_parts.h"
#include "platform/host_probe.h"

namespace vtl::platform {
namespace {

// Owns the modules through pointers, so a Module* held by an instance or a caller stays valid
// while the list grows, until that module is unloaded.
struct ModuleTable {
    std::vector<std::unique_ptr<Module>> modules;  // in load order
    std::vector<Instance> instances;               // program instances
    // The handle given out last; allocate_handle adds 0x10 before using it, so the first one is
    // 0x0410.
    WORD next = 0x0400;
};

// Records the loaded segments of a module's shared object and the start of
// its image (its first segment's page), as the dynamic linker mapped them.
void find_segments(Module& m) {
    // The link map tells the load address and name the dynamic linker uses for this object. The
    // walk over the loaded objects then looks for the one that agrees in both, returning 0 to go
    // on and 1 to stop.
    link_map* object = nullptr;
    if (!m.dl || dlinfo(m.dl, RTLD_DI_LINKMAP, &object) != 0 || !object) return;
    struct Search {
        link_map* object;
        Module* module;
    } search{object, &m};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* s = static_cast<Search*>(data);
            if (info->dlpi_addr != s->object->l_addr || !info->dlpi_name ||
                std::strcmp(info->dlpi_name, s->object->l_name) != 0)
                return 0;
            bool first = true;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const auto& ph = info->dlpi_phdr[i];
                if (ph.p_type != PT_LOAD) continue;
                std::uintptr_t begin = info->dlpi_addr + ph.p_vaddr;
                if (first) {
                    // Rounds down to the segment's alignment: a start of 0x5234 with alignment
                    // 0x1000 gives 0x5000. An alignment of 0 is taken as 1, which leaves the
                    // address as it is.
                    std::uintptr_t align = ph.p_align ? ph.p_align : 1;
                    s->module->image_start = begin & ~(align - 1);
                    first = false;
                }
                // The end is exclusive. The size in memory is used, not the size in the file, so
                // zero-filled data at the end of a segment is covered.
                s->module->segments.emplace_back(begin, begin + ph.p_memsz);
            }
            return 1;
        },
        &search);
}

// Null before the component starts and after it stops.
ModuleTable* g_mods = nullptr;
// The modules being opened, in import order: one met again imports itself.
std::vector<std::string> g_opening;

// Echoed names are cut, so a huge name cannot flood the log.
std::string shown(const std::string& s) { return s.size() > 200 ? s.substr(0, 200) + "\xE2\x80\xA6" : s; }

// The host libraries every module needs, by soname; the modules of the
// drives are bound by this loader itself.
bool host_library_allowed(const std::string& soname) {
    static const char* const kAllowed[] = {"libvtlplatform.so", "libc.so.6",       "libm.so.6",
                                           "libstdc++.so.6",    "libgcc_s.so.1",   "ld-linux-x86-64.so.2",
                                           "ld-linux-aarch64.so.1"};
    for (const char* a : kAllowed)
        if (soname == a) return true;
    // The sanitizer build's runtimes.
    for (const char* prefix : {"libasan.so.", "libubsan.so.", "liblsan.so.", "libtsan.so."})
        if (soname.rfind(prefix, 0) == 0 && soname.find('/') == std::string::npos) return true;
    return false;
}

// A drive colon ends the directory part too, so C:CALC.EXE gives CALC.EXE.
std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of("\\/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name is cut at its first dot and raised to upper case: C:\APPS\Calc.exe becomes CALC.
// Lookups without a directory compare this form.
std::string module_name_of(const std::string& path) {
    std::string b = text::upper(base_name(path));
    size_t dot = b.find('.');
    return dot == std::string::npos ? b : b.substr(0, dot);
}

// The separator is dropped, so C:\CALC.EXE gives C: alone; find_module_file puts the backslash
// back before it adds a file name.
std::string directory_of(const std::string& dos_path) {
    size_t slash = dos_path.find_last_of('\\');
    return slash == std::string::npos ? "" : dos_path.substr(0, slash);
}

bool has_extension(const std::string& name) { return base_name(name).find('.') != std::string::npos; }
bool has_directory(const std::string& name) { return name.find_first_of("\\/:") != std::string::npos; }

// Modules and program instances draw from one range, because module_of accepts either kind and
// must be able to tell them apart. Adding 0x10 to 0xFFF0 wraps to 0, which is lifted to 0x0400.
// Staying at or above that value keeps handles distinct from the error numbers below 32 that
// LoadLibrary and WinExec return in the same place.
HANDLE allocate_handle() {
    for (;;) {
        g_mods->next = static_cast<WORD>(g_mods->next + 0x10);
        if (g_mods->next < 0x0400) g_mods->next = 0x0400;
        bool used = std::any_of(g_mods->modules.begin(), g_mods->modules.end(),
                                [](auto& m) { return m->handle == g_mods->next; }) ||
                    std::any_of(g_mods->instances.begin(), g_mods->instances.end(),
                                [](auto& i) { return i.handle == g_mods->next; });
        if (!used) return g_mods->next;
    }
}

// Looks for a module file the way Windows 3.1 does: the current directory,
// the Windows directory, the system directory, the directory of the
// current program, then the directories of PATH.
bool find_module_file(const std::string& name, const std::string& extra_dir, std::string& dos_path, std::string& host) {
    std::string file = has_extension(name) ? name : name + ".DLL";
    // A name with a directory or drive is looked up at that place alone, without the search.
    if (has_directory(file)) {
        if (!dos::full_path(file, dos_path)) return false;
        return dos::host_path_existing(dos_path, host);
    }
    std::vector<std::string> dirs;
    std::string cur;
    if (dos::full_path(".", cur)) dirs.push_back(cur);
    dirs.push_back(machine_config().windows_directory);
    dirs.push_back(machine_config().system_directory);
    if (Task* t = current_task(); t && !t->module_path.empty()) dirs.push_back(directory_of(t->module_path));
    // For an import, this is the directory of the module that asks for it.
    if (!extra_dir.empty()) dirs.push_back(extra_dir);
    if (Task* t = current_task()) {
        const char* env = t->environment.c_str();
        // The environment is a row of zero-terminated strings closed by an empty one, so the step
        // at the bottom moves past one string and its terminator.
        while (*env) {
            if (std::strncmp(env, "PATH=", 5) == 0) {
                std::string p = env + 5, part;
                // Runs one position past the text so that the last directory is added without a
                // closing semicolon. Empty pieces, as between two semicolons, are skipped.
                for (size_t i = 0; i <= p.size(); ++i) {
                    if (i == p.size() || p[i] == ';') {
                        if (!part.empty()) dirs.push_back(part);
                        part.clear();
                    } else {
                        part.push_back(p[i]);
                    }
                }
            }
            env += std::strlen(env) + 1;
        }
    }
    // The first directory that has the file wins, and dos_path is set only then. A backslash is
    // added where the directory lacks one, as a root directory may already end in it.
    for (auto& d : dirs) {
        std::string candidate = d;
        if (!candidate.empty() && candidate.back() != '\\') candidate += "\\";
        candidate += file;
        std::string full;
        if (dos::full_path(candidate, full) && dos::host_path_existing(full, host)) {
            dos_path = full;
            return true;
        }
    }
    return false;
}

// Whether the process has run out of host descriptors, so that a module
// file that was not found may only have been impossible to look at.
bool host_descriptors_exhausted() {
    // Opens a file that is expected to exist on the host, so a failure with one of these two error
    // codes points to the descriptor limit of the process or of the system.
    int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EMFILE || errno == ENFILE;
}

// The module file's DOS and host path: 0, 2 when there is none, 8 when the
// search could not look for want of host descriptors.
UINT locate_module_file(const std::string& name, const std::string& extra_dir, std::string& dos_path,
                        std::string& host) {
    if (find_module_file(name, extra_dir, dos_path, host)) return 0;
    return host_descriptors_exhausted() ? 8 : 2;
}

// Names are matched in upper case, but dlsym is case-sensitive, so export_names maps the raised
// name to the spelling in the shared object. Built-in modules have their addresses in a table and
// need no dlsym.
void* export_address(Module* m, const std::string& name) {
    std::string key = text::upper(name);
    if (m->builtin) {
        auto it = m->builtin_exports.find(key);
        return it == m->builtin_exports.end() ? nullptr : it->second;
    }
    auto it = m->export_names.find(key);
    if (it == m->export_names.end() || !m->dl) return nullptr;
    return dlsym(m->dl, it->second.c_str());
}

bool looks_like_module_file(const std::string& name) {
    std::string u = text::upper(name);
    // More than four characters are required, so a bare extension such as .DLL is no module name.
    return u.size() > 4 && (u.ends_with(".DLL") || u.ends_with(".EXE") || u.ends_with(".DRV"));
}

void unload(Module* m);

// Gives back one use. At the last one the library's WEP runs while its code is still mapped, then
// unload closes it. Built-in modules are not counted down here.
void release_library(HMODULE h) {
    Module* m = find_module(h);
    if (!m || m->builtin) return;
    if (--m->usage > 0) return;
    if (auto wep = reinterpret_cast<WEPPROC>(export_address(m, "WEP"))) wep(WEP_FREE_DLL);
    unload(m);
}

// Undoes open_module. The window manager drops the module's classes and procedures before dlclose,
// since their code goes away with it. Erasing the table entry destroys m, so its import list is
// copied first. The imports are released last and in reverse order, once nothing of the importer
// can call them; that may unload them in turn.
void unload(Module* m) {
    window_manager().unregister_module_classes(m->handle);
    if (m->dl) {
        window_manager().forget_module_procedures(m->handle);
        dlclose(m->dl);
    }
    if (m->file_fd >= 0) {
        dos::release_module_file(static_cast<dev_t>(m->file_dev), static_cast<ino_t>(m->file_ino));
        close(m->file_fd);
    }
    std::vector<HMODULE> imports = m->imports;
    auto& v = g_mods->modules;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == m; }), v.end());
    for (auto it = imports.rbegin(); it != imports.rend(); ++it) release_library(*it);
}

// Declared here because the two call each other: opening a module loads its imports, and loading
// one of those opens a file.
UINT load_library_file(const std::string& name, const std::string& extra_dir, HMODULE& out);

// Opens a module file and everything it imports. Returns 0 or a DOS-style
// error number below 32.
// The file is opened once through its drive's opener, checked, and that
// same file is what the host's loader maps (through /proc/self/fd).
UINT open_module(const std::string& dos_path, const std::string& host, Module*& out) {
    dos::DriveOpener opener("");
    dos::HostFd file;
    struct stat st;
    if (!dos::host_opener(host, opener)) return 2;
    if (unsigned err = opener.open(host, O_RDONLY, file, &st)) {
        if (err == ERROR_TOO_MANY_OPEN_FILES) return 8;  // out of host resources: out of memory, not missing
        return 2;
    }
    if (!S_ISREG(st.st_mode)) return 2;
    ElfInfo info;
    std::string error;
    // These checks come before dlopen, because mapping a shared object already runs its
    // initialisers.
    if (check_elf_file(file.get(), info, error) != ElfCheck::Good) {
        std::fprintf(stderr, "loader: %s %s\n", shown(dos_path).c_str(), error.c_str());
        return 11;
    }
    // A search path in the file could make the host's linker take libraries from outside the
    // emulated drives.
    if (!info.search_path.empty()) {
        std::fprintf(stderr, "loader: %s refused: it names a library search path (%s)\n", shown(dos_path).c_str(),
                     shown(info.search_path).c_str());
        return 11;
    }
    for (auto& n : info.needed) {
        if (n.find('/') == std::string::npos && (looks_like_module_file(n) || host_library_allowed(n))) continue;
        std::fprintf(stderr, "loader: %s refused: it imports %s, which is not a module of the machine\n",
                     shown(dos_path).c_str(), shown(n).c_str());
        return 11;
    }
    auto m = std::make_unique<Module>();
    m->handle = allocate_handle();
    m->name = module_name_of(dos_path);
    m->dos_path = dos_path;
    m->host_path = host;
    // Marks the file as being opened while its imports load, so that load_library_file can
    // recognise a cycle. The guard below removes the mark on each way out, including the error
    // returns.
    g_opening.push_back(text::upper(dos_path));
    struct Popped {
        ~Popped() { g_opening.pop_back(); }
    } popped;
    // Imports go first, so that dlopen finds them already loaded under their SONAME. If one fails,
    // the uses taken so far are given back; this module is not in the table yet and vanishes with
    // its unique_ptr.
    for (auto& n : info.needed) {
        if (!looks_like_module_file(n)) continue;
        HMODULE imp = 0;
        UINT err = load_library_file(n, directory_of(dos_path), imp);
        if (err) {
            for (auto h : m->imports) release_library(h);
            return err;
        }
        m->imports.push_back(imp);
    }
    // RTLD_NOW makes an unresolved symbol fail here instead of at its first call. RTLD_LOCAL keeps
    // the module's symbols from serving objects opened later that do not import it.
    m->dl = dlopen(dos::descriptor_path(file.get()).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m->dl) {
        std::fprintf(stderr, "loader: %s: %s\n", shown(dos_path).c_str(), dlerror());
        for (auto h : m->imports) release_library(h);
        return 11;
    }
    find_segments(*m);
    m->file_dev = st.st_dev;
    m->file_ino = st.st_ino;
    // The module keeps the descriptor until unload, which closes it and gives back the hold taken
    // on the next line.
    m->file_fd = file.release();
    dos::hold_module_file(st.st_dev, st.st_ino);
    // Must precede the export_address calls below, which look names up in this map.
    for (auto& e : info.exports) m->export_names[text::upper(e)] = e;
    auto* blob = static_cast<const unsigned char*>(export_address(m.get(), "ModuleResources"));
    auto* size = static_cast<const unsigned int*>(export_address(m.get(), "ModuleResourcesSize"));
    // Damaged resources are reported but do not stop the module from loading.
    if (blob && size && !m->resources.load(blob, *size))
        std::fprintf(stderr, "loader: %s: damaged resources\n", dos_path.c_str());
    // The table ends at the entry whose ordinal is 0.
    if (auto* ords = static_cast<const MODULEORDINAL*>(export_address(m.get(), "ModuleOrdinals")))
        for (; ords->ordinal; ++ords) m->ordinals[ords->ordinal] = ords->name;
    m->is_program = export_address(m.get(), "WinMain") != nullptr;
    out = m.get();
    // Added after its imports, so a module that was opened here stands behind them in the table.
    // unload_all_modules relies on this order when it closes from the back.
    g_mods->modules.push_back(std::move(m));
    return 0;
}

// With a directory the full DOS paths are compared, without one just the module names, so calc and
// CALC.EXE find the same entry.
Module* loaded_by_name_or_path(const std::string& name) {
    std::string full;
    bool path = has_directory(name);
    if (path && !dos::full_path(name, full)) return nullptr;
    std::string mname = module_name_of(name);
    for (auto& m : g_mods->modules) {
        if (path ? text::upper(m->dos_path) == text::upper(full) : m->name == mname) return m.get();
    }
    return nullptr;
}

// A module that is already loaded gains one use and its LibMain is not run again. Otherwise the
// file is found, opened and initialised, and out is set once all of that has succeeded.
UINT load_library_file(const std::string& name, const std::string& extra_dir, HMODULE& out) {
    if (Module* m = loaded_by_name_or_path(name)) {
        m->usage++;
        out = m->handle;
        return 0;
    }
    std::string dos_path, host;
    if (UINT err = locate_module_file(name, extra_dir, dos_path, host)) return err;
    // A module being opened is not in the table yet, so the lookup above misses it. Without this
    // test, A.DLL importing B.DLL importing A.DLL would recurse without end.
    if (std::find(g_opening.begin(), g_opening.end(), text::upper(dos_path)) != g_opening.end()) {
        std::string cycle;
        for (auto it = std::find(g_opening.begin(), g_opening.end(), text::upper(dos_path)); it != g_opening.end(); ++it)
            cycle += shown(*it) + " -> ";
        std::fprintf(stderr, "loader: import cycle refused: %s%s\n", cycle.c_str(), shown(text::upper(dos_path)).c_str());
        return 11;
    }
    Module* m = nullptr;
    if (UINT err = open_module(dos_path, host, m)) return err;
    m->usage = 1;
    if (!m->is_program) {
        if (auto lib_main = reinterpret_cast<LIBMAINPROC>(export_address(m, "LibMain"))) {
            char empty[1] = {0};
            // A library that returns 0 from LibMain is unloaded with its imports, and its WEP is
            // not called.
            if (!lib_main(m->handle, m->handle, 0, empty)) {
                unload(m);
                return 20;
            }
        }
    }
    out = m->handle;
    return 0;
}

// Runs when a task ends. Tasks without an instance are passed over; for a program, its instance is
// removed and the use that start_instance counted is given back. The last instance unloads the
// program, including one from start_task that has no shared object.
void module_task_end(Task* t) {
    if (!g_mods || !t->instance) return;
    auto& v = g_mods->instances;
    v.erase(std::remove_if(v.begin(), v.end(), [&](const Instance& i) { return i.handle == t->instance; }), v.end());
    Module* m = find_module(t->module);
    if (!m) return;
    if (--m->usage <= 0) {
        if (m->dl || !m->builtin) unload(m);
    }
}

// Makes these names known to module lookups. In a fresh table they receive the handles 0x0410,
// 0x0420, 0x0430 and 0x0440. Exports can be added later by registering the same name again.
void register_system_modules() {
    register_builtin_module("C:\\WINDOWS\\SYSTEM\\KRNL386.EXE", {});
    register_builtin_module("C:\\WINDOWS\\SYSTEM\\USER.EXE", {});
    register_builtin_module("C:\\WINDOWS\\SYSTEM\\GDI.EXE", {});
    register_builtin_module("C:\\WINDOWS\\SYSTEM\\KEYBOARD.DRV", {});
}

ComponentRegistration g_component(
    kOrderModules, "modules",
    [] {
        delete g_mods;
        g_mods = new ModuleTable();
        on_task_end(module_task_end);
        register_system_modules();
    },
    [] {
        delete g_mods;
        g_mods = nullptr;
    });

HINSTANCE previous_instance_of(Module* m) {
    HINSTANCE prev = 0;
    // Instances are appended, so the last match is the newest one still running.
    for (auto& i : g_mods->instances)
        if (i.module == m) prev = i.handle;
    return prev;
}

// Runs a new program instance on a task of its own, and lets it run until
// its first yield, as WinExec does.
HTASK start_instance(Module* m, std::function<int(HINSTANCE, HINSTANCE)> main) {
    // Asked before the new instance is recorded, or it would find itself.
    HINSTANCE prev = previous_instance_of(m);
    Instance inst{allocate_handle(), m, 0};
    HINSTANCE h = inst.handle;
    Task* t = create_task(m->dos_path, [main = std::move(main), h, prev] { return main(h, prev); });
    t->instance = h;
    t->module = m->handle;
    inst.task = t->handle;
    g_mods->instances.push_back(inst);
    m->usage++;
    // The instance is recorded and its use counted before this point, so the new program can
    // already be looked up when it first runs. The calling task marks itself ready before it gives
    // way, so that it can be scheduled again; the caller must therefore be running on a task.
    Task* self = current_task();
    self->state = TaskState::Ready;
    block_current();
    window_manager().process_incoming_sends();
    return t->handle;
}

}  // namespace

Module* find_module(HMODULE handle) {
    if (!g_mods) return nullptr;
    for (auto& m : g_mods->modules)
        if (m->handle == handle) return m.get();
    return nullptr;
}

// Accepts a module's own handle or that of a running program instance, and gives null for anything
// else.
Module* module_of(HINSTANCE handle) {
    if (Module* m = find_module(handle)) return m;
    if (!g_mods) return nullptr;
    for (auto& i : g_mods->instances)
        if (i.handle == handle) return i.module;
    return nullptr;
}

HMODULE module_handle_of(HINSTANCE instance) {
    Module* m = module_of(instance);
    // An unknown handle is passed back unchanged.
    return m ? m->handle : instance;
}

Module* find_module_by_name(const std::string& name) { return g_mods ? loaded_by_name_or_path(name) : nullptr; }

const ResourceTable* module_resources(HINSTANCE instance) {
    Module* m = module_of(instance);
    return m ? &m->resources : nullptr;
}

// The offset counts from the start of the image, not of the segment: with an image at 0x5000,
// address 0x7120 gives 0x2120. It is left untouched when no module holds the address.
Module* module_at_address(const void* address, std::uintptr_t& offset) {
    if (!g_mods || !address) return nullptr;
    auto a = reinterpret_cast<std::uintptr_t>(address);
    for (auto& m : g_mods->modules)
        for (auto& [begin, end] : m->segments)
            if (a >= begin && a < end) {
                offset = a - m->image_start;
                return m.get();
            }
    return nullptr;
}

// May be called repeatedly for one name: later calls add exports to the existing entry, replacing
// those of the same name. Export names are raised to upper case because export_address searches
// for them that way.
Module* register_builtin_module(const std::string& dos_path, const std::map<std::string, void*>& exports,
                                const unsigned char* resources, size_t resources_size) {
    if (!g_mods) return nullptr;
    std::string name = module_name_of(dos_path);
    Module* m = nullptr;
    for (auto& p : g_mods->modules)
        if (p->name == name) m = p.get();
    if (!m) {
        auto owned = std::make_unique<Module>();
        m = owned.get();
        m->handle = allocate_handle();
        m->name = name;
        m->dos_path = dos_path;
        m->builtin = true;
        m->usage = 1;
        g_mods->modules.push_back(std::move(owned));
    }
    for (auto& [k, v] : exports) m->builtin_exports[text::upper(k)] = v;
    if (resources && resources_size) m->resources.load(resources, resources_size);
    return m;
}

HINSTANCE builtin_instance(const std::string& name) {
    Module* m = find_module_by_name(name);
    return m ? m->handle : 0;
}

void unload_all_modules() {
    if (!g_mods) return;
    // Libraries learn that the system ends; then everything is closed, the
    // newest first.
    for (auto it = g_mods->modules.rbegin(); it != g_mods->modules.rend(); ++it) {
        Module* m = it->get();
        if (m->dl && !m->is_program)
            if (auto wep = reinterpret_cast<WEPPROC>(export_address(m, "WEP"))) wep(WEP_SYSTEM_EXIT);
    }
    // Closes regardless of use counts, since everything goes. The entry is removed after dlclose,
    // as it holds the handle being closed.
    while (!g_mods->modules.empty()) {
        Module* m = g_mods->modules.back().get();
        window_manager().unregister_module_classes(m->handle);
        if (m->dl) dlclose(m->dl);
        g_mods->modules.pop_back();
    }
    g_mods->instances.clear();
}

}  // namespace vtl::platform

using namespace vtl::platform;

// Returns a handle, or an error number below 32 such as 2 for a file that was not found.
HINSTANCE WINAPI LoadLibrary(LPCSTR name) {
    if (!g_mods || !name || IS_INTRESOURCE(name) || !*name) return 2;
    HMODULE h = 0;
    UINT err = load_library_file(name, "", h);
    return err ? static_cast<HINSTANCE>(err) : h;
}

void WINAPI FreeLibrary(HINSTANCE instance) {
    if (!g_mods) return;
    Module* m = module_of(instance);
    // Programs are left alone here; their uses are counted by instance and end with the task.
    if (!m || m->builtin || m->is_program) return;
    release_library(m->handle);
}

FARPROC WINAPI GetProcAddress(HINSTANCE instance, LPCSTR name) {
    Module* m = module_of(instance);
    if (!m || !name) return nullptr;
    // A name whose upper part is zero is an ordinal. It is translated to an export name first,
    // then resolved like any other.
    if (IS_INTRESOURCE(name)) {
        auto it = m->ordinals.find(static_cast<WORD>(reinterpret_cast<uintptr_t>(name)));
        if (it == m->ordinals.end()) return nullptr;
        return reinterpret_cast<FARPROC>(export_address(m, it->second));
    }
    return reinterpret_cast<FARPROC>(export_address(m, name));
}

// A number in place of a name is taken as an instance handle and turned into its module's handle.
// The use count does not change.
HMODULE WINAPI GetModuleHandle(LPCSTR name) {
    if (!g_mods || !name) return 0;
    if (IS_INTRESOURCE(name)) return module_handle_of(static_cast<HINSTANCE>(reinterpret_cast<uintptr_t>(name)));
    Module* m = loaded_by_name_or_path(name);
    return m ? m->handle : 0;
}

int WINAPI GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    // An instance of 0 stands for the program of the current task. The path is cut to fit the
    // buffer with its terminator, and the length returned is that of the cut text.
    Module* m = instance ? module_of(instance) : nullptr;
    if (!m && !instance)
        if (Task* t = current_task()) m = find_module(t->module);
    if (!m) {
        buffer[0] = '\0';
        return 0;
    }
    lstrcpyn(buffer, m->dos_path.c_str(), size);
    return lstrlen(buffer);
}

int WINAPI GetModuleUsage(HINSTANCE instance) {
    Module* m = module_of(instance);
    return m ? m->usage : 0;
}

int WINAPI GetInstanceData(HINSTANCE, BYTE*, int) { return 0; }

UINT WINAPI WinExec(LPCSTR commandLine, UINT show) {
    if (!g_mods || !commandLine) return 2;
    // The program and its arguments are split as Windows does, with double
    // quotes keeping a name with blanks together. Only modules of the
    // emulated drives are started; the arguments go to the program as
    // written, never to a host shell.
    auto start = [&]() -> UINT {
        CommandLine parsed;
        if (!split_command_line(commandLine, parsed)) return 2;
        std::string program = parsed.program;
        if (!has_extension(program)) program += ".EXE";
        // A program that is already loaded is used again, so a second start shares the module and
        // gets an instance of its own.
        Module* m = loaded_by_name_or_path(program);
        if (!m) {
            std::string dos_path, host;
            if (UINT err = locate_module_file(program, "", dos_path, host)) return err;
            if (UINT err = open_module(dos_path, host, m)) return err;
            // start_instance adds the use for the new instance, so starting from 0 lets the module
            // go when its last instance ends.
            m->usage = 0;
        }
        auto win_main = reinterpret_cast<WINMAINPROC>(export_address(m, "WinMain"));
        if (!win_main) {
            // A count of 0 means the file was opened just now for this call; a module that others
            // use stays loaded.
            if (m->usage == 0) unload(m);
            return 11;
        }
        // The new program may have ended before start_instance returns, and its instance is then
        // gone from the table. The shared value still holds the handle; if the program has not
        // begun yet, the table is searched by task instead.
        auto started = std::make_shared<HINSTANCE>(0);
        HTASK task = start_instance(m, [win_main, args = parsed.tail, show, started](HINSTANCE h, HINSTANCE prev) {
            *started = h;
            // WinMain takes a writable command line, so each instance gets its own copy, which
            // lives as long as the call.
            std::string cmd = args;
            return win_main(h, prev, cmd.data(), static_cast<int>(show));
        });
        if (*started) return *started;
        for (auto& i : g_mods->instances)
            if (i.task == task) return i.handle;
        return 2;
    };
    UINT result = start();
    // WinExec tells running out of memory or resources by 0, where the
    // loader says 8.
    if (result == 8) result = 0;
    note_exec(commandLine, show, result);
    return result;
}

namespace vtl::host {

// Starts a program whose main function is given by the host instead of loaded from a drive. The
// module entry has a path and a name but no shared object, and a second start with the same path
// reuses it while it exists.
HTASK start_task(const std::string& module_path, std::function<int(HINSTANCE, HINSTANCE)> fn,
                 const std::string& command_line) {
    if (!g_mods) return 0;
    std::string full;
    if (!dos::full_path(module_path, full)) full = text::upper(module_path);
    Module* m = nullptr;
    for (auto& p : g_mods->modules)
        if (text::upper(p->dos_path) == full) m = p.get();
    if (!m) {
        auto owned = std::make_unique<Module>();
        m = owned.get();
        m->handle = allocate_handle();
        m->name = module_name_of(full);
        m->dos_path = full;
        m->is_program = true;
        g_mods->modules.push_back(std::move(owned));
    }
    (void)command_line;
    return start_instance(m, std::move(fn));
}

}  // namespace vtl::host

namespace vtl::host {

// Registers a built-in module without exports, so that its resources can be reached through the
// returned handle; 0 means there is no module table.
HINSTANCE register_resource_module(const std::string& dos_path, const std::uint8_t* resources, size_t size) {
    platform::Module* m = platform::register_builtin_module(dos_path, {}, resources, size);
    return m ? m->handle : 0;
}

}  // namespace vtl::host
