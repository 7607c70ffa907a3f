/*
 * Turns a drive that is not ready into an error code, first telling the user through a replaceable
 * reporter unless the current task's error mode asks for silence.
 */
#include "dos/critical_error.h"

#include <cstdio>

#include "kernel/task.h"
#include "platform/dos.h"

namespace vtl::platform::dos {
namespace {

CriticalErrorReporter& reporter() {
    static CriticalErrorReporter r;
    return r;
}

}  // namespace

unsigned critical_error_not_ready(char drive_letter) {
    Task* t = current_task();
    // Without a current task there is no error mode to consult, so the error is reported.
    bool quiet = t && (t->error_mode & SEM_FAILCRITICALERRORS);
    if (!quiet) {
        if (reporter()) reporter()(drive_letter);
        else std::fprintf(stderr, "machine: Cannot read from drive %c:\n", drive_letter);
    }
    return ERROR_NOT_READY;
}

}  // namespace vtl::platform::dos

namespace vtl::host {

using namespace vtl::platform;
using namespace vtl::platform::dos;

void set_critical_error_reporter(CriticalErrorReporter r) { reporter() = std::move(r); }

}  // namespace vtl::host
