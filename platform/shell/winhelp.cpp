// WinHelp: hands the request to the help window, starting the help program
// when none runs.
#include "shell/winhelp.h"

#include "dos/hostpath.h"
#include "kernel/component.h"
#include "shell/help_viewer.h"
#include "shell/search_path.h"

namespace vtl::platform::help {
namespace {

constexpr char kHelpOnHelp[] = "WINHELP.HLP";

std::vector<HelpCall> g_calls;

ComponentRegistration g_registration(kOrderShell, "WinHelp log", [] { g_calls.clear(); }, [] { g_calls.clear(); });

bool takes_keyword(UINT command) { return command == HELP_KEY || command == HELP_PARTIALKEY; }

// The help file in the caller's terms: found on the search path, else the
// full path of the name as given, so that the help window can say which
// file is missing.
std::string resolve(const std::string& name) {
    std::string full;
    if (shell::find_on_search_path(name, {}, full) || dos::full_path(name, full)) return full;
    return name;
}

HWND help_window(bool start) {
    HWND hwnd = FindWindow(kHelpClass, nullptr);
    if (!hwnd && start && WinExec(help_program_path().c_str(), SW_SHOWNORMAL) > 32) hwnd = FindWindow(kHelpClass, nullptr);
    return hwnd;
}

}  // namespace

}  // namespace vtl::platform::help

using namespace vtl::platform::help;

BOOL WINAPI WinHelp(HWND owner, LPCSTR file, UINT command, LPARAM data) {
    Request r{command, data, "", ""};
    if (takes_keyword(command) && data) r.key = reinterpret_cast<LPCSTR>(data);
    g_calls.push_back(HelpCall{owner, file ? file : "", command, data, r.key});
    if (command == HELP_QUIT) {
        if (HWND hwnd = help_window(false)) SendMessage(hwnd, kRequestMessage, 0, reinterpret_cast<LPARAM>(&r));
        return TRUE;
    }
    std::string name = command == HELP_HELPONHELP ? kHelpOnHelp : file ? file : "";
    if (name.empty()) return FALSE;
    r.file = resolve(name);
    HWND hwnd = help_window(true);
    if (!hwnd) return FALSE;
    return SendMessage(hwnd, kRequestMessage, 0, reinterpret_cast<LPARAM>(&r)) ? TRUE : FALSE;
}

namespace vtl::host {

using namespace vtl::platform;
using namespace vtl::platform::help;

const std::vector<HelpCall>& help_calls() { return g_calls; }

}  // namespace vtl::host
