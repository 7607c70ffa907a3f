// Reading and setting the file-name edit.
#include "commdlg/name_field.h"
#include "kernel/ansi_text.h"

#include <vector>

#include "commdlg/typed_names.h"
#include "platform/commdlg.h"

namespace vtl::platform::commdlg {

// Both functions look the edit up by its id at each call and do nothing more when a template lacks
// it.
std::string name_field_text(HWND dialog) {
    HWND edit = GetDlgItem(dialog, IDC_CD_FILE_NAME);
    if (!edit) return {};
    // One extra byte for the terminator; an empty edit still gives a valid buffer.
    std::vector<char> text(static_cast<size_t>(GetWindowTextLength(edit)) + 1, '\0');
    GetWindowText(edit, text.data(), static_cast<int>(text.size()));
    return text::trim(text.data());
}

void show_in_name_field(HWND dialog, const std::string& text) {
    HWND edit = GetDlgItem(dialog, IDC_CD_FILE_NAME);
    if (!edit) return;
    SetWindowText(edit, text.c_str());
    // lParam packs start and end, so 0 to 0xFFFF selects the whole text.
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
}

}  // namespace vtl::platform::commdlg
