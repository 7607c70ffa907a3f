// The messages a file dialog shows, in Windows 3.1's words, from COMMDLG's
// string table: a message box owned by the dialog, with its title.
#pragma once

#include <string>

#include "commdlg/file_dialog.h"

namespace vtl::platform::commdlg {

enum class Problem {
    FileNotFound,
    PathNotFound,
    InvalidName,
    NotReady,       // subject: the drive ("X:")
    InUse,
    ReadOnly,
    CannotCreate,
    ListFull,       // the file list has no room for every name; no subject
};
enum class Question {
    Replace,
    Create,
};

// A COMMDLG string.
std::string commdlg_string(UINT id);

void tell_problem(const FileDialog& d, Problem problem, const std::string& subject);
// True when the user answers Yes.
bool ask_question(const FileDialog& d, Question question, const std::string& subject);

}  // namespace vtl::platform::commdlg
