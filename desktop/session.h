// What the desktop program does with its running machine, whichever
// front-end shows it: running it, feeding it input, and screenshots.
#pragma once

#include <string>

#include "keys.h"
#include "platform/host.h"

namespace vtl::desktop {

// Runs what the machine has to do now: until every task waits, with the
// timers that fell due.
void run_machine();
// Milliseconds until the machine next needs to run by itself (a timer
// falls due), at most limit.
int ms_until_next_timer(int limit);

void press(const Keystroke& k);
void click(int x, int y);

// Writes a screenshot into folder under a name of its own
// (screen-YYYYMMDD-HHMMSS[-N].png); returns the file, or "" when it failed.
std::string screenshot_into(const std::string& folder);

}  // namespace vtl::desktop
