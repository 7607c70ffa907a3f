// GetOpenFileName and GetSaveFileName: the checks of the caller's
// structure, the template, the modal dialog, and what is left behind.
#include <cstring>
#include <memory>

#include "commdlg/dialog_procedure.h"
#include "kernel/ansi_text.h"
#include "commdlg/dialog_result.h"
#include "commdlg/dos_access.h"
#include "commdlg/extended_error.h"
#include "commdlg/file_dialog.h"
#include "commdlg/typed_names.h"
#include "kernel/module.h"

namespace vtl::platform::commdlg {
namespace {

bool size_accepted(DWORD size) { return size == OPENFILENAME_SIZE_WIN16 || size == sizeof(OPENFILENAME); }

// A name the dialog would start with must be one DOS can take (a pattern
// is looked at when it is used).
bool initial_name_valid(const OPENFILENAME& ofn) {
    std::string initial = text::trim(std::string(ofn.lpstrFile, strnlen(ofn.lpstrFile, ofn.nMaxFile)));
    if (initial.empty() || (ofn.Flags & OFN_NOVALIDATE) || classify_typed_name(initial) == TypedKind::Pattern)
        return true;
    if (!(ofn.Flags & OFN_ALLOWMULTISELECT)) return is_valid_dos_path(initial);
    for (const auto& name : split_names(initial))
        if (!is_valid_dos_path(name)) return false;
    return true;
}

// The caller's structure is usable, or the error that says why not.
DWORD structure_error(const OPENFILENAME* ofn) {
    if (!ofn) return CDERR_INITIALIZATION;
    if (!size_accepted(ofn->lStructSize)) return CDERR_STRUCTSIZE;
    if (!ofn->lpstrFile || ofn->nMaxFile == 0) return CDERR_INITIALIZATION;
    if (!initial_name_valid(*ofn)) return FNERR_INVALIDFILENAME;
    if ((ofn->Flags & OFN_ENABLEHOOK) && !ofn->lpfnHook) return CDERR_NOHOOK;
    if (ofn->Flags & OFN_ENABLETEMPLATEHANDLE) return ofn->hInstance ? 0 : CDERR_NOHINSTANCE;
    if (ofn->Flags & OFN_ENABLETEMPLATE) {
        if (!ofn->hInstance) return CDERR_NOHINSTANCE;
        if (!ofn->lpTemplateName) return CDERR_NOTEMPLATE;
        if (!FindResource(ofn->hInstance, ofn->lpTemplateName, RT_DIALOG)) return CDERR_FINDRESFAILURE;
    }
    return 0;
}

// The dialog's state lives as long as the call: when the call ends, also
// by the task being ended while the dialog is open, the window loses its
// state, so that its last messages leave the caller's structure alone.
class DialogBinding {
public:
    explicit DialogBinding(std::shared_ptr<FileDialog> d) : d_(std::move(d)) { expect_dialog(d_); }
    ~DialogBinding() {
        forget_expected(d_);
        if (d_->dialog) unbind_dialog(d_->dialog, d_.get());
        d_->ofn = nullptr;
    }
    DialogBinding(const DialogBinding&) = delete;
    DialogBinding& operator=(const DialogBinding&) = delete;

private:
    std::shared_ptr<FileDialog> d_;
};

int run_dialog(const OPENFILENAME& ofn) {
    auto param = reinterpret_cast<LPARAM>(&ofn);
    if (ofn.Flags & OFN_ENABLETEMPLATEHANDLE)
        return DialogBoxIndirectParam(builtin_instance("COMMDLG"), ofn.hInstance, ofn.hwndOwner, file_dialog_procedure,
                                      param);
    if (ofn.Flags & OFN_ENABLETEMPLATE)
        return DialogBoxParam(ofn.hInstance, ofn.lpTemplateName, ofn.hwndOwner, file_dialog_procedure, param);
    WORD id = (ofn.Flags & OFN_ALLOWMULTISELECT) ? IDD_CD_FILE_OPEN_MULTI : IDD_CD_FILE_OPEN;
    return DialogBoxParam(builtin_instance("COMMDLG"), MAKEINTRESOURCE(id), ofn.hwndOwner, file_dialog_procedure,
                          param);
}

BOOL get_file_name(OPENFILENAME* ofn, DialogKind kind) {
    set_extended_error(0);
    if (DWORD err = structure_error(ofn)) {
        set_extended_error(err);
        return FALSE;
    }
    auto d = std::make_shared<FileDialog>();
    d->kind = kind;
    d->ofn = ofn;
    d->own_template = !(ofn->Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE));
    std::string original_directory = current_directory();
    DialogBinding binding(d);
    int result = run_dialog(*ofn);
    BOOL chosen = FALSE;
    if (result < 0) {
        set_extended_error(CDERR_DIALOGFAILURE);
    } else if (result && !d->failed) {
        chosen = d->result_written || (d->captured && write_hook_ended_result(*d));
    }
    if ((ofn->Flags & OFN_NOCHANGEDIR) && !original_directory.empty()) enter_directory(original_directory);
    return chosen;
}

}  // namespace

BOOL get_open_file_name(OPENFILENAME* ofn) { return get_file_name(ofn, DialogKind::Open); }
BOOL get_save_file_name(OPENFILENAME* ofn) { return get_file_name(ofn, DialogKind::Save); }

}  // namespace vtl::platform::commdlg

BOOL WINAPI GetOpenFileName(LPOPENFILENAME ofn) { return vtl::platform::commdlg::get_open_file_name(ofn); }
BOOL WINAPI GetSaveFileName(LPOPENFILENAME ofn) { return vtl::platform::commdlg::get_save_file_name(ofn); }
DWORD WINAPI CommDlgExtendedError() { return vtl::platform::commdlg::extended_error(); }
