// The shell's dialogs: New, the properties of a group and of an item, and
// Run. Each returns true on OK with what the person entered, checked.
#pragma once

#include <string>

#include "groups.h"
#include "platform/win.h"

namespace progman {

enum class NewObject { Group, Item };
bool ask_new_object(HWND owner, NewObject& choice);
bool ask_group_name(HWND owner, std::string& name);
bool ask_item(HWND owner, ProgramItem& item);
bool ask_command_line(HWND owner, std::string& command);

}  // namespace progman
