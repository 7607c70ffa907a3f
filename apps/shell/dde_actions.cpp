/*
 * Carries out the commands that arrive by DDE: run_dde_command finds the name in a table and calls
 * its function, which checks the arguments and returns false when it refuses or fails. Two values
 * in shell() last from one command to the next. dde_group is the group that item commands work on,
 * set by CreateGroup and ShowGroup, and replace_at is the place ReplaceItem leaves for the next
 * AddItem. Clients therefore have to name a group before its items, and replace before they add.
 */
#include "dde_actions.h"

#include <string>

#include "dos_paths.h"
#include "frame.h"
#include "group_window.h"
#include "shell.h"

namespace progman {
namespace {

using Args = std::vector<std::string>;

// Reads a whole decimal number within low and high; value is written only on success. Six
// characters are enough for "-32768" and keep v at 999999 or less, so it cannot overflow. A lone
// "-" is refused.
bool number(const std::string& text, int low, int high, int& value) {
    if (text.empty() || text.size() > 6) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    if (text[0] == '-') v = -v;
    if (v < low || v > high) return false;
    value = static_cast<int>(v);
    return true;
}

// Looked up anew from the stored section for each command; callers must test for null.
ProgramGroup* dde_group() { return shell().groups.by_section(shell().dde_group); }

bool create_group_command(const Args& a) {
    if (a.empty() || a.size() > 2) return false;
    ProgramGroup* g = create_group(a[0]);
    if (!g) return false;
    shell().dde_group = g->section;
    // A place left by ReplaceItem belongs to the group used before, so it is dropped when the
    // group changes.
    shell().replace_at = -1;
    show_group_window(g->section, SW_SHOWNORMAL);
    return true;
}

bool show_group_command(const Args& a) {
    int command = 0;
    // All arguments are checked before any state changes, so a refused command leaves the current
    // group as it was.
    if (a.size() != 2 || !number(a[1], 1, 8, command)) return false;
    ProgramGroup* g = shell().groups.find(a[0]);
    if (!g) return false;
    shell().dde_group = g->section;
    shell().replace_at = -1;
    show_group_window(g->section, command);
    return true;
}

bool add_item_command(const Args& a) {
    ProgramGroup* g = dde_group();
    // The arguments are command, name, icon file, icon index, x, y and directory. Those after the
    // first may be left off, but five would give an x without a y.
    if (!g || a.empty() || a.size() > 7 || a.size() == 5) return false;
    ProgramItem item;
    item.command = a[0];
    if (!valid_command(item.command)) return false;
    CommandParts parts;
    split_command(item.command, parts);
    // A missing or empty name is taken from the program in the command.
    item.name = a.size() > 1 && !a[1].empty() ? a[1] : base_name(parts.program);
    if (!valid_name(item.name)) return false;
    if (a.size() > 2 && !a[2].empty()) {
        if (!is_dos_path(a[2])) return false;
        item.icon_path = a[2];
    }
    if (a.size() > 3 && !a[3].empty() && !number(a[3], 0, 32767, item.icon_index)) return false;
    int x = 0, y = 0;
    // Either both are empty or both are numbers in range; "10" with an empty y is refused.
    if (a.size() > 5 && !((a[4].empty() && a[5].empty()) ||
                          (number(a[4], -32768, 32767, x) && number(a[5], -32768, 32767, y))))
        return false;
    if (a.size() > 6 && !a[6].empty()) {
        if (!is_dos_path(a[6])) return false;
        item.directory = a[6];
    }
    int at = shell().replace_at;
    // Used up whether or not the insert succeeds. A command refused above has not come this far,
    // so the place still waits for the next AddItem.
    shell().replace_at = -1;
    return insert_item(*g, item, at);
}

bool replace_item_command(const Args& a) {
    ProgramGroup* g = dde_group();
    if (!g || a.size() != 1) return false;
    int i = find_item(*g, a[0]);
    if (i < 0) {
        // Nothing to replace: the next AddItem goes to the end.
        shell().replace_at = -1;
        return true;
    }
    if (!delete_item(*g, i)) return false;
    // After the delete, i is where the following item now stands, so inserting there restores the
    // order: with A, B, C, replacing B deletes index 1 and the new item goes in at 1.
    shell().replace_at = i;
    return true;
}

bool delete_item_command(const Args& a) {
    ProgramGroup* g = dde_group();
    if (!g || a.size() != 1) return false;
    return delete_item(*g, find_item(*g, a[0]));
}

bool delete_group_command(const Args& a) {
    if (a.size() != 1) return false;
    ProgramGroup* g = shell().groups.find(a[0]);
    return g && delete_group(g->section);
}

bool reload_command(const Args& a) {
    if (a.size() > 1) return false;
    return reload(a.empty() ? "" : a[0]);
}

bool exit_command(const Args& a) {
    // Without an argument keep stays 1; a given one must be 0 or 1.
    int keep = 1;
    if (a.size() > 1 || (a.size() == 1 && !number(a[0], 0, 1, keep))) return false;
    // After the transaction: the client is still waiting for its answer.
    return PostMessage(shell().frame, kExitSession, static_cast<WPARAM>(keep), 0) != 0;
}

}  // namespace

bool run_dde_command(const DdeCommand& c) {
    struct Entry {
        const char* name;
        bool (*run)(const Args&);
    };
    // A new command needs a function of this signature and an entry here.
    static const Entry kCommands[] = {
        {"CreateGroup", create_group_command}, {"ShowGroup", show_group_command},
        {"AddItem", add_item_command},         {"ReplaceItem", replace_item_command},
        {"DeleteItem", delete_item_command},   {"DeleteGroup", delete_group_command},
        {"Reload", reload_command},            {"ExitProgman", exit_command},
    };
    for (const Entry& e : kCommands)
        if (same_name(c.name, e.name)) return e.run(c.args);
    // A name that is not in the table is refused like a failed command.
    return false;
}

}  // namespace progman
