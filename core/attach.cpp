// Attaching to a common file dialog at WM_INITDIALOG, before the dialog
// sees the message: the dialog is identified, its configuration loaded,
// the application's structure pointed at the remembered directory,
// pattern and file type, and the dialog subclassed and registered for the
// events it follows. Attach completes or leaves nothing behind.
#include <cstring>

#include "core/context.h"
#include "core/file_types.h"
#include "core/detection.h"
#include "core/dialog_records.h"
#include "core/globals.h"
#include "core/history.h"
#include "core/later_parts.h"
#include "core/structure_fields.h"
#include "longnames/lfn.h"
#include "support/database.h"
#include "support/dialogs.h"
#include "support/fileio.h"
#include "support/filenames.h"
#include "support/strlist.h"
#include "transdial/qdc.h"

namespace vtl::core {

namespace {

struct RequiredControl {
    WORD id;
    WORD kind;
};
constexpr RequiredControl kRequiredControls[] = {
    {kIdFileList, WINDOWTYPE_LISTBOX},
    {kIdDirectoryList, WINDOWTYPE_LISTBOX},
    {kIdFileTypes, WINDOWTYPE_COMBOBOX},
    {kIdDrives, WINDOWTYPE_COMBOBOX},
};

bool has_required_controls(HWND dialog) {
    for (const RequiredControl& r : kRequiredControls) {
        HWND control = GetDlgItem(dialog, r.id);
        if (!control || GETWINDOWTYPE(control, nullptr) != r.kind) return false;
    }
    return true;
}

// A dialog that Transdial taught is left to it once: its record is found
// and, while not yet in use, the dialog is not attached.
bool left_to_transdial(HWND dialog, const OPENFILENAME* ofn) {
    if (PROP_GET(dialog, kTransdialProp)) return false;
    char title[1022] = "";
    LPCSTR caption = nullptr;
    if (!g.windowsNT) {
        if (!ofn || !copy_structure_title(*ofn, title, sizeof title)) GetWindowText(dialog, title, sizeof title);
        caption = title;
    }
    LPVOID record = QDC_FIND(dialog, caption);
    if (!record) return false;
    QDC_FREE(record);
    return true;
}

LPDLGCONTEXT allocate_context() {
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE, sizeof(DLGCONTEXT));
    if (!memory) return nullptr;
    auto* c = static_cast<LPDLGCONTEXT>(GlobalLock(memory));
    if (!c) {
        GlobalFree(memory);
        return nullptr;
    }
    c->memory = memory;
    return c;
}

void free_context(LPDLGCONTEXT c) {
    HGLOBAL memory = c->memory;
    GlobalUnlock(memory);
    GlobalFree(memory);
}

// The shared state the first attached dialog opens and the last closes.
bool open_shared_state() {
    if (++g.attachedDialogs > 1) return true;
    FILE_CREATEHEAP();
    STR_CREATEHEAP();
    g.systemSettings = open_system_config(&g.config);
    return true;
}

}  // namespace

void close_shared_state(bool commit) {
    if (g.attachedDialogs == 0 || --g.attachedDialogs > 0) return;
    close_system_config(g.systemSettings, &g.config);
    g.systemSettings = 0;
    if (commit) {
        DB_COMMIT(g.database);
        LFN_COMMIT(0);
    }
    FILE_DESTROYHEAP();
    STR_DESTROYHEAP();
}

LPDLGCONTEXT context_of(HWND window) {
    return window ? reinterpret_cast<LPDLGCONTEXT>(PROP_GET(window, kContextProp)) : nullptr;
}

void free_released_contexts() {
    while (LPDLGCONTEXT c = g.released) {
        g.released = c->nextReleased;
        free_context(c);
    }
}

void release_context(LPDLGCONTEXT c) {
    c->nextReleased = g.released;
    g.released = c;
}

