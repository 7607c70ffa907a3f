// Renaming a directory from a file dialog, through the transfer dialog;
// the dialog then stands where it stood, under the new name.
#include <string>

#include "core/dialog_navigation.h"
#include "core/file_functions.h"
#include "core/message_box.h"
#include "core/transfer.h"
#include "core/transfer_names.h"
#include "platform/dosrt.h"
#include "resources/vtllib.h"
#include "support/errors.h"
#include "support/fileio.h"

namespace vtl::core {
namespace {

// The directory of a path without its drive.
std::string directory_without_drive(LPCSTR path) {
    std::string directory = directory_part(path ? path : "");
    return directory.size() >= 2 && directory[1] == ':' ? directory.substr(2) : directory;
}

// A directory that is the current directory (or holds it) cannot be
// renamed while the task stands in it: the task steps out to the
// directory's parent first, and back when the rename fails.
bool rename_leaving_it(TransferRecord* t) {
    char remembered[kPathSize] = "";
    bool inside = false;
    if (_getcwd(remembered, sizeof remembered)) {
        std::string from = t->from->shortName;
        size_t n = from.size();
        std::string current = remembered;
        inside = current.size() >= n && lstrcmpi(current.substr(0, n).c_str(), from.c_str()) == 0 &&
                 (current.size() == n || current[n] == '\\');
    }
    if (inside) DIR_CHANGE(directory_part(t->from->shortName).c_str());
    if (FILE_RENAMEEX(t->from->shortName, t->from->longName, t->to->shortName, t->to->longName)) return true;
    if (inside) {
        OemToAnsi(remembered, remembered);
        DIR_CHDIRDOS(remembered);
    }
    return false;
}

}  // namespace

BOOL rename_directory(LPDLGCONTEXT c, LPCSTR directory) {
    if (!c || !directory) return FALSE;
    if (lstrlen(directory) <= 3) {
        message_box(IDS_RENAMEROOT, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    TransferRecord* t = create_transfer(directory, kTransferRename);
    if (!t) return FALSE;
    char title[64] = "";
    LoadString(g.instance, IDS_RENAMEDIRECTORY, title, sizeof title);
    t->title = title;
    t->bitmap = IDB_RENAME;
    t->directory = 1;
    BOOL renamed = FALSE;
    if (run_transfer_dialog(c->dialog, t)) {
        dos_set_errno(0);
        if (lstrcmpi(directory_without_drive(t->from->shortName).c_str(),
                     directory_without_drive(t->to->shortName).c_str()) != 0) {
            // As the product has always spelt it.
            message_box_text("Cannot move direcories", MB_OK);
        } else if (rename_leaving_it(t)) {
            renamed = TRUE;
            std::string now = directory_after_rename(c->currentDirectory, t->to->shortName);
            change_dialog_directory(c, now.c_str());
            EVENT_TRIGGER(VTL_EVENT_DIRSCHANGED, 0);
        } else {
            _ERRNOMSG(static_cast<WORD>(dos_errno()), t->to->longName);
        }
    }
    destroy_transfer(t);
    return renamed;
}

}  // namespace vtl::core
