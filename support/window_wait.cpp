// The hourglass cursor, nested.
#include "support/detail/dialogs_impl.h"
#include "support/dialogs.h"

namespace {
int g_depth = 0;
HCURSOR g_previous = 0;  // the cursor when the outermost level began
}  // namespace

namespace vtl::support::detail {

void reset_hourglass() {
    g_depth = 0;
    g_previous = 0;
}

}  // namespace vtl::support::detail

WINEXPORT void WINAPI WAIT_BEGIN() {
    if (g_depth++ == 0) g_previous = SetCursor(LoadCursor(0, IDC_WAIT));
}

WINEXPORT void WINAPI WAIT_END() {
    // An end without a beginning is ignored: a count below 0 would keep the
    // next hourglass from showing.
    if (g_depth <= 0) return;
    if (--g_depth == 0) SetCursor(g_previous);
}