namespace {

// The application is configured once: its item in the global list of
// applications, its first profile "Main", its first dialog title and its
// file list's name.
bool is_configured(LPCSTR application) {
    int length = lstrlen(application);
    for (LPSTR item = MSTR_FIRST(g.config.applications); item; item = MSTR_NEXT(item)) {
        LPCSTR tab = std::strchr(item, '\t');
        int nameLength = tab ? static_cast<int>(tab - item) : lstrlen(item);
        if (nameLength != length) continue;
        char name[65];
        lstrcpyn(name, item, nameLength + 1 < static_cast<int>(sizeof name) ? nameLength + 1 : sizeof name);
        if (lstrcmpi(name, application) == 0) return true;
    }
    return false;
}

void configure_new_application(LPDLGCONTEXT c) {
    if (!g.systemSettings || is_configured(c->application)) return;
    char item[140];
    wsprintf(item, "%s\t%s", c->application, c->listName);
    MSTR_ADD(g.config.applications, item);
    MSTR_ADD(c->app.profiles, kMainProfile);
    MSTR_ADD(c->app.titles, c->title);
    add_list_name(g.config.listNames, c->listName);
    lstrcpyn(c->app.profile, kMainProfile, sizeof c->app.profile);
    PARAM_WRITE(g.systemSettings);
    PARAM_WRITE(c->appSettings);
}

// The remembered directory, pattern and file type: given to the common
// dialog through the application's structure (put back right after the
// dialog's own WM_INITDIALOG), or on Windows NT set directly once the
// dialog is initialised.
void restore_last_place(LPDLGCONTEXT c) {
    PROFILEBLOCK& p = c->profile;
    if (!p.restoreDirectory || !p.restorePattern) return;
    c->restorePending = 1;
    if (c->noStructure) return;
    OPENFILENAME* ofn = c->ofn;
    if (p.lastPattern[0]) {
        ofn->lpstrFile = p.lastPattern;
        ofn->nMaxFile = static_cast<DWORD>(std::strlen(p.lastPattern));
    }
    if (p.lastDirectory[0]) ofn->lpstrInitialDir = p.lastDirectory;
    ofn->nFilterIndex = static_cast<DWORD>(p.filterIndex) + 1;
}

void register_events(LPDLGCONTEXT c) {
    struct Registration {
        WORD id;
        bool forDialog;
        DWORD flags;
    };
    static constexpr Registration kRegistrations[DLGCONTEXT_EVENTS] = {
        {VTL_EVENT_LISTCHANGED, true, EVENT_DEFERRED | EVENT_WINDOWED},
        {LFN_EVENT_CHANGED, true, EVENT_DEFERRED | EVENT_WINDOWED},
        {VTL_EVENT_SELECTION, false, EVENT_CALLERFLAG},
        {VTL_EVENT_CONFIG, true, EVENT_CALLERFLAG | EVENT_WINDOWED},
        {VTL_EVENT_OPENFILE, true, EVENT_CALLERFLAG | EVENT_WINDOWED},
        {VTL_EVENT_REPLACED, true, EVENT_DEFERRED | EVENT_WINDOWED},
        {VTL_EVENT_MOVED, true, EVENT_DEFERRED},
    };
    for (int i = 0; i < DLGCONTEXT_EVENTS; ++i) {
        const Registration& r = kRegistrations[i];
        c->events[i] = EVENT_REGISTEREX(r.forDialog ? c->dialog : 0, r.id, EVENTS_PROC, r.flags,
                                        reinterpret_cast<LPARAM>(c));
    }
}

}  // namespace

BOOL attach(HWND dialog, LPARAM parameter) {
    BOOL is32Bit = FALSE;
    if (!is_common_dialog_module(dialog, &is32Bit) || is32Bit) return 0;
    free_released_contexts();
    if (context_of(dialog)) return 0;
    if (!has_required_controls(dialog)) return 0;
    auto* ofn = reinterpret_cast<OPENFILENAME*>(parameter);
    if (left_to_transdial(dialog, g.windowsNT ? nullptr : ofn)) return 0;

    open_shared_state();
    LPDLGCONTEXT c = allocate_context();
    if (c && (!PROP_SET(dialog, kContextProp, reinterpret_cast<LPARAM>(c)) || context_of(dialog) != c)) {
        PROP_REMOVE(dialog, kContextProp);
        free_context(c);
        c = nullptr;
    }
    if (!c) {
        close_shared_state(false);
        return 0;
    }
    c->noStructure = g.windowsNT || !ofn;
    if (!c->noStructure) {
        c->ofn = ofn;
        c->ofnCopy = *ofn;
        c->filter = ofn->lpstrFilter;
        c->saveDialog = (ofn->Flags & OFN_OVERWRITEPROMPT) != 0;
        ofn->Flags |= OFN_ENABLEHOOK;
        ofn->lpfnHook = FNOPENFILEHOOK;
    }
    c->dialog = dialog;
    c->nextAttached = g.attached;
    g.attached = c;
    identify_application(c);

    char section[kMaxRecordName + 1];
    LPCSTR parts[] = {c->application};
    compose_record_name(section, kAppPrefix, parts, 1);
    c->appSettings = PARAM_CREATE(g.database, kAppKeys, &c->app, section, kAppPrefix);
    configure_new_application(c);
    load_configuration(c);
    if (c->profile.disabled) {
        detach(c);
        return 1;
    }
    c->serviceDialog = g.serviceDialogFlag;
    g.serviceDialogFlag = 0;

    c->ownProc = reinterpret_cast<WNDPROC>(SetWindowLong(dialog, GWL_WNDPROC, reinterpret_cast<LPARAM>(FNWNDPROC)));
    register_events(c);
    PROP_SET(dialog, kSubclassedProp, 1);
    c->dialogFont = static_cast<HFONT>(SendMessage(dialog, WM_GETFONT, 0, 0));
    create_properties_bar(c);
    if (!c->noStructure) apply_file_types(c);
    restore_last_place(c);

    HWND files = GetDlgItem(dialog, kIdFileList);
    c->profile.multiSelect = c->noStructure
                                 ? (GetWindowLong(files, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0
                                 : (ofn->Flags & OFN_ALLOWMULTISELECT) != 0;
    c->currentDirectory[0] = 0;
    refresh_current_directory(c);
    return 1;
}

BOOL attach_dialog(HWND dialog, LPARAM parameter) { return attach(dialog, parameter); }

}  // namespace vtl::core
