// DDEML between tasks: Program Manager's "PROGMAN" service, string and
// data handles, requests and pokes, and conversations that end.
#include <cstring>

#include "harness/machine_fixture.h"
#include "harness/shell_actions.h"
#include "harness/test_windows.h"
#include "platform/ddeml.h"

namespace vtl::test {
namespace {

using ShellDde = MachineTest;

// What a client task did, as setup does it: a client-only instance, one
// execute per command, then everything freed.
struct ClientRun {
    // Result of DdeInitialize. When it is not DMLERR_NO_ERROR, the other members keep their
    // defaults.
    UINT init = 0;
    bool connected = false;
    // Parallel to statuses and errors: entry i of each vector belongs to command i.
    std::vector<HDDEDATA> results;
    std::vector<DWORD> statuses;
    std::vector<UINT> errors;
    BOOL disconnected = FALSE;
    BOOL uninitialized = FALSE;
};

// Goes through a client's whole life in the calling task and records each outcome in run instead
// of asserting. A failed connect does not stop it: the commands are still sent on conversation 0,
// so the tests can see what that yields.
void run_client(const std::vector<std::string>& commands, ClientRun& run) {
    DWORD inst = 0;
    // Nothing has been created when this fails, so the early return leaves nothing to free.
    run.init = DdeInitialize(&inst, nullptr, APPCMD_CLIENTONLY, 0);
    if (run.init != DMLERR_NO_ERROR) return;
    HSZ name = DdeCreateStringHandle(inst, "PROGMAN", CP_WINANSI);
    // One string handle serves as both service and topic, since Program Manager uses the same name
    // for the two.
    HCONV conv = DdeConnect(inst, name, name, nullptr);
    run.connected = conv != 0;
    for (const auto& c : commands) {
        DWORD status = 0;
        // The length counts the terminating zero, so the server receives a complete C string. A
        // timeout of 1000 ms makes the transaction synchronous: the call returns only when the
        // server has answered or the time is up.
        run.results.push_back(DdeClientTransaction(reinterpret_cast<LPBYTE>(const_cast<char*>(c.c_str())),
                                                   static_cast<DWORD>(c.size() + 1), conv, 0, CF_TEXT, XTYP_EXECUTE,
                                                   1000, &status));
        run.statuses.push_back(status);
        // Reading the error also clears it, so it is fetched after each command; otherwise one
        // entry could report an earlier command's failure. The first entry can also carry an error
        // left by DdeConnect, which is not read separately.
        run.errors.push_back(DdeGetLastError(inst));
    }
    // Teardown runs from the inside out: the conversation, then the string, then the instance that
    // both belong to.
    if (conv) run.disconnected = DdeDisconnect(conv);
    DdeFreeStringHandle(inst, name);
    run.uninitialized = DdeUninitialize(inst);
}

// Sends two well-formed commands and two with faulty brackets, one without any and one without the
// closing bracket. The faulty ones are refused but must still arrive at the server unchanged.
TEST_F(ShellDde, ProgramManagerCommandsReachTheServerTaskExactlyAsSent) {
    boot();
    // The server has to be idle in its own task before the client starts, or DdeConnect would find
    // no service to answer it.
    HTASK server = start_progman_fake();
    host::run_until_idle();
    ClientRun run;
    HTASK client = host::start_task("C:\\SETUP\\SETUP.EXE", [&](HINSTANCE, HINSTANCE) {
        run_client({"[CreateGroup(Vantrel)]", "[AddItem( C:\\VTL\\VTL.EXE, Vantrel )][ShowGroup(Vantrel,1)]",
                    "CreateGroup(no brackets)", "[DeleteGroup(Vantrel)"},
                   run);
        return 0;
    });
    host::run_until_idle();
    EXPECT_FALSE(host::task_alive(client));
    EXPECT_TRUE(run.connected);
    // A synchronous execute returns TRUE rather than a data handle when it is acknowledged, and 0
    // when it is refused.
    EXPECT_EQ(run.results, (std::vector<HDDEDATA>{TRUE, TRUE, 0, 0}));
    EXPECT_EQ(run.statuses, (std::vector<DWORD>{DDE_FACK, DDE_FACK, DDE_FNOTPROCESSED, DDE_FNOTPROCESSED}));
    EXPECT_EQ(run.errors, (std::vector<UINT>{0, 0, DMLERR_NOTPROCESSED, DMLERR_NOTPROCESSED}));
    EXPECT_TRUE(run.disconnected);
    EXPECT_TRUE(run.uninitialized);

    const auto& got = progman_commands();
    // Four entries, not two: the refused commands were delivered as well. The ASSERT guards the
    // indexing below.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].text, "[CreateGroup(Vantrel)]");
    EXPECT_EQ(got[1].text, "[AddItem( C:\\VTL\\VTL.EXE, Vantrel )][ShowGroup(Vantrel,1)]");
    for (const auto& c : got) {
        EXPECT_TRUE(c.terminated) << "the terminating zero travels with the command";
        EXPECT_EQ(c.task, server) << "the server's callback runs in the server's task";
    }
    // One conversation carries all four commands, hence a single connect and a single disconnect.
    // The executes are checked through progman_commands instead.
    EXPECT_EQ(progman_notifications(),
              (std::vector<std::string>{"XTYP_CONNECT", "XTYP_CONNECT_CONFIRM", "XTYP_DISCONNECT"}));
    EXPECT_TRUE(host::task_alive(server));
}

// Covers a connect without a server, a refused initialization, and calls that the instance's kind
// or state does not allow.
TEST_F(ShellDde, FailuresAreReportedAsDdemlReportsThem) {
    boot();
    ClientRun no_server;
    host::start_task("C:\\A.EXE", [&](HINSTANCE, HINSTANCE) {
        run_client({"[CreateGroup(X)]"}, no_server);
        return 0;
    });
    host::run_until_idle();
    EXPECT_EQ(no_server.init, static_cast<UINT>(DMLERR_NO_ERROR));
    EXPECT_FALSE(no_server.connected);
    EXPECT_EQ(no_server.errors, (std::vector<UINT>{DMLERR_NO_CONV_ESTABLISHED}))
        << "the failed connect's error; the transaction on no conversation sets none";

    // Makes DdeInitialize return this code. The command list can stay empty because run_client
    // returns before it would look at it.
    fail_dde_initialize(DMLERR_SYS_ERROR);
    ClientRun refused;
    host::start_task("C:\\B.EXE", [&](HINSTANCE, HINSTANCE) {
        run_client({}, refused);
        return 0;
    });
    host::run_until_idle();
    EXPECT_EQ(refused.init, static_cast<UINT>(DMLERR_SYS_ERROR));
    // Setting 0 ends the forced failure; the direct calls below need DdeInitialize to give its own
    // results again.
    fail_dde_initialize(0);

    DWORD inst = 0;
    EXPECT_EQ(DdeInitialize(&inst, nullptr, 0, 0), static_cast<UINT>(DMLERR_INVALIDPARAMETER))
        << "a server needs a callback";
    ASSERT_EQ(DdeInitialize(&inst, nullptr, APPCMD_CLIENTONLY, 0), static_cast<UINT>(DMLERR_NO_ERROR));
    HSZ name = DdeCreateStringHandle(inst, "PROGMAN", CP_WINANSI);
    // Registering a name is a server's act, so an instance made with APPCMD_CLIENTONLY gets 0 and
    // a usage error.
    EXPECT_EQ(DdeNameService(inst, name, 0, DNS_REGISTER), 0u);
    EXPECT_EQ(DdeGetLastError(inst), static_cast<UINT>(DMLERR_DLL_USAGE)) << "a client-only instance serves nothing";
    EXPECT_EQ(DdeGetLastError(inst), 0u) << "reading the error clears it";
    EXPECT_TRUE(DdeUninitialize(inst));
    // The identifier in inst is no longer valid here, and the error query itself reports that.
    EXPECT_EQ(DdeGetLastError(inst), static_cast<UINT>(DMLERR_DLL_NOT_INITIALIZED));
}

// Equal strings share one handle with a use count, whatever their case. Two creations of Progman
// therefore need two frees before the handle dies.
TEST_F(ShellDde, StringHandlesIgnoreCaseAndAreCounted) {
    boot();
    DWORD inst = 0;
    ASSERT_EQ(DdeInitialize(&inst, nullptr, APPCMD_CLIENTONLY, 0), 0u);
    HSZ a = DdeCreateStringHandle(inst, "Progman", CP_WINANSI);
    HSZ b = DdeCreateStringHandle(inst, "PROGMAN", CP_WINANSI);
    // Not freed on purpose: the last check uses it to see that DdeUninitialize releases what the
    // instance still holds.
    HSZ c = DdeCreateStringHandle(inst, "Zebra", CP_WINANSI);
    EXPECT_EQ(a, b);
    EXPECT_EQ(DdeCmpStringHandles(a, b), 0);
    // The sign follows the order of the strings: Progman sorts before Zebra, so (a, c) gives -1
    // and (c, a) gives 1. A null handle sorts before a real one.
    EXPECT_EQ(DdeCmpStringHandles(a, c), -1);
    EXPECT_EQ(DdeCmpStringHandles(c, a), 1);
    EXPECT_EQ(DdeCmpStringHandles(0, a), -1);
    char buf[8];
    // With no buffer the call returns the length without the terminator, 7 for Progman.
    EXPECT_EQ(DdeQueryString(inst, a, nullptr, 0, CP_WINANSI), 7u);
    // A size of 5 leaves room for four characters and the zero, so 4 is returned.
    EXPECT_EQ(DdeQueryString(inst, a, buf, 5, CP_WINANSI), 4u);
    EXPECT_STREQ(buf, "Prog") << "the spelling of the first creation, cut to the buffer";
    EXPECT_TRUE(DdeFreeStringHandle(inst, a));
    EXPECT_EQ(DdeQueryString(inst, b, nullptr, 0, CP_WINANSI), 7u) << "still held by the second creation";
    EXPECT_TRUE(DdeFreeStringHandle(inst, b));
    EXPECT_EQ(DdeQueryString(inst, b, nullptr, 0, CP_WINANSI), 0u);
    EXPECT_FALSE(DdeFreeStringHandle(inst, b));
    // A string handle holds at most 255 characters; 256 is the first length to be refused.
    EXPECT_EQ(DdeCreateStringHandle(inst, std::string(256, 'x').c_str(), CP_WINANSI), 0u);
    DdeUninitialize(inst);
    EXPECT_EQ(DdeQueryString(inst, c, nullptr, 0, CP_WINANSI), 0u) << "an ended instance's strings go with it";
}

// A server of its own for requests, pokes, blocked callbacks and a task
// that ends.
struct Server {
    // Filled in by the server's task; the callback needs it to read names and to create its reply.
    DWORD inst = 0;
    HSZ service = 0;
    std::string poked;
    // Transaction types in the order the callback received them, including those it does not
    // handle.
    std::vector<UINT> seen;
};
// A DDEML callback gets no user pointer, so it reaches its state through this global. It must
// point to a live Server before the server's task starts and for as long as the callback can run.
Server* g_server = nullptr;

// Accepts each connect, answers a text request for Status, stores poked bytes and blocks on
// execute. Other types return 0.
HDDEDATA CALLBACK server_callback(UINT type, UINT format, HCONV, HSZ, HSZ item, HDDEDATA data, LPARAM, LPARAM) {
    // Logged before the switch, so types without a case, such as XTYP_CONNECT_CONFIRM, show up as
    // well.
    g_server->seen.push_back(type);
    char name[32] = "";
    DdeQueryString(g_server->inst, item, name, sizeof name, CP_WINANSI);
    switch (type) {
        case XTYP_CONNECT: return TRUE;
        case XTYP_REQUEST: {
            if (std::strcmp(name, "Status") != 0 || format != CF_TEXT) return 0;
            // sizeof counts the zero, so six bytes travel and the client can read them as a C
            // string.
            const char reply[] = "ready";
            return DdeCreateDataHandle(g_server->inst, reinterpret_cast<LPBYTE>(const_cast<char*>(reply)), sizeof reply,
                                       0, item, CF_TEXT, 0);
        }
        case XTYP_POKE: {
            // At most 31 bytes are copied into the zeroed array, so the text stays terminated even
            // if the sender's data is longer or has no zero.
            char bytes[32] = "";
            DdeGetData(data, reinterpret_cast<LPBYTE>(bytes), sizeof bytes - 1, 0);
            g_server->poked = bytes;
            return DDE_FACK;
        }
        // CBR_BLOCK suspends the conversation's transactions until callbacks are enabled again.
        // Nothing here enables them, so the client waits until its timeout.
        case XTYP_EXECUTE: return CBR_BLOCK;
    }
    return 0;
}

// The test steps two tasks by hand: the client talks to the server until an execute is blocked,
// then the server's task ends, and finally the client tries the dead conversation once more.
TEST_F(ShellDde, RequestsPokesAndTheEndOfTheServersTask) {
    boot();
    Server server;
    g_server = &server;
    HTASK server_task = host::start_task("C:\\SERVER.EXE", [&](HINSTANCE, HINSTANCE) {
        DdeInitialize(&server.inst, server_callback, 0, 0);
        server.service = DdeCreateStringHandle(server.inst, "Vantrel", CP_WINANSI);
        DdeNameService(server.inst, server.service, 0, DNS_REGISTER);
        // DDE traffic arrives as messages, so the server must keep dispatching for its callback to
        // run. WM_USER is the test's signal to leave the loop.
        MSG m;
        while (GetMessage(&m, 0, 0, 0) && m.message != WM_USER) DispatchMessage(&m);
        return 0;  // ends without a word to its partners
    });
    host::run_until_idle();

    std::vector<UINT> client_seen;
    // The client's callback has to convert to a plain function pointer and so cannot capture. A
    // static can be named without capturing, and it points to this run's vector.
    static std::vector<UINT>* client_log = nullptr;
    client_log = &client_seen;
    DWORD inst = 0;
    HCONV conv = 0;
    std::string requested;
    // Start at 1 so that the 0 expected later proves the transactions really stored a result.
    HDDEDATA blocked = 1, after_end = 1;
    UINT blocked_error = 0, after_end_error = 0;
    HTASK client_task = host::start_task("C:\\CLIENT.EXE", [&](HINSTANCE, HINSTANCE) {
        DdeInitialize(&inst, [](UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, LPARAM, LPARAM) -> HDDEDATA {
            client_log->push_back(type);
            return 0;
        }, APPCMD_CLIENTONLY, 0);
        HSZ service = DdeCreateStringHandle(inst, "vantrel", CP_WINANSI);
        HSZ status = DdeCreateStringHandle(inst, "Status", CP_WINANSI);
        // A topic of 0 accepts any topic the service offers.
        conv = DdeConnect(inst, service, 0, nullptr);
        DWORD result = 0;
        HDDEDATA reply = DdeClientTransaction(nullptr, 0, conv, status, CF_TEXT, XTYP_REQUEST, 1000, &result);
        // The text is copied into requested before the handle is freed, because the pointer dies
        // with the handle.
        if (LPBYTE p = DdeAccessData(reply, nullptr)) requested = reinterpret_cast<const char*>(p);
        DdeFreeDataHandle(reply);
        char text[] = "hello";
        HDDEDATA owned = DdeCreateDataHandle(inst, reinterpret_cast<LPBYTE>(text), sizeof text, 0, status, CF_TEXT,
                                             HDATA_APPOWNED);
        // A length of 0xFFFFFFFF tells DDEML that the first argument is a data handle and not a
        // pointer to bytes.
        DdeClientTransaction(reinterpret_cast<LPBYTE>(static_cast<std::uintptr_t>(owned)), 0xFFFFFFFF, conv, status,
                             CF_TEXT, XTYP_POKE, 1000, &result);
        EXPECT_TRUE(DdeFreeDataHandle(owned)) << "an application's own handle survives the transaction";
        blocked = DdeClientTransaction(reinterpret_cast<LPBYTE>(text), sizeof text, conv, 0, CF_TEXT, XTYP_EXECUTE,
                                       1000, &result);
        blocked_error = DdeGetLastError(inst);
        MSG m;
        // The client keeps dispatching so that the disconnect can reach its callback. WM_USER
        // starts one more execute but does not end the loop.
        while (GetMessage(&m, 0, 0, 0)) {
            DispatchMessage(&m);
            if (m.message == WM_USER) {
                after_end = DdeClientTransaction(reinterpret_cast<LPBYTE>(text), sizeof text, conv, 0, CF_TEXT,
                                                 XTYP_EXECUTE, 1000, &result);
                after_end_error = DdeGetLastError(inst);
            }
        }
        return 0;
    });
    host::run_until_idle();
    EXPECT_TRUE(conv) << "services are found ignoring case";
    EXPECT_EQ(requested, "ready");
    EXPECT_EQ(server.poked, "hello");
    EXPECT_EQ(blocked, 0u);
    EXPECT_EQ(blocked_error, static_cast<UINT>(DMLERR_EXECACKTIMEOUT)) << "a blocked callback times the client out";
    EXPECT_EQ(server.seen, (std::vector<UINT>{XTYP_CONNECT, XTYP_CONNECT_CONFIRM, XTYP_REQUEST, XTYP_POKE,
                                              XTYP_EXECUTE}));

    // The server's task ends without DdeDisconnect or DdeUninitialize, so the client's notice must
    // come from the end of the task itself.
    PostAppMessage(server_task, WM_USER, 0, 0);
    host::run_until_idle();
    EXPECT_FALSE(host::task_alive(server_task));
    EXPECT_EQ(client_seen, (std::vector<UINT>{XTYP_DISCONNECT})) << "the client hears that the server's task ended";
    // Posted only after the server is gone, so the execute runs on a conversation that has already
    // ended.
    PostAppMessage(client_task, WM_USER, 0, 0);
    host::run_until_idle();
    EXPECT_EQ(after_end, 0u);
    EXPECT_EQ(after_end_error, static_cast<UINT>(DMLERR_NO_CONV_ESTABLISHED));
    // server is about to leave scope, so the global must not keep pointing to it.
    g_server = nullptr;
}

}  // namespace
}  // namespace vtl::test
