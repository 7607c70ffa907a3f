// The checks a chosen file goes through before a file dialog returns it,
// as OPENFILENAME's flags ask: the name's form, the path, whether the
// file must or may exist, whether it may be replaced or created, and
// whether another program holds it. Each refusal tells the user why.
#pragma once

#include <string>

#include "commdlg/file_dialog.h"

namespace vtl::platform::commdlg {

// The full path of a typed name with the default extension applied, or
// false after telling the user what is wrong with it.
bool resolve_typed_file(const FileDialog& d, const std::string& typed, std::string& full);

// True when the file may be returned; the user may have been asked.
bool file_passes_checks(const FileDialog& d, const std::string& full, const std::string& typed);

}  // namespace vtl::platform::commdlg
