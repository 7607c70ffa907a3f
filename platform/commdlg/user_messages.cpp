// Message boxes of the file dialogs.
#include "commdlg/user_messages.h"

#include <vector>

#include "commdlg/string_ids.h"
#include "kernel/module.h"

namespace vtl::platform::commdlg {
namespace {

// Each message goes the same way: the enum value picks a string id, commdlg_string loads the text,
// and show puts the subject into it and opens a modal box over the dialog. This size limits a
// loaded string to 511 characters, and show builds its buffer from the same constant, so the two
// must change together.
constexpr int kStringSize = 512;

UINT string_of(Problem p) {
    switch (p) {
        case Problem::FileNotFound: return IDS_CD_FILE_NOT_FOUND;
        case Problem::PathNotFound: return IDS_CD_PATH_NOT_FOUND;
        case Problem::InvalidName: return IDS_CD_INVALID_NAME;
        case Problem::NotReady: return IDS_CD_NOT_READY;
        case Problem::InUse: return IDS_CD_IN_USE;
        case Problem::ReadOnly: return IDS_CD_READ_ONLY;
        case Problem::CannotCreate: return IDS_CD_CANNOT_CREATE;
        case Problem::ListFull: return IDS_CD_LIST_FULL;
    }
    return IDS_CD_INVALID_NAME;
}

UINT string_of(Question q) { return q == Question::Replace ? IDS_CD_REPLACE : IDS_CD_CREATE; }

int show(const FileDialog& d, UINT text_id, const std::string& subject, UINT style) {
    std::vector<char> text(kStringSize + subject.size());
    // The loaded string is the format and the subject only an argument, so a "%" in a file name is
    // shown as it is.
    wsprintf(text.data(), commdlg_string(text_id).c_str(), subject.c_str());
    char title[128] = "";
    GetWindowText(d.dialog, title, sizeof title);
    return MessageBox(d.dialog, text.data(), title, style);
}

}  // namespace

std::string commdlg_string(UINT id) {
    // Starts empty, so a string that cannot be loaded comes back empty.
    char buffer[kStringSize] = "";
    LoadString(builtin_instance("COMMDLG"), id, buffer, sizeof buffer);
    return buffer;
}

void tell_problem(const FileDialog& d, Problem problem, const std::string& subject) {
    show(d, string_of(problem), subject, MB_OK | MB_ICONEXCLAMATION);
}

bool ask_question(const FileDialog& d, Question question, const std::string& subject) {
    UINT icon = question == Question::Replace ? MB_ICONEXCLAMATION : MB_ICONQUESTION;
    // Any other answer, a failed message box included, counts as No.
    return show(d, string_of(question), subject, MB_YESNO | icon) == IDYES;
}

}  // namespace vtl::platform::commdlg
