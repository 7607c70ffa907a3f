// The library's load and unload entries and its global state.
#include "core/context.h"
#include "core/detection.h"
#include "core/globals.h"
#include "core/viewer_table.h"
#include "core/vtllib.h"
#include "support/memory.h"

namespace vtl::core {
GlobalState g;
}

using namespace vtl::core;

int WINAPI LIBMAIN(HINSTANCE instance, WORD dataSegment, WORD, LPSTR) {
    // A machine loads the library afresh; nothing of an earlier one stays.
    g = GlobalState{};
    vtl::support::pool_reset();
    release_viewers();
    g.instance = instance;
    if (dataSegment) UnlockSegment(static_cast<UINT>(-1));
    g.variableFont = static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT));
    return 1;
}

int WINAPI WEP(int) {
    remove_hook();
    let_go_of_attached_dialogs();
    return 1;
}
