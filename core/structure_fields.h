// The fields of an application's OPENFILENAME the core reads, read
// within the sizes the application gave.
#pragma once

#include "platform/commdlg.h"

namespace vtl::core {

// The result name in lpstrFile, read up to nMaxFile characters (a buffer
// full to nMaxFile without terminator is cut there) into out (size
// bytes); empty without a buffer.
void copy_result_name(const OPENFILENAME& ofn, LPSTR out, int size);
// The application's title for the dialog, cut to size - 1 characters;
// false when it gave none.
bool copy_structure_title(const OPENFILENAME& ofn, LPSTR out, int size);

}  // namespace vtl::core
