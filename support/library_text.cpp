// Texts of the library's own string table, loaded for display.
#include "support/detail/library.h"
#include "support/strings.h"

namespace {
char g_message[300];
}

namespace vtl::support {

LPSTR load_library_text(UINT id) {
    if (!LoadString(library_instance(), id, g_message, sizeof g_message)) g_message[0] = '\0';
    return g_message;
}

}  // namespace vtl::support
