// The start of a module that carries the tabbed dialogs and the helpers
// under them itself.
#include "support/tabdlg/tabdlg_start.h"

#include "support/detail/dialogs_impl.h"
#include "support/memory.h"

namespace vtl::support::tabdlg {

void start_built_in_dialogs(HINSTANCE resources) {
    pool_reset();
    reset_3d_dialogs();
    start_tab_dialogs(resources);
}

}  // namespace vtl::support::tabdlg
