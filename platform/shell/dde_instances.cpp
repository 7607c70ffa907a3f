// DDEML instances: DdeInitialize, DdeUninitialize, DdeGetLastError,
// DdeNameService, and running callbacks in their instance's task.
#include <algorithm>
#include <map>
#include <memory>

#include "kernel/component.h"
#include "kernel/machine.h"
#include "kernel/module.h"
#include "shell/dde_internal.h"
#include "user/window.h"

namespace vtl::platform::dde {
namespace {

constexpr char kWindowClass[] = "DDEMLInstance";
constexpr UINT kDeliverMessage = WM_USER + 1;      // lParam: the PendingCall
constexpr UINT kPartnerGoneMessage = WM_USER + 2;  // lParam: the conversation handle

// The map owns the instances, while order keeps their ids in order of creation. Ids start at 1
// because DdeInitialize reads an id of 0 as a request for a new instance.
struct Instances {
    std::map<DWORD, std::unique_ptr<DdeInstance>> by_id;
    std::vector<DWORD> order;
    DWORD next = 1;
    UINT initialize_failure = 0;
};

Instances* g_instances = nullptr;

// Lives on the stack of deliver, which can lend out its address because SendMessage returns only
// after the message is handled. The ran flag tells a callback that returned 0 from one that was
// never called.
struct PendingCall {
    DWORD instance;
    CallbackArgs args;
    HDDEDATA result = 0;
    bool ran = false;
};

HDDEDATA run_callback(DdeInstance& inst, const CallbackArgs& a) {
    return inst.callback(a.type, a.format, a.conv, a.hsz1, a.hsz2, a.data, a.data1, a.data2);
}

LRESULT CALLBACK instance_window_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kDeliverMessage) {
        auto* call = reinterpret_cast<PendingCall*>(lParam);
        // The message carries an id rather than a pointer, so an instance that has gone by now is
        // simply not found and ran stays false.
        DdeInstance* inst = find_instance(call->instance);
        if (inst && inst->window == hwnd && inst->callback) {
            call->result = run_callback(*inst, call->args);
            call->ran = true;
        }
        return 0;
    }
    if (msg == kPartnerGoneMessage) {
        partner_gone(static_cast<HCONV>(lParam));
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Everything an instance holds goes with it.
void forget(DWORD id) {
    // Strings and data are released by id while the instance is still listed; erasing it from the
    // map deletes it, and pointers to it are dead afterwards.
    release_strings_of(id);
    release_data_of(id);
    auto& order = g_instances->order;
    order.erase(std::remove(order.begin(), order.end(), id), order.end());
    g_instances->by_id.erase(id);
}

// Gives back the one reference that DdeNameService took for each service, under the same owner 0.
void withdraw_services(DdeInstance& inst) {
    for (HSZ s : inst.services) string_unref(0, s);
    inst.services.clear();
}

// A task that ends takes its instances with it; their partners hear of it
// from their own message loops.
void task_ended(Task* t) {
    if (!g_instances) return;
    for (DdeInstance* inst : all_instances()) {
        if (inst->task != t) continue;
        DWORD id = inst->id;
        end_conversations_of(id, true);
        // Ending conversations may have removed the instance, so it is looked up again by id
        // before it is used.
        if (DdeInstance* still = find_instance(id)) withdraw_services(*still);
        forget(id);
    }
}

ComponentRegistration g_registration(
    kOrderShell, "DDEML instances",
    [] {
        // Starting again discards the instances of an earlier run, and with them the id counter
        // and any forced failure.
        delete g_instances;
        g_instances = new Instances();
        WNDCLASS wc{};
        wc.lpfnWndProc = instance_window_proc;
        wc.lpszClassName = kWindowClass;
        register_system_class(wc);
        on_task_end(task_ended);
    },
    [] {
        delete g_instances;
        g_instances = nullptr;
    });

}  // namespace

bool DdeInstance::offers(HSZ service) const {
    return std::find(services.begin(), services.end(), service) != services.end();
}

DdeInstance* find_instance(DWORD id) {
    if (!g_instances) return nullptr;
    auto it = g_instances->by_id.find(id);
    return it == g_instances->by_id.end() ? nullptr : it->second.get();
}

// The list is a copy, so a caller may remove instances while walking it, but the pointers are
// borrowed and last only as long as their instances.
std::vector<DdeInstance*> all_instances() {
    std::vector<DdeInstance*> out;
    if (!g_instances) return out;
    for (DWORD id : g_instances->order) out.push_back(g_instances->by_id[id].get());
    return out;
}

void set_error(DWORD instance, UINT error) {
    if (DdeInstance* inst = find_instance(instance)) inst->last_error = error;
}

// Runs a callback in the task that owns the instance: directly if that task is current, otherwise
// by sending a message to the instance's window. An empty result means that no callback ran, which
// differs from a callback that returned 0.
std::optional<HDDEDATA> deliver(DWORD instance, const CallbackArgs& args) {
    DdeInstance* inst = find_instance(instance);
    if (!inst || !inst->callback) return std::nullopt;
    if (inst->task == current_task()) return run_callback(*inst, args);
    if (!IsWindow(inst->window)) return std::nullopt;
    PendingCall call{instance, args};
    SendMessage(inst->window, kDeliverMessage, 0, reinterpret_cast<LPARAM>(&call));
    if (!call.ran) return std::nullopt;
    return call.result;
}

// Posted rather than sent, so the caller does not wait and the partner learns of it when it next
// handles its messages.
void post_partner_gone(DWORD instance, HCONV conv) {
    if (DdeInstance* inst = find_instance(instance)) PostMessage(inst->window, kPartnerGoneMessage, 0, conv);
}

}  // namespace vtl::platform::dde

