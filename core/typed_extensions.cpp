// The extension a name typed at OK gets: none when it names something
// that exists or has a type the filter or a program knows; the user's
// choice when prompting; else that of the current filter entry or the
// application's default extension.
#include "core/context.h"
#include "core/file_types.h"
#include "core/globals.h"
#include "longnames/lfn.h"
#include "support/fileio.h"
#include "support/filenames.h"

namespace vtl::core {

namespace {

// Whether the typed name names a file, a directory or a drive already,
// through its long name or as a DOS name.
bool names_something(const std::string& name) {
    char full[kPathSize] = "";
    if (!FILE_FULLPATHDOS(full, name.c_str(), kPathSize - 1)) return false;
    if (FILE_ISDIR(full) || FILE_EXISTSDOS(full)) return true;
    return LFN_EXISTS(full) != 0;
}

// The filter entry the dialog shows now: the combo's selection, else the
// last one chosen (key 121).
int current_filter_index(LPDLGCONTEXT c) {
    if (HWND types = field(c, DLGFIELD_TYPES)) {
        LRESULT selected = SendMessage(types, CB_GETCURSEL, 0, 0);
        if (selected >= 0) return static_cast<int>(selected);
    }
    return c->profile.filterIndex;
}

}  // namespace

bool give_typed_extension(LPDLGCONTEXT c, std::string& name) {
    if (name.empty() || has_wildcard(name) || name.front() == '.') return false;
    if (names_something(name)) return false;
    std::string extension = extension_of(name);
    if (!extension.empty() && FILE_ISASSOCIATED(name.c_str())) return false;
    LPCSTR defaultExtension = c->ofn ? c->ofn->lpstrDefExt : nullptr;
    ExtensionPlan plan = plan_extension(name, c->filter, current_filter_index(c), defaultExtension,
                                        c->profile.promptType != 0);
    if (plan.step == ExtensionPlan::Ask) {
        PROMPTTYPEREQUEST request{};
        request.name = name.c_str();
        request.filter = c->filter;
        request.defaultExtension = defaultExtension;
        request.owner = c->dialog;
        if (!prompt_for_type(&request) || !request.extension[0]) return false;
        plan.extension = request.extension;
    } else if (plan.step != ExtensionPlan::Append) {
        return false;
    }
    name += '.';
    name += plan.extension;
    return true;
}

}  // namespace vtl::core
