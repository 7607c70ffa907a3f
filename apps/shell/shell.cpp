/*
 * Holds the one Shell and carries out changes to its groups and items. Apart from create_group,
 * which saves first and takes the group back on failure, a change goes to the list and the window
 * before the file, so false can also mean that it was made but not written.
 */
#include "shell.h"

#include "frame.h"
#include "group_window.h"
#include "progman_ids.h"

namespace progman {

Shell& shell() {
    static Shell s;
    return s;
}

int shell_message(HWND owner, UINT text_id, const std::string& arg, UINT style) {
    char caption[64] = "", format[512] = "", text[1024] = "";
    LoadString(shell().instance, IDS_TITLE, caption, sizeof caption);
    LoadString(shell().instance, text_id, format, sizeof format);
    wsprintf(text, format, arg.c_str());
    return MessageBox(owner, text, caption, style);
}

ProgramGroup* create_group(const std::string& name) {
    Shell& s = shell();
    if (ProgramGroup* existing = s.groups.find(name)) return existing;
    if (!valid_name(name)) return nullptr;
    ProgramGroup& g = s.groups.add(name);
    int section = g.section;
    // Saved before the window is made, so a failure leaves no window to destroy.
    if (!s.store.save_group(g) || !s.store.save_order(s.groups)) {
        s.store.erase_group(section);
        s.groups.remove(section);
        return nullptr;
    }
    create_group_window(g);
    update_window_menu();
    return s.groups.by_section(section);
}

bool delete_group(int section) {
    Shell& s = shell();
    if (!s.groups.by_section(section)) return false;
    if (HWND h = group_window(section)) DestroyWindow(h);
    s.groups.remove(section);
    // The number can be given out again: with groups 1 to 3, deleting 3 makes the next new group
    // 3, and a leftover dde_group would then act on that one.
    if (s.dde_group == section) s.dde_group = 0;
    if (s.active_group == section) s.active_group = 0;
    update_window_menu();
    return s.store.erase_group(section) && s.store.save_order(s.groups);
}

bool rename_group(ProgramGroup& group, const std::string& name) {
    ProgramGroup* other = shell().groups.find(name);
    // The match may be the group itself, so a change of case alone, games to Games, is allowed.
    if (!valid_name(name) || (other && other != &group)) return false;
    group.name = name;
    refresh_group_window(group, selected_item(group.section));
    update_window_menu();
    return shell().store.save_group(group);
}

bool insert_item(ProgramGroup& group, const ProgramItem& item, int position) {
    int count = static_cast<int>(group.items.size());
    // With 3 items, -1 and 7 both become 3, the end.
    if (position < 0 || position > count) position = count;
    group.items.insert(group.items.begin() + position, item);
    refresh_group_window(group, position);
    return shell().store.save_group(group);
}

bool delete_item(ProgramGroup& group, int index) {
    if (index < 0 || index >= static_cast<int>(group.items.size())) return false;
    group.items.erase(group.items.begin() + index);
    // Selects the item that moved up to index, or the new last one when the last was deleted.
    refresh_group_window(group, index);
    return shell().store.save_group(group);
}

bool change_item(ProgramGroup& group, int index, const ProgramItem& item) {
    if (index < 0 || index >= static_cast<int>(group.items.size())) return false;
    group.items[static_cast<size_t>(index)] = item;
    refresh_group_window(group, index);
    return shell().store.save_group(group);
}

bool reload(const std::string& name) {
    Shell& s = shell();
    if (name.empty()) {
        // The windows are found by the sections of the old list, so they have to go before load
        // fills it again.
        for (auto& g : s.groups.all())
            if (HWND h = group_window(g.section)) DestroyWindow(h);
        s.store.load(s.groups, s.settings);
        for (auto& g : s.groups.all()) create_group_window(g);
        s.dde_group = s.active_group = 0;
        update_window_menu();
        return true;
    }
    ProgramGroup* g = s.groups.find(name);
    if (!g) return false;
    // A group that is gone from the file is removed from the shell too.
    if (!s.store.reload(*g)) return delete_group(g->section);
    refresh_group_window(*g, selected_item(g->section));
    update_window_menu();
    return true;
}

void save_window_places() {
    Shell& s = shell();
    for (auto& g : s.groups.all()) {
        g.place = group_placement(g.section);
        // Not known, for example, for a maximized window that had no stored place.
        if (g.place.known) s.store.save_placement(g);
    }
    s.settings.frame = frame_placement();
    s.store.save_settings(s.settings);
}

}  // namespace progman
