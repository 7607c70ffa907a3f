/*
 * Wraps the host's shell services for tests and runs a small DDE server as a task of its own. The
 * server's callback and the functions that read its records share one static Progman.
 * start_progman_fake clears that record and starts the task; the callback then adds to it while
 * the task's message loop runs, so a test must let the machine run before it reads the results.
 */
#include "harness/shell_actions.h"

#include <cctype>

#include "harness/test_windows.h"
#include "platform/ddeml.h"
#include "platform/host.h"
#include "platform/host_probe.h"

namespace vtl::test {
namespace {

struct Progman {
    DWORD instance = 0;
    HSZ name = 0;
    std::vector<ProgmanCommand> commands;
    std::vector<std::string> notifications;
};

Progman& progman() {
    static Progman p;
    return p;
}

// "[Name(arguments)]", one or more, with blanks around them.
bool well_formed(const std::string& s) {
    // i moves over the text one command at a time. "[ShowGroup(Main,1)] [Reload]" passes: the name
    // ends at "(", the arguments at the first ")", and "]" must follow at once. Arguments are
    // optional, but a text with no command at all is refused.
    size_t i = 0, n = s.size();
    bool any = false;
    auto blanks = [&] {
        while (i < n && s[i] == ' ') ++i;
    };
    for (blanks(); i < n; blanks()) {
        if (s[i++] != '[') return false;
        size_t name = i;
        while (i < n && std::isalpha(static_cast<unsigned char>(s[i]))) ++i;
        if (i == name || i >= n) return false;
        if (s[i] == '(') {
            size_t close = s.find(')', i);
            // A square bracket inside the arguments is refused. When there is none, find_first_of
            // gives npos, which is never below close.
            if (close == std::string::npos || s.find_first_of("[]", i) < close) return false;
            i = close + 1;
        }
        if (i >= n || s[i++] != ']') return false;
        any = true;
    }
    return any;
}

HDDEDATA CALLBACK progman_callback(UINT type, UINT, HCONV, HSZ hsz1, HSZ, HDDEDATA data, LPARAM, LPARAM) {
    Progman& p = progman();
    switch (type) {
        case XTYP_CONNECT:
            p.notifications.push_back("XTYP_CONNECT");
            // In XTYP_CONNECT the first string handle is the topic. The comparison goes through
            // DDEML and ignores case.
            return DdeCmpStringHandles(hsz1, p.name) == 0 ? TRUE : FALSE;
        case XTYP_CONNECT_CONFIRM: p.notifications.push_back("XTYP_CONNECT_CONFIRM"); return 0;
        case XTYP_DISCONNECT: p.notifications.push_back("XTYP_DISCONNECT"); return 0;
        case XTYP_EXECUTE: {
            DWORD size = 0;
            LPBYTE bytes = DdeAccessData(data, &size);
            std::string raw(reinterpret_cast<const char*>(bytes), size);
            DdeUnaccessData(data);
            ProgmanCommand c;
            // The zero byte is recorded before it is cut off, since a command sent without it is
            // refused even when its text is well formed.
            c.terminated = !raw.empty() && raw.back() == '\0';
            c.text = c.terminated ? raw.substr(0, raw.size() - 1) : raw;
            c.accepted = c.terminated && well_formed(c.text);
            c.task = GetCurrentTask();
            p.commands.push_back(c);
            return c.accepted ? DDE_FACK : DDE_FNOTPROCESSED;
        }
    }
    return 0;
}

}  // namespace

HWND drop_files(HWND hwnd, const std::vector<std::string>& paths, POINT client_point) {
    return host::post_drop(hwnd, paths, client_point);
}

void set_association(const std::string& extension, const std::string& program) {
    // The extension is given without its dot: "txt" and "notepad.exe" write the entry
    // txt=notepad.exe ^.txt.
    WriteProfileString("Extensions", extension.c_str(), (program + " ^." + extension).c_str());
}

std::vector<std::string> exec_commands() {
    std::vector<std::string> out;
    for (auto& r : host::exec_log()) out.push_back(r.command_line);
    return out;
}

const std::vector<host::HelpCall>& help_calls() { return host::help_calls(); }

std::optional<host::HelpViewerState> help_window() { return host::help_viewer_state(); }

void fail_dde_initialize(UINT error) { host::set_dde_initialize_failure(error); }

HTASK start_progman_fake() {
    // The old records are dropped before the new task starts, so commands from an earlier run do
    // not show up in this one.
    progman() = Progman{};
    return host::start_task("C:\\WINDOWS\\PROGMAN.EXE", [](HINSTANCE, HINSTANCE) {
        Progman& p = progman();
        if (DdeInitialize(&p.instance, progman_callback, APPCLASS_STANDARD, 0) != DMLERR_NO_ERROR) return 1;
        p.name = DdeCreateStringHandle(p.instance, "PROGMAN", CP_WINANSI);
        DdeNameService(p.instance, p.name, 0, DNS_REGISTER);
        // DDEML delivers its transactions through window messages, so the service answers for as
        // long as this loop runs. WM_QUIT ends it and leads to the clean-up, where the name must
        // be unregistered and freed while the instance is still valid.
        int code = run_message_loop();
        DdeNameService(p.instance, p.name, 0, DNS_UNREGISTER);
        DdeFreeStringHandle(p.instance, p.name);
        DdeUninitialize(p.instance);
        return code;
    });
}

// The reference is to the live record: it grows with later commands and is emptied by the next
// start_progman_fake.
const std::vector<ProgmanCommand>& progman_commands() { return progman().commands; }
const std::vector<std::string>& progman_notifications() { return progman().notifications; }

}  // namespace vtl::test
