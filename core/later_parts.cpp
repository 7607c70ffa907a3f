// The minimal forms of the parts that later work fills in: the floaters do not exist, and the properties bar
// is a plain bar that shows nothing.
#include "core/later_parts.h"

#include "core/context.h"
#include "core/globals.h"

namespace vtl::core {

void floaters_show(LPDLGCONTEXT, BOOL) {}
void floaters_follow(LPDLGCONTEXT) {}
void floaters_enable(LPDLGCONTEXT, BOOL) {}
void floaters_refresh(LPDLGCONTEXT) {}
void floaters_free(LPDLGCONTEXT) {}

void create_properties_bar(LPDLGCONTEXT c) {
    c->propertiesBar = CreateWindow("static", "", WS_CHILD | WS_BORDER | SS_LEFT, 0, 0, 0, 0, c->dialog,
                                    static_cast<HMENU>(0xFFFE), g.instance, nullptr);
}

void refresh_properties_bar(LPDLGCONTEXT c) {
    if (c->propertiesBar) InvalidateRect(c->propertiesBar, nullptr, TRUE);
}

int properties_bar_height() { return 18; }

}  // namespace vtl::core
