// The warning dialogs of start-up and shutdown, owned by the launcher
// window.
#pragma once

#include "platform/win.h"

namespace vtl::core {

// A warning whose check box edits a global setting (FNERRORPROC); the id
// of the button that ended it, -1 when it could not be shown.
int show_setting_warning(WORD dialogId);
// A warning with the default procedure: ended by any push button.
int show_plain_warning(WORD dialogId);

}  // namespace vtl::core
