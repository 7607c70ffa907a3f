/*
 * Answers DDE conversations for the shell. start_dde_service registers the name with DDEML, which
 * then reports transactions to callback: connects are checked against the topic, executes go
 * through the parser to run_dde_command, and requests get the group names as text. One static
 * Service holds the instance and the string handles these steps share, so start has to come first
 * and stop last.
 */
#include "dde_service.h"

#include <string>
#include <vector>

#include "dde_actions.h"
#include "dde_command.h"
#include "platform/ddeml.h"
#include "shell.h"

namespace progman {
namespace {

constexpr const char* kService = "PROGMAN";

struct Service {
    DWORD instance = 0;
    HSZ name = 0;    // the service and its topic
    HSZ groups = 0;  // the item a request may ask for
};

Service& service() {
    static Service s;
    return s;
}

HDDEDATA execute(HDDEDATA data) {
    DWORD size = DdeGetData(data, nullptr, 0, 0);
    // The extra byte leaves room for the terminating zero after a text of the full 4096
    // characters.
    if (size == 0 || size > kMaxExecuteLength + 1) return DDE_FNOTPROCESSED;
    std::vector<char> bytes(size);
    DdeGetData(data, reinterpret_cast<LPBYTE>(bytes.data()), size, 0);
    std::vector<DdeCommand> commands;
    if (!parse_dde_commands(bytes.data(), bytes.size(), commands)) return DDE_FNOTPROCESSED;
    // The whole text is parsed before anything runs, but a command that fails stops the rest and
    // leaves the earlier ones done.
    for (const auto& c : commands)
        if (!run_dde_command(c)) return DDE_FNOTPROCESSED;
    return DDE_FACK;
}

HDDEDATA group_names(HSZ item) {
    std::string text;
    for (auto& g : shell().groups.all()) text += g.name + "\r\n";
    // The size counts the terminating zero, which CF_TEXT needs.
    return DdeCreateDataHandle(service().instance, reinterpret_cast<LPBYTE>(text.data()),
                               static_cast<DWORD>(text.size() + 1), 0, item, CF_TEXT, 0);
}

HDDEDATA CALLBACK callback(UINT type, UINT format, HCONV, HSZ topic, HSZ item, HDDEDATA data, LPARAM, LPARAM) {
    Service& s = service();
    switch (type) {
        case XTYP_CONNECT:
            return DdeCmpStringHandles(topic, s.name) == 0 ? TRUE : FALSE;
        case XTYP_EXECUTE:
            return DdeCmpStringHandles(topic, s.name) == 0 ? execute(data) : DDE_FNOTPROCESSED;
        case XTYP_REQUEST:
            if (format != CF_TEXT || DdeCmpStringHandles(topic, s.name) != 0) return 0;
            return DdeCmpStringHandles(item, s.groups) == 0 ? group_names(item) : 0;
    }
    return 0;
}

}  // namespace

bool start_dde_service() {
    Service& s = service();
    s = Service{};
    if (DdeInitialize(&s.instance, callback, APPCLASS_STANDARD | CBF_FAIL_POKES | CBF_FAIL_ADVISES, 0) !=
        DMLERR_NO_ERROR)
        return false;
    s.name = DdeCreateStringHandle(s.instance, kService, CP_WINANSI);
    s.groups = DdeCreateStringHandle(s.instance, "Groups", CP_WINANSI);
    return s.name && DdeNameService(s.instance, s.name, 0, DNS_REGISTER) != 0;
}

void stop_dde_service() {
    Service& s = service();
    // A zero instance means DDEML was not started or is already stopped, so a second call does
    // nothing.
    if (!s.instance) return;
    DdeNameService(s.instance, 0, 0, DNS_UNREGISTER);
    DdeFreeStringHandle(s.instance, s.name);
    DdeFreeStringHandle(s.instance, s.groups);
    DdeUninitialize(s.instance);
    s = Service{};
}

}  // namespace progman
