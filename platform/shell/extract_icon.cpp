// ExtractIcon and ExtractAssociatedIcon: icons of modules, icon files and
// documents, made as LoadIcon makes them.

#include "dos/hostpath.h"
#include "gdi/icons.h"
#include "kernel/resource_format.h"
#include "platform/shell.h"
#include "shell/associations.h"
#include "shell/dos_names.h"
#include "shell/module_file.h"
#include "shell/search_path.h"

namespace vtl::platform::shell {
namespace {

constexpr UINT kCountIcons = 0xFFFF;
// Shares the HICON return value with real handles, so callers must compare with > kNotAnIconFile,
// not with zero.
constexpr HICON kNotAnIconFile = 1;
constexpr size_t kMaxIconFile = 1u << 20;
constexpr int kIconPathSize = 128;

// The icon files of a file: each RT_GROUP_ICON resource of a module (which
// holds a whole .ICO file), or an icon file itself.
struct IconSource {
    FileKind kind = FileKind::Missing;
    std::unique_ptr<ModuleFileResources> module;
    std::vector<std::uint8_t> icon_file;
    // Borrowed bytes: for an icon file the pair points into icon_file, which must not change once
    // the pair is made.
    std::vector<std::pair<const std::uint8_t*, size_t>> icons;
};

// Decodes the whole file as a trial and throws the icon away; extract decodes it again when it is
// wanted.
bool is_icon_file(const std::vector<std::uint8_t>& bytes) {
    IconObject probe;
    return icon_from_file(bytes.data(), bytes.size(), false, probe);
}

void open_source(const std::string& name, IconSource& src) {
    std::string full;
    // A name that is not found leaves kind at Missing, which extract turns into 0.
    if (!find_on_search_path(name, {}, full)) return;
    src.kind = read_module_file_resources(full, src.module);
    if (src.kind == FileKind::Module) {
        for (const auto& e : src.module->table.entries())
            if (e.type_id == resfmt::kTypeGroupIcon) src.icons.emplace_back(e.data, e.size);
        return;
    }
    if (src.kind == FileKind::Other && dos::read_drive_file(full, kMaxIconFile, src.icon_file) == 0 &&
        is_icon_file(src.icon_file)) {
        // From here on an icon file passes for a module with one icon, so its count is 1 and its
        // only valid index is 0.
        src.kind = FileKind::Module;
        src.icons.emplace_back(src.icon_file.data(), src.icon_file.size());
    }
}

HICON extract(const std::string& file, UINT index) {
    IconSource src;
    open_source(file, src);
    if (src.kind == FileKind::Missing) return 0;
    if (src.kind == FileKind::Other) return kNotAnIconFile;
    // The count travels in the handle. This test must precede the range check, which would refuse
    // 0xFFFF.
    if (index == kCountIcons) return static_cast<HICON>(src.icons.size());
    if (index >= src.icons.size()) return 0;
    auto [data, size] = src.icons[index];
    IconObject icon;
    return icon_from_file(data, size, false, icon) ? add_icon(std::move(icon)) : 0;
}

}  // namespace
}  // namespace vtl::platform::shell

using namespace vtl::platform::shell;

HICON WINAPI ExtractIcon(HINSTANCE, LPCSTR file, UINT index) {
    if (!file || !*file) return 0;
    return extract(file, index);
}

HICON WINAPI ExtractAssociatedIcon(HINSTANCE, LPSTR path, LPWORD index) {
    if (path) {
        HICON icon = extract(path, index ? *index : 0);
        // Both 0 (no such icon) and 1 (not an icon file) go on to the associated program.
        if (icon > kNotAnIconFile) return icon;
        std::string program;
        // Results above 32 mean success. A program that is its own association has just been tried
        // under this path, so it is not opened again.
        if (find_program_for(path, "", program) > 32 && !equal_ignoring_case(program, path)) {
            icon = extract(program, 0);
            if (icon > kNotAnIconFile) {
                // The caller's path is overwritten with the program that supplied the icon, at
                // most 127 characters and a terminator, so the buffer must hold 128. The index
                // becomes 0 to match.
                lstrcpyn(path, program.c_str(), kIconPathSize);
                if (index) *index = 0;
                return icon;
            }
        }
    }
    return LoadIcon(0, IDI_QUESTION);
}
