// Writing the result of a file dialog.
#include "commdlg/dialog_result.h"

#include "commdlg/dos_access.h"
#include "commdlg/extended_error.h"
#include "commdlg/hook_calls.h"
#include "commdlg/name_field.h"

namespace vtl::platform::commdlg {
namespace {

// Copies a chosen file and the dialog's choices into the caller's OPENFILENAME, then ends the
// dialog. finish_with writes the choices first, then the file, and then asks the hook. The other
// route needs capture_final_state to run while the controls still exist, since
// write_hook_ended_result works from the saved text and directory.
std::string extension_of(const FileResult& r) {
    return r.extension < r.file.size() ? r.file.substr(r.extension) : std::string();
}

// The flags and fields that go with a result: the read-only box, whether
// the extension is the default one, the filter used and a typed pattern.
void write_choices(FileDialog& d, const FileResult& result) {
    OPENFILENAME& ofn = *d.ofn;
    HWND read_only = GetDlgItem(d.dialog, IDC_CD_READONLY);
    if (read_only) {
        if (IsDlgButtonChecked(d.dialog, IDC_CD_READONLY)) ofn.Flags |= OFN_READONLY;
        else ofn.Flags &= ~OFN_READONLY;
    }
    ofn.Flags &= ~OFN_EXTENSIONDIFFERENT;
    // Three characters of the default extension count, so "html" is compared as "htm", and case is
    // ignored. An extension offset of 0 leaves the flag clear.
    if (ofn.lpstrDefExt && *ofn.lpstrDefExt && result.extension != 0 &&
        lstrcmpi(extension_of(result).c_str(), std::string(ofn.lpstrDefExt).substr(0, 3).c_str()) != 0)
        ofn.Flags |= OFN_EXTENSIONDIFFERENT;
    LRESULT entry = SendDlgItemMessage(d.dialog, IDC_CD_FILE_TYPE, CB_GETCURSEL, 0, 0);
    if (entry >= 0) ofn.nFilterIndex = filter_index_of(d.filters, static_cast<size_t>(entry));
    if (!d.typed_pattern.empty()) store_custom_pattern(ofn, d.typed_pattern);
}

}  // namespace

void finish_with(FileDialog& d, const FileResult& result) {
    write_choices(d, result);
    if (!write_file_result(*d.ofn, result)) {
        set_extended_error(FNERR_BUFFERTOOSMALL);
        d.failed = true;
        EndDialog(d.dialog, FALSE);
        return;
    }
    // Set before the hook is asked and taken back on a refusal, which leaves the dialog open for
    // another choice.
    d.result_written = true;
    if (hook_refuses_file_name(d)) {
        d.result_written = false;
        return;
    }
    EndDialog(d.dialog, TRUE);
}

void capture_final_state(FileDialog& d) {
    d.final_directory = current_directory();
    d.final_text = name_field_text(d.dialog);
    d.captured = true;
}

bool write_hook_ended_result(FileDialog& d) {
    std::string full;
    // An empty text, or one that full_path cannot resolve, is appended to the captured directory
    // as it stands.
    if (d.final_text.empty() || !full_path(d.final_text, full)) {
        full = join_path(d.final_directory, d.final_text);
    }
    if (write_file_result(*d.ofn, single_file_result(full))) return true;
    set_extended_error(FNERR_BUFFERTOOSMALL);
    return false;
}

}  // namespace vtl::platform::commdlg
