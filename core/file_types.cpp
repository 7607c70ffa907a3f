// The dialog's filter: the application's own types kept, the configured
// types put in its place, and the replacement freed again.
#include "core/file_types.h"

#include "core/context.h"
#include "support/filenames.h"
#include "support/strlist.h"

namespace vtl::core {

void apply_file_types(LPDLGCONTEXT c) {
    PROFILEBLOCK& p = c->profile;
    FTYPES_PARSE(p.ownFileTypes, c->ofn->lpstrFilter);
    if (MSTR_GETCOUNT(p.fileTypes) == 0) {
        FTYPES_PARSE(p.fileTypes, c->ofn->lpstrFilter);
    } else if (p.useConfiguredTypes) {
        if (LPSTR filter = FTYPES_TOOFN(p.fileTypes, p.typesInCombo)) {
            c->filter = filter;
            c->filterReplaced = 1;
            c->ofn->lpstrFilter = filter;
        }
    }
}

void release_file_types(LPDLGCONTEXT c) {
    if (!c->filterReplaced) return;
    FTYPES_DESTROY(const_cast<LPSTR>(c->filter));
    c->filter = nullptr;
    c->filterReplaced = 0;
}

}  // namespace vtl::core
