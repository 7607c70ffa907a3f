// The shell's state, one per running shell, and the changes to its groups
// that the menus and the DDE service share: each keeps the model, the
// windows and PROGMAN.INI in step.
#pragma once

#include <string>

#include "group_store.h"
#include "groups.h"
#include "platform/win.h"

namespace progman {

struct Shell {
    HINSTANCE instance = 0;
    HWND frame = 0;
    GroupStore store;
    GroupList groups;
    ShellSettings settings;
    int dde_group = 0;     // the section DDE's AddItem, DeleteItem and ReplaceItem act on
    int replace_at = -1;   // where the next AddItem goes after ReplaceItem, else -1
    int active_group = 0;  // the group window last used (the menus act on it)
    bool keep_places = true;  // whether the end of the session saves where the windows are
};

Shell& shell();

// A message box of the shell with a text of its string table, "%s"
// replaced by arg.
int shell_message(HWND owner, UINT text_id, const std::string& arg, UINT style);

// Makes the group and its window; an existing group of that name is
// returned as it is. Null when the name is not valid or saving failed.
ProgramGroup* create_group(const std::string& name);
bool delete_group(int section);
bool rename_group(ProgramGroup& group, const std::string& name);
// Puts item at position (or the end for -1) of the group.
bool insert_item(ProgramGroup& group, const ProgramItem& item, int position);
bool delete_item(ProgramGroup& group, int index);
bool change_item(ProgramGroup& group, int index, const ProgramItem& item);
// Reads PROGMAN.INI again: every group (name empty) or the one named.
bool reload(const std::string& name);

// Writes where the windows are, for the next start.
void save_window_places();

}  // namespace progman
