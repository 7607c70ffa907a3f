// The parts of an attached dialog that come with later work, called
// through these entries: the floaters and the properties bar. Until then they keep
// to what the dialog needs to work.
#pragma once

#include "core/vtllib.h"

namespace vtl::core {

// The floaters: shown, hidden, following the dialog.
void floaters_show(LPDLGCONTEXT c, BOOL show);
void floaters_follow(LPDLGCONTEXT c);
void floaters_enable(LPDLGCONTEXT c, BOOL enable);
void floaters_refresh(LPDLGCONTEXT c);
void floaters_free(LPDLGCONTEXT c);

// The properties bar: a plain bar along the dialog's bottom.
void create_properties_bar(LPDLGCONTEXT c);
void refresh_properties_bar(LPDLGCONTEXT c);

}  // namespace vtl::core
