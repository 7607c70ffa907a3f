// Moving an attached dialog through the disk as its user would: to another
// directory (the pattern typed is kept) and, after a file function changed
// the disk, to the same place again with fresh lists.
#pragma once

#include "core/vtllib.h"

namespace vtl::core {

// Moves the dialog to directory (a DOS or long path); a directory that
// does not exist is offered for creation first. TRUE when the dialog moved.
BOOL change_dialog_directory(LPDLGCONTEXT c, LPCSTR directory);
// Lists the dialog's directory again, keeping the lists' positions and the
// field's text.
void refresh_dialog(LPDLGCONTEXT c);

}  // namespace vtl::core
