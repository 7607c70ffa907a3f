// VTL_QUERYEXIT and VTL_UNINIT: asking whether the core may stop, and
// stopping it.
#include "core/globals.h"
#include "core/modules.h"
#include "core/vtllib.h"
#include "core/warnings.h"
#include "longnames/lfn.h"
#include "resources/vtllib.h"
#include "support/database.h"

using namespace vtl::core;

namespace {

enum class ExitAnswer { NothingPending, Exit, Stay };

// Writes the pending long names; when some cannot be written the user
// chooses with dialog 6008.
// A session that ends while the question waits (ended by force) takes the
// question as answered with Exit.
ExitAnswer ask_exit() {
    static bool asking = false;
    if (LFN_FLUSHALL()) return ExitAnswer::NothingPending;
    if (asking) return ExitAnswer::Exit;
    MessageBeep(MB_ICONEXCLAMATION);
    struct Asking {
        Asking() { asking = true; }
        ~Asking() { asking = false; }  // also when the task is ended under the question
    } scope;
    return show_plain_warning(IDD_LFNPENDING) == IDYES ? ExitAnswer::Exit : ExitAnswer::Stay;
}

}  // namespace

BOOL WINAPI VTL_QUERYEXIT() {
    g.exitConfirmed = FALSE;
    if (!g.initialised && !g.starting) return 1;
    ExitAnswer answer = ask_exit();
    g.exitConfirmed = answer == ExitAnswer::Exit;
    return answer != ExitAnswer::Stay;
}

BOOL WINAPI VTL_UNINIT() {
    // A start-up still waiting for the user is shut down as a complete one,
    // so that the next start does not take this run for a crash.
    if (!g.initialised && !g.starting) return 1;
    // The user already chose Exit: the names still pending are given up.
    if (g.exitConfirmed) LFN_FLUSHALL();
    else if (ask_exit() == ExitAnswer::Stay) return 0;
    g.exitConfirmed = FALSE;
    if (g.startupSettings) close_system_config(g.startupSettings, &g.config);
    g.startupSettings = 0;

    HANDLE settings = open_system_config(&g.config);
    g.config.running = 0;
    PARAM_WRITE(settings);
    close_system_config(settings, &g.config);

    if (g.iconStrip) DeleteObject(g.iconStrip);
    g.iconStrip = 0;
    DB_COMMIT(g.database);
    DB_DESTROY(g.database);
    g.database = 0;
    stop_modules();
    g.initialised = FALSE;
    g.starting = FALSE;
    return 1;
}
