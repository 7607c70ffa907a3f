// FNOPENFILEHOOK: the hook procedure the core puts into the application's
// OPENFILENAME. It follows the directory, records the chosen file,
// assigns a typed long name to the file the common dialog returns, and
// passes every message on to the application's own hook.
#include <cstring>

#include "core/context.h"
#include "core/globals.h"
#include "core/history.h"
#include "core/structure_fields.h"
#include "longnames/lfn.h"
#include "support/dialogs.h"
#include "support/filenames.h"

namespace vtl::core {

namespace {

LPCSTR file_part(LPCSTR path) {
    LPCSTR slash = std::strrchr(path, '\\');
    if (!slash) slash = std::strrchr(path, ':');
    return slash ? slash + 1 : path;
}

// A typed name that is only the result's own DOS name in other letters
// ("readme.txt" for README.TXT) is no long name.
bool is_long_name_for(LPCSTR typed, LPCSTR result) {
    if (!typed[0] || std::strchr(result, ' ')) return false;
    return lstrcmpi(file_part(typed), file_part(result)) != 0;
}

void on_file_name_ok(LPDLGCONTEXT c) {
    char result[kPathSize] = "";
    if (!c->noStructure && c->ofn && c->ofn->lpstrFile) {
        copy_result_name(*c->ofn, result, sizeof result);
    } else {
        get_field_text(c, result, sizeof result);
    }
    if (c->typedLongName[0] && is_long_name_for(c->typedLongName, result)) {
        char extension[kPathSize] = "";
        FILEINFO_GETTYPE(extension, result);
        LFN_ADDEX(result, c->typedLongName, nullptr, extension[0] ? 0 : LFN_ADJ_EXTENSION);
        LFN_COMMIT(0);
    }
    record_in_history(c, result);
}

}  // namespace

}  // namespace vtl::core

using namespace vtl::core;

UINT CALLBACK FNOPENFILEHOOK(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    LPDLGCONTEXT c = context_of(dialog);
    if (!c) return 0;
    if (message == g.selChangedMessage) {
        refresh_current_directory(c);
    } else if (message == g.fileNameOkMessage) {
        if (c->busy) return 1;
        on_file_name_ok(c);
        if (!(c = context_of(dialog))) return 0;
    } else if (message == WM_INITDIALOG && c->profile.look3d) {
        CTL3DSUBCLASSDLGEX(dialog, CTL3D_ALLCONTROLS);
        c->active3d = 1;
    }
    const OPENFILENAME& own = c->ofnCopy;
    if (!c->noStructure && (own.Flags & OFN_ENABLEHOOK) && own.lpfnHook)
        return own.lpfnHook(dialog, message, wParam, lParam);
    // Without a hook of the application's the dialog gives the focus to
    // its first control (and selects the name in the field) as it would
    // without any hook.
    return message == WM_INITDIALOG ? TRUE : 0;
}
