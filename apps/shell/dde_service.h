// The shell's DDE service "PROGMAN", topic "PROGMAN": executes carry the
// commands of dde_actions.h; a request for the item "Groups" answers the
// group names, one a line.
#pragma once

namespace progman {

bool start_dde_service();
void stop_dde_service();

}  // namespace progman
