// The minimal forms of the parts that later work fills in: the floaters do not exist, and the properties bar
// is a plain bar that shows nothing.
#include "core/later_parts.h"

#include "core/context.h"
#include "core/globals.h"
#include "support/filenames.h"
#include "support/strlist.h"

namespace vtl::core {

void floaters_show(LPDLGCONTEXT, BOOL) {}
void floaters_follow(LPDLGCONTEXT) {}
void floaters_enable(LPDLGCONTEXT, BOOL) {}
void floaters_refresh(LPDLGCONTEXT) {}
void floaters_free(LPDLGCONTEXT) {}

// The application's filter is parsed into its own types (4054) and, while
// the user configured none, into the configured types (1237); with the
// configured types in use the dialog gets a filter made from them.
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

void create_properties_bar(LPDLGCONTEXT c) {
    c->propertiesBar = CreateWindow("static", "", WS_CHILD | WS_BORDER | SS_LEFT, 0, 0, 0, 0, c->dialog,
                                    static_cast<HMENU>(0xFFFE), g.instance, nullptr);
}

void refresh_properties_bar(LPDLGCONTEXT c) {
    if (c->propertiesBar) InvalidateRect(c->propertiesBar, nullptr, TRUE);
}

int properties_bar_height() { return 18; }

}  // namespace vtl::core
