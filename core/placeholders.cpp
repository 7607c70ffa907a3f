// Tools of the core that come later: each tells the user so.
#include "core/dialog_navigation.h"
#include "core/file_functions.h"
#include "core/message_box.h"
#include "core/vtllib.h"

using vtl::core::show_not_available;

int WINAPI VTL_ABOUT(HWND, WORD, WORD) {
    show_not_available();
    return IDOK;
}

SHORT WINAPI MAIN_PREFERENCECONFIG(HWND, WORD, HWND) {
    show_not_available();
    return 0;
}

SHORT WINAPI CONFIG_EDITEX(LPVOID) {
    show_not_available();
    return 0;
}


namespace vtl::core {

// Until the popup menu moves dialogs, the dialog stays where it is.
BOOL change_dialog_directory(LPDLGCONTEXT, LPCSTR) { return FALSE; }

void refresh_dialog(LPDLGCONTEXT) {}

}  // namespace vtl::core
