/*
 * Keeps an in-memory list of the program starts reported to its exec observer, oldest first, and
 * empties it in both callbacks of its component registration.
 */
#include "shell/exec_log.h"

#include "kernel/component.h"
#include "kernel/task.h"
#include "kernel/upper_parts.h"

namespace vtl::platform::shell {
namespace {

std::vector<ExecRecord> g_log;

ComponentRegistration g_registration(kOrderShell, "shell exec log", [] { g_log.clear(); }, [] { g_log.clear(); });

// The variable exists only so that the observer is registered while static objects are
// constructed.
const bool g_observing = [] {
    register_exec_observer(record_exec);
    return true;
}();

}  // namespace

void record_exec(const std::string& command_line, UINT show, UINT result) {
    Task* t = current_task();
    // A start with no current task is logged with task handle 0.
    g_log.push_back(ExecRecord{command_line, show, result, t ? t->handle : HTASK(0)});
}

}  // namespace vtl::platform::shell

namespace vtl::host {

using namespace vtl::platform;
using namespace vtl::platform::shell;

const std::vector<ExecRecord>& exec_log() { return g_log; }

}  // namespace vtl::host
