// The file-name edit (1152) as COMMDLG reads and sets it.
#pragma once

#include <string>

#include "platform/win.h"

namespace vtl::platform::commdlg {

// Its text without blanks around it; empty when the dialog has no edit.
std::string name_field_text(HWND dialog);
// Sets the text, selected as a person would find it after a change.
void show_in_name_field(HWND dialog, const std::string& text);

}  // namespace vtl::platform::commdlg
