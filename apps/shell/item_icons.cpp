#include "item_icons.h"

#include <map>
#include <string>

#include "dos_paths.h"
#include "platform/shell.h"
#include "shell.h"

namespace progman {
namespace {

std::map<std::string, HICON>& icons() {
    static std::map<std::string, HICON> cache;
    return cache;
}

// The file the icon comes from: the item's icon file, else the program the
// command line runs (a document's program is the one associated with it).
std::string icon_file(const ProgramItem& item) {
    if (!item.icon_path.empty()) return item.icon_path;
    CommandParts parts;
    if (!split_command(item.command, parts)) return "";
    char program[MAX_PATH] = "";
    if (FindExecutable(parts.program.c_str(), item.directory.empty() ? nullptr : item.directory.c_str(), program) <= 32)
        return parts.program;
    return program;
}

}  // namespace

HICON item_icon(const ProgramItem& item) {
    // Items that name the same icon share it; the file is looked for once.
    std::string key =
        item.icon_path + "," + std::to_string(item.icon_index) + "|" + item.command + "|" + item.directory;
    auto& cache = icons();
    auto it = cache.find(key);
    if (it == cache.end()) {
        std::string file = icon_file(item);
        UINT index = item.icon_path.empty() ? 0 : static_cast<UINT>(item.icon_index);
        HICON icon = file.empty() ? 0 : ExtractIcon(shell().instance, file.c_str(), index);
        it = cache.emplace(key, icon > 1 ? icon : 0).first;
    }
    return it->second ? it->second : LoadIcon(0, IDI_APPLICATION);
}

void free_item_icons() {
    for (auto& [key, icon] : icons())
        if (icon) DestroyIcon(icon);
    icons().clear();
}

}  // namespace progman