using namespace vtl::platform;
using namespace vtl::platform::dde;

// A zero in *instance asks for a new instance, whose id is stored there; a nonzero value must name
// an instance of the calling task.
UINT WINAPI DdeInitialize(LPDWORD instance, PFNCALLBACK callback, DWORD commands, DWORD) {
    if (!g_instances || !instance) return DMLERR_INVALIDPARAMETER;
    if (*instance) {
        // A second call for an instance changes its callback filters.
        DdeInstance* inst = find_instance(*instance);
        if (!inst || inst->task != current_task()) return DMLERR_INVALIDPARAMETER;
        constexpr DWORD kFilters = CBF_FAIL_ALLSVRXACTIONS | CBF_SKIP_ALLNOTIFICATIONS;
        // Only the two filter bits are replaced. Other flags, such as client-only, keep the values
        // given at creation, and the callback passed here is ignored.
        inst->commands = (inst->commands & ~kFilters) | (commands & kFilters);
        return DMLERR_NO_ERROR;
    }
    // A forced failure affects new instances only, since changes to an existing one have returned
    // above.
    if (g_instances->initialize_failure) return g_instances->initialize_failure;
    if (!callback && !(commands & APPCMD_CLIENTONLY)) return DMLERR_INVALIDPARAMETER;
    // The window is created first, so a failure here leaves no half-registered instance behind.
    // Its window procedure is where deliver's messages arrive.
    HWND window = CreateWindow(kWindowClass, "", WS_POPUP, 0, 0, 0, 0, 0, 0, builtin_instance("DDEML"), nullptr);
    if (!window) return DMLERR_SYS_ERROR;
    auto inst = std::make_unique<DdeInstance>();
    inst->id = g_instances->next++;
    inst->task = current_task();
    inst->callback = callback;
    inst->commands = commands;
    inst->window = window;
    *instance = inst->id;
    g_instances->order.push_back(inst->id);
    g_instances->by_id[inst->id] = std::move(inst);
    return DMLERR_NO_ERROR;
}

BOOL WINAPI DdeUninitialize(DWORD instance) {
    DdeInstance* inst = find_instance(instance);
    if (!inst || inst->task != current_task()) return FALSE;
    end_conversations_of(instance, false);
    // Ending conversations can run callbacks, so the earlier pointer may be dead and the id is
    // looked up afresh.
    inst = find_instance(instance);
    if (!inst) return TRUE;  // a callback uninitialized it meanwhile
    withdraw_services(*inst);
    // The handle is saved because forget deletes the instance. The window goes last, so messages
    // sent while it is destroyed no longer find the instance.
    HWND window = inst->window;
    forget(instance);
    DestroyWindow(window);
    return TRUE;
}

UINT WINAPI DdeGetLastError(DWORD instance) {
    DdeInstance* inst = find_instance(instance);
    if (!inst) return DMLERR_DLL_NOT_INITIALIZED;
    UINT e = inst->last_error;
    // Reading the error clears it, so a second call returns DMLERR_NO_ERROR unless something
    // failed in between.
    inst->last_error = DMLERR_NO_ERROR;
    return e;
}

HDDEDATA WINAPI DdeNameService(DWORD instance, HSZ hsz1, HSZ, UINT command) {
    DdeInstance* inst = find_instance(instance);
    if (!inst) return 0;
    if (inst->client_only()) {
        inst->last_error = DMLERR_DLL_USAGE;
        return 0;
    }
    // With both filter bits set, off wins because it is applied last. The filter bits may be
    // combined with registering or unregistering in the same call.
    if (command & DNS_FILTERON) inst->filter_inits = true;
    if (command & DNS_FILTEROFF) inst->filter_inits = false;
    if (command & DNS_REGISTER) {
        if (!string_valid(hsz1)) {
            inst->last_error = DMLERR_INVALIDPARAMETER;
            return 0;
        }
        // Registering a name twice keeps one entry and one reference, so a single unregister
        // removes it completely.
        if (!inst->offers(hsz1)) {
            string_ref(0, hsz1);
            inst->services.push_back(hsz1);
        }
    } else if (command & DNS_UNREGISTER) {
        // A zero handle withdraws every service of the instance at once.
        if (!hsz1) {
            withdraw_services(*inst);
        } else if (inst->offers(hsz1)) {
            inst->services.erase(std::find(inst->services.begin(), inst->services.end(), hsz1));
            string_unref(0, hsz1);
        } else {
            inst->last_error = DMLERR_INVALIDPARAMETER;
            return 0;
        }
    }
    return TRUE;
}

namespace vtl::host {

using namespace vtl::platform;
using namespace vtl::platform::dde;

// Makes DdeInitialize return this error for new instances until it is set back to 0. Without the
// instance table the call has no effect.
void set_dde_initialize_failure(UINT error) {
    if (g_instances) g_instances->initialize_failure = error;
}

}  // namespace vtl::host
