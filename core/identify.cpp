// Identifying the application and the dialog: the application by the
// module of its main window (or, for a dialog without owner, of its
// task), the dialog by its title.
#include <cstring>

#include "core/context.h"
#include "core/globals.h"
#include "core/structure_fields.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"
#include "support/filenames.h"

namespace vtl::core {

namespace {

constexpr char kNotFound[] = "NOTFOUND";
constexpr char kDefaultTitle[] = "Default";
constexpr int kMaxName = 64;

void shave(LPSTR title) { WIN_SHAVEAPPTITLE(title); }

// The upper-case base name of a module file name, or false when there is
// none.
bool application_from_module(LPCSTR moduleFile, LPSTR out) {
    if (!moduleFile || !*moduleFile) return false;
    FILEINFO info;
    if (!FILEINFO_PARSE(&info, moduleFile, FALSE) || !info.base[0]) return false;
    lstrcpyn(out, info.base, kMaxName + 1);
    AnsiUpper(out);
    return true;
}

}  // namespace

void identify_application(LPDLGCONTEXT c) {
    c->applicationWindow = 0;
    c->listName[0] = 0;
    lstrcpy(c->application, kNotFound);

    char title[kMaxName + 1] = "";
    if (c->noStructure || !copy_structure_title(*c->ofn, title, sizeof title))
        GetWindowText(c->dialog, title, sizeof title);
    if (!title[0]) lstrcpy(title, kDefaultTitle);
    shave(title);
    lstrcpyn(c->title, title, sizeof c->title);

    HWND owner = c->noStructure ? 0 : c->ofn->hwndOwner;
    char moduleFile[kPathSize] = "";
    if (owner) {
        WIN_GETAPPINST(owner, &c->applicationWindow, moduleFile);
    } else {
        // The dialog carries the common-dialog module's instance; the
        // application is the module of the task the dialog belongs to.
        WIN_GETAPPINST(c->dialog, &c->applicationWindow, nullptr);
        if (GetWindowTask(c->dialog) == GetCurrentTask()) GetModuleFileName(0, moduleFile, kPathSize - 1);
    }
    application_from_module(moduleFile, c->application);

    char list[kMaxName + 1] = "";
    if (c->applicationWindow == c->dialog) lstrcpyn(list, c->title, sizeof list);
    else if (c->applicationWindow) GetWindowText(c->applicationWindow, list, sizeof list);
    if (!list[0]) LoadString(g.instance, IDS_UNKNOWNAPPLICATION, list, sizeof list);
    shave(list);
    lstrcpyn(c->listName, list, sizeof c->listName);
}

}  // namespace vtl::core
