// The library's start and stop.
#include "support/detail/library.h"

#include "support/detail/dialogs_impl.h"
#include "support/detail/events_impl.h"
#include "support/database.h"
#include "support/fileio.h"
#include "support/fileio_object.h"
#include "support/settings.h"

#include "support/memory.h"
#include "support/strings.h"
#include "support/tabdlg/tabdlg_start.h"

namespace vtl::support {

namespace {
// Stays 0 until library_start sets it; load_library_text hands it to LoadString to reach the
// library's string table.
HINSTANCE g_instance = 0;
}

void library_start(HINSTANCE instance) {
    g_instance = instance;
    // Forgets the sub-heaps without freeing them, so pool_free would ignore a small block
    // allocated before this call.
    pool_reset();
    detail::reset_file_layer();
    detail::reset_databases();
    detail::reset_settings();
    detail::reset_string_lists();
    detail::reset_error_frames();
    reset_event_bus();
    reset_dialog_helpers();
    tabdlg::start_tab_dialogs(instance);
    // Takes a snapshot of WIN.INI's Intl section; library_locale() shows later changes only after
    // another call.
    _FSETLOCALE();
}

void library_stop() {
    detail::release_string_list_indexes();
    fileio::release_heap();
}

HINSTANCE library_instance() { return g_instance; }

}  // namespace vtl::support
