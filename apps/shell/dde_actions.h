// What each "PROGMAN" command does to the shell's groups.
//
//   CreateGroup(name[, group file])   makes the group (or finds it) and makes it current;
//                                     the group file is accepted and not used: the
//                                     groups live in PROGMAN.INI
//   ShowGroup(name, command)          ShowWindow's command 1 to 8; makes it current
//   AddItem(command line[, name[, icon path[, icon index[, x, y[, directory]]]]])
//                                     into the current group; x and y are accepted
//                                     (the group lists its items in order)
//   ReplaceItem(name)                 deletes the item; the next AddItem takes its place
//   DeleteItem(name)                  from the current group
//   DeleteGroup(name)
//   Reload[(name)]                    reads PROGMAN.INI again: the group, or all
//   ExitProgman[(keep)]               ends the Windows session; keep 0 leaves the
//                                     windows' places as they were saved
#pragma once

#include "dde_command.h"

namespace progman {

// Carries out a command; false when its name is unknown, its arguments do
// not fit it, it needs a group that does not exist, or the change could
// not be saved.
bool run_dde_command(const DdeCommand& command);

}  // namespace progman
