// WM_COMMAND of a file dialog: OK, Cancel and Help, and the notifications
// of the lists and combos.
#pragma once

#include "commdlg/file_dialog.h"

namespace vtl::platform::commdlg {

void dialog_command(FileDialog& d, WORD id, WORD code);

}  // namespace vtl::platform::commdlg
