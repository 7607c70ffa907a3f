// The multiple-selection result.
#include "commdlg/multiple_selection.h"
#include "kernel/ansi_text.h"

#include "commdlg/dialog_result.h"
#include "commdlg/dos_access.h"
#include "commdlg/filters.h"
#include "commdlg/typed_names.h"
#include "commdlg/user_messages.h"
#include "platform/dos.h"

namespace vtl::platform::commdlg {
namespace {

// Checks the names in the order typed and stops at the first bad one with a message, so the dialog
// is finished with all of them or none. A directory counts as not found here, since only files can
// be part of the result.
bool exists_here(const std::string& name) {
    unsigned attrib = 0;
    return attributes_of(name, attrib) == 0 && !(attrib & _A_SUBDIR);
}

}  // namespace

void choose_several_files(FileDialog& d, const std::vector<std::string>& names) {
    bool validate = !(d.ofn->Flags & OFN_NOVALIDATE);
    bool must_exist = (d.ofn->Flags & OFN_FILEMUSTEXIST) != 0;
    std::vector<std::string> chosen;
    for (const auto& name : names) {
        // A name with a drive, a directory or a wildcard is refused, because the result carries
        // one directory for all names. OFN_NOVALIDATE skips this test and the existence test too.
        bool plain = split_typed_name(name).directory.empty() && !has_wildcard(name);
        if (validate && (!plain || !is_valid_dos_name(name))) {
            tell_problem(d, Problem::InvalidName, name);
            return;
        }
        if (validate && must_exist && !exists_here(name)) {
            tell_problem(d, Problem::FileNotFound, name);
            return;
        }
        chosen.push_back(text::upper(name));
    }
    finish_with(d, multiple_file_result(current_directory(), chosen));
}

}  // namespace vtl::platform::commdlg
