// FILEFUNC_SHOW: the rename, copy or move of a file that the popup menu
// posts to the launcher, and the operations behind the transfer dialog.
#include <cctype>

#include "core/file_copy.h"
#include "core/message_box.h"
#include "core/transfer.h"
#include "core/transfer_names.h"
#include "platform/dosrt.h"
#include "resources/vtllib.h"
#include "support/errors.h"
#include "support/dialogs.h"
#include "support/fileio.h"
#include "support/filenames.h"
#include "support/memory.h"
#include "support/strlist.h"

namespace vtl::core {
namespace {

bool same_letter(char a, char b) {
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// Gives a new copy the long name and description data of its source; a
// destination whose name is its DOS name and carries no data needs none.
void record_copy_long_name(const TransferRecord* t) {
    std::string long_name = name_part(t->to->longName);
    std::string dos_name = name_part(t->to->shortName);
    bool has_data = t->from->data && t->from->data[0];
    if (!has_data && lstrcmpi(long_name.c_str(), dos_name.c_str()) == 0) return;
    LFN_ADDEX(t->to->shortName, t->to->longName, t->from->data, 0);
    LFN_COMMIT(TRUE);
}

void show_file_error(LPCSTR name) { _ERRNOMSG(static_cast<WORD>(dos_errno()), name); }

BOOL copy_or_report(const TransferRecord* t) {
    int failure = copy_file_content(t->from->shortName, t->to->shortName);
    if (failure == 0) return TRUE;
    if (failure == FILE_ERR_WRITE) message_box(IDS_DISKFULL, MB_OK);
    message_box(IDS_COPYFAILED, MB_OK | MB_ICONEXCLAMATION, static_cast<LPCSTR>(t->from->shortName),
                static_cast<LPCSTR>(t->to->shortName));
    return FALSE;
}

}  // namespace

BOOL perform_transfer(TransferRecord* t) {
    LPLFNRECORD from = t->from, to = t->to;
    if (t->operation == kTransferCopy) {
        if (FILEINFO_ISDIRSAME(from->shortName, to->shortName) && lstrcmpi(from->longName, to->longName) == 0) {
            message_box(IDS_COPYONTOSELF, MB_OK | MB_ICONEXCLAMATION);
            return FALSE;
        }
        if (!copy_or_report(t)) return FALSE;
        record_copy_long_name(t);
        return TRUE;
    }
    if (same_letter(from->shortName[0], to->shortName[0])) {
        dos_set_errno(0);
        if (FILE_RENAMEEX(from->shortName, from->longName, to->shortName, to->longName)) return TRUE;
        show_file_error(to->longName);
        return FALSE;
    }
    // Across drives the copy gets its long name before the source goes, so
    // that a source that cannot be deleted leaves two named files.
    if (!copy_or_report(t)) return FALSE;
    record_copy_long_name(t);
    dos_set_errno(0);
    if (!FILE_DELETE(from->longName)) {
        show_file_error(from->longName);
        return FALSE;
    }
    LFN_COMMIT(TRUE);
    return TRUE;
}

TransferRecord* create_transfer(LPCSTR source, WORD operation) {
    auto* t = static_cast<TransferRecord*>(vtl::support::pool_alloc(sizeof(TransferRecord)));
    if (!t) return nullptr;
    t->from = LFN_CREATE();
    t->to = LFN_CREATE();
    if (!t->from || !t->to) {
        destroy_transfer(t);
        return nullptr;
    }
    lstrcpyn(t->source, source ? source : "", sizeof t->source);
    t->operation = operation;
    t->showHelp = 1;
    t->helpFile = g.helpFile;
    return t;
}

void destroy_transfer(TransferRecord* t) {
    if (!t) return;
    if (t->from) LFN_DESTROY(t->from);
    if (t->to) LFN_DESTROY(t->to);
    vtl::support::pool_free(t);
}

}  // namespace vtl::core

using namespace vtl::core;

SHORT WINAPI FILEFUNC_SHOW(LPVOID request) {
    auto* r = static_cast<FILEFUNCREQUEST*>(request);
    if (!r || !r->names) return 0;
    LPCSTR first = MSTR_FIRST(r->names);
    if (!first) return 0;
    WORD operation = r->operation;
    if (operation != kTransferRename && operation != kTransferCopy && operation != kTransferMove) return 0;
    TransferRecord* t = create_transfer(first, operation);
    if (!t) return 0;
    switch (operation) {
        case kTransferRename:
            t->title = "Rename";
            t->bitmap = IDB_RENAME;
            break;
        case kTransferCopy:
            t->title = "Copy";
            t->bitmap = IDB_COPY;
            t->showBrowse = 1;
            break;
        default:
            t->title = "Move";
            t->bitmap = IDB_MOVE;
            t->showBrowse = 1;
            break;
    }
    BOOL done = run_transfer_dialog(r->owner, t) && perform_transfer(t);
    destroy_transfer(t);
    if (done) {
        EVENT_TRIGGER(VTL_EVENT_FILESCHANGED, 0);
        EVENT_TRIGGER(LFN_EVENT_CHANGED, 0);
    }
    return done ? 1 : 0;
}
