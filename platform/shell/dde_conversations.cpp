// DDEML conversations: DdeConnect, DdeDisconnect and DdeClientTransaction.
//
// A conversation has a handle for each side. Transactions are synchronous:
// the server's callback runs in the server's task while the client waits.
// A server callback that answers CBR_BLOCK would hold the transaction
// until the server lets it go; since the client cannot wait for that here,
// the transaction ends as if its time-out had passed.
#include <algorithm>
#include <map>
#include <memory>

#include "kernel/component.h"
#include "shell/dde_internal.h"

namespace vtl::platform::dde {
namespace {

constexpr HCONV kFirstHandle = 0x00020001;
constexpr DWORD kPassHandle = 0xFFFFFFFF;  // the size that says "data is a data handle"

// The two instances may be the same one, when a program talks to itself; the two handles still
// differ.
struct Conversation {
    HCONV client = 0;
    HCONV server = 0;
    DWORD client_instance = 0;
    DWORD server_instance = 0;
    HSZ service = 0;
    HSZ topic = 0;
    // Set by end_conversations_of when that side's instance ends. The record outlives that call
    // only while a partner in another task has yet to hear of it through partner_gone.
    bool client_gone = false;
    bool server_gone = false;
};

struct Conversations {
    // Held by pointer, so a Conversation keeps its address when the list grows or others are
    // removed.
    std::vector<std::unique_ptr<Conversation>> list;
    // Handles of ended conversations and their instance, so that a
    // transaction on one is reported to the instance that tries it.
    std::map<HCONV, DWORD> ended;
    HCONV next = kFirstHandle;
};

Conversations* g_convs = nullptr;

ComponentRegistration g_registration(
    kOrderShell, "DDEML conversations",
    [] {
        delete g_convs;
        g_convs = new Conversations();
    },
    [] {
        delete g_convs;
        g_convs = nullptr;
    });

// Finds the conversation by the handle of either side; callers compare with client to learn which
// side they were given.
Conversation* find_conversation(HCONV h) {
    if (!g_convs || !h) return nullptr;
    for (auto& c : g_convs->list)
        if (c->client == h || c->server == h) return c.get();
    return nullptr;
}

// Passes over handles of ended conversations as well as live ones, so an old handle that a program
// still holds does not come to mean a new conversation. If the counter wraps, it starts again at
// kFirstHandle.
HCONV new_handle() {
    HCONV h;
    do {
        h = g_convs->next++;
        if (g_convs->next < kFirstHandle) g_convs->next = kFirstHandle;
    } while (find_conversation(h) || g_convs->ended.count(h));
    return h;
}

// Deletes c, so callers must copy what they need from it first. Both handles go to the ended list,
// and the string references that DdeConnect took are given back.
void remove(Conversation* c) {
    g_convs->ended[c->client] = c->client_instance;
    g_convs->ended[c->server] = c->server_instance;
    string_unref(0, c->service);
    string_unref(0, c->topic);
    std::erase_if(g_convs->list, [&](const auto& p) { return p.get() == c; });
}

// An instance that no longer exists wants nothing, so callers need not check for it.
bool wants(DWORD instance, DWORD skip_flag) {
    DdeInstance* inst = find_instance(instance);
    return inst && !(inst->commands & skip_flag);
}

// Tells one side that the conversation is over.
void notify_disconnect(DWORD instance, HCONV side, bool same_instance) {
    if (wants(instance, CBF_SKIP_DISCONNECTS))
        deliver(instance, CallbackArgs{XTYP_DISCONNECT, 0, side, 0, 0, 0, 0, same_instance});
}

// Asks a server to accept a conversation on the topic. A client that names
// no service reaches every server that registered one, and each hears its
// own name.
bool server_accepts(DdeInstance& server, DWORD client, HSZ service, HSZ offered, HSZ topic, PCONVCONTEXT context) {
    if (server.client_only() || !server.callback || (server.commands & CBF_FAIL_CONNECTIONS)) return false;
    bool self = server.id == client;
    if (self && (server.commands & CBF_FAIL_SELFCONNECTIONS)) return false;
    // A named service is checked against the server's own names only if the server filters; one
    // that does not filter is asked about any name. With no name given, a server that registered
    // none is passed over.
    if (service ? server.filter_inits && !server.offers(service) : server.services.empty()) return false;
    auto accepted = deliver(server.id, CallbackArgs{XTYP_CONNECT, 0, 0, topic, offered, 0,
                                                    reinterpret_cast<LPARAM>(context), self});
    // No answer at all counts as a refusal, just as a zero answer does.
    return accepted && *accepted;
}

// An execute or a poke: data to the server, status flags back.
HDDEDATA send_flags_transaction(const Conversation& c, UINT type, HDDEDATA data, HSZ item, UINT format,
                                LPDWORD result) {
    DWORD client = c.client_instance, server = c.server_instance;
    DdeInstance* s = find_instance(server);
    DWORD fail_flag = type == XTYP_EXECUTE ? CBF_FAIL_EXECUTES : CBF_FAIL_POKES;
    // This answer stands when the server is gone or refuses this type, so the client gets
    // DMLERR_NOTPROCESSED as if the callback had declined.
    std::optional<HDDEDATA> answer = DDE_FNOTPROCESSED;
    if (s && !(s->commands & fail_flag))
        answer = deliver(server, CallbackArgs{type, format, c.server, c.topic, type == XTYP_EXECUTE ? 0 : item, data, 0, 0});
    if (!answer) {
        set_error(client, DMLERR_SERVER_DIED);
        return 0;
    }
    // Must come before the flags are read: CBR_BLOCK has all bits set and would pass for an
    // acknowledgement.
    if (*answer == CBR_BLOCK) {
        set_error(client, type == XTYP_EXECUTE ? DMLERR_EXECACKTIMEOUT : DMLERR_POKEACKTIMEOUT);
        return 0;
    }
    DWORD status = *answer & 0xFFFF;
    // The caller gets the flags on failure too, so it can see a busy server here as well as in the
    // error code.
    if (result) *result = status;
    if (status & DDE_FACK) return TRUE;
    set_error(client, (status & DDE_FBUSY) ? DMLERR_BUSY : DMLERR_NOTPROCESSED);
    return 0;
}

// A request: the server's data becomes the client's.
HDDEDATA send_request(const Conversation& c, HSZ item, UINT format, LPDWORD result) {
    DWORD client = c.client_instance, server = c.server_instance;
    DdeInstance* s = find_instance(server);
    // Zero is no data handle, so a server that is gone or refuses requests ends at the find_data
    // test below with DMLERR_NOTPROCESSED.
    std::optional<HDDEDATA> answer = 0;
    if (s && !(s->commands & CBF_FAIL_REQUESTS))
        answer = deliver(server, CallbackArgs{XTYP_REQUEST, format, c.server, c.topic, item, 0, 0, 0});
    if (!answer) {
        set_error(client, DMLERR_SERVER_DIED);
        return 0;
    }
    if (*answer == CBR_BLOCK) {
        set_error(client, DMLERR_DATAACKTIMEOUT);
        return 0;
    }
    Data* d = find_data(*answer);
    if (!d) {
        set_error(client, DMLERR_NOTPROCESSED);
        return 0;
    }
    HDDEDATA given = *answer;
    // The server keeps data it created as HDATA_APPOWNED and may hand it out again, so the client
    // gets a copy of its own. Other data just changes owner: the handle stays the same, and
    // release_data_of now frees it with the client's data.
    if (d->app_owned) {
        given = data_create(client, d->bytes.data(), static_cast<DWORD>(d->bytes.size()), d->item, d->format, false);
    } else {
        d->owner = client;
    }
    if (result) *result = DDE_FACK;
    return given;
}

}  // namespace

// Ends each conversation in which the instance still has a side. The search starts afresh every
// round because a disconnect callback may change the list; it comes to an end because each round
// removes a record or marks the side as gone.
void end_conversations_of(DWORD instance, bool task_ending) {
    if (!g_convs) return;
    for (;;) {
        auto it = std::find_if(g_convs->list.begin(), g_convs->list.end(), [&](const auto& c) {
            return (c->client_instance == instance && !c->client_gone) || (c->server_instance == instance && !c->server_gone);
        });
        if (it == g_convs->list.end()) break;
        Conversation* c = it->get();
        bool is_client = c->client_instance == instance && !c->client_gone;
        DWORD partner = is_client ? c->server_instance : c->client_instance;
        HCONV partner_side = is_client ? c->server : c->client;
        bool partner_gone = is_client ? c->server_gone : c->client_gone;
        (is_client ? c->client_gone : c->server_gone) = true;
        // Nobody is left to tell: the other side has gone already, or it is this same instance.
        if (partner_gone || partner == instance) {
            remove(c);
        } else if (task_ending) {
            // When the task is ending, a partner in another task is told by a posted notice, and
            // the record stays for partner_gone to find. A partner in the same task is not told.
            DdeInstance* p = find_instance(partner);
            DdeInstance* self = find_instance(instance);
            if (p && self && p->task != self->task) {
                post_partner_gone(partner, partner_side);
            } else {
                remove(c);
            }
        } else {
            // Removed before the callback runs, so that the callback can no longer use the
            // conversation.
            remove(c);
            notify_disconnect(partner, partner_side, false);
        }
    }
    // The ended handles serve to report errors to their instance, so they go with it. The
    // partner's handles stay until the partner ends.
    std::erase_if(g_convs->ended, [&](const auto& e) { return e.second == instance; });
}

// Finishes what end_conversations_of left open; conv is the handle of the side that remains. If
// that side has disconnected in the meantime, the handle is no longer found and nothing happens.
void partner_gone(HCONV conv) {
    Conversation* c = find_conversation(conv);
    if (!c) return;
    bool is_client = c->client == conv;
    if (is_client ? c->client_gone : c->server_gone) return;
    DWORD instance = is_client ? c->client_instance : c->server_instance;
    remove(c);
    notify_disconnect(instance, conv, false);
}

}  // namespace vtl::platform::dde

using namespace vtl::platform::dde;

// Asks the servers one after another and connects to the first that accepts. The error is set only
// when none does.
HCONV WINAPI DdeConnect(DWORD instance, HSZ service, HSZ topic, PCONVCONTEXT context) {
    if (!find_instance(instance) || !g_convs) return 0;
    for (DdeInstance* server : all_instances()) {
        DWORD sid = server->id;
        // Without a service name, the conversation goes under the first name the server
        // registered.
        HSZ offered = service ? service : server->services.empty() ? 0 : server->services.front();
        if (!server_accepts(*server, instance, service, offered, topic, context)) continue;
        if (!find_instance(sid) || !find_instance(instance)) continue;  // one side ended in the callback
        auto c = std::make_unique<Conversation>();
        c->client = new_handle();
        c->client_instance = instance;
        c->server_instance = sid;
        c->service = offered;
        c->topic = topic;
        // These references keep the strings alive as long as the conversation; remove gives them
        // back.
        string_ref(0, offered);
        string_ref(0, topic);
        g_convs->list.push_back(std::move(c));
        Conversation* made = g_convs->list.back().get();
        // Drawn only once the record is in the list, so that new_handle sees the client's handle
        // as taken.
        made->server = new_handle();
        HCONV client_side = made->client, server_side = made->server;
        if (wants(sid, CBF_SKIP_CONNECT_CONFIRMS))
            deliver(sid, CallbackArgs{XTYP_CONNECT_CONFIRM, 0, server_side, topic, offered, 0, 0, sid == instance});
        // The confirm callback may already have ended the conversation, so the handle is looked up
        // again.
        return find_conversation(client_side) ? client_side : 0;
    }
    set_error(instance, DMLERR_NO_CONV_ESTABLISHED);
    return 0;
}

BOOL WINAPI DdeDisconnect(HCONV conv) {
    Conversation* c = find_conversation(conv);
    if (!c) return FALSE;
    bool is_client = c->client == conv;
    if (is_client ? c->client_gone : c->server_gone) return FALSE;
    // All that the notice needs is copied here, because remove deletes the record.
    DWORD partner = is_client ? c->server_instance : c->client_instance;
    HCONV partner_side = is_client ? c->server : c->client;
    bool partner_gone = is_client ? c->server_gone : c->client_gone;
    bool same = c->client_instance == c->server_instance;
    remove(c);
    if (!partner_gone) notify_disconnect(partner, partner_side, same);
    return TRUE;
}

HDDEDATA WINAPI DdeClientTransaction(LPBYTE data, DWORD size, HCONV conv, HSZ item, UINT format, UINT type,
                                     DWORD timeout, LPDWORD result) {
    if (result) *result = 0;
    Conversation* c = find_conversation(conv);
    if (!c) {
        // The ended list tells which instance held the handle, and so where the error belongs.
        if (g_convs && g_convs->ended.count(conv)) set_error(g_convs->ended[conv], DMLERR_NO_CONV_ESTABLISHED);
        return 0;
    }
    DWORD client = c->client_instance;
    // Only the client's side may start a transaction, and an asynchronous one is refused.
    if (c->client != conv || timeout == TIMEOUT_ASYNC) {
        set_error(client, DMLERR_INVALIDPARAMETER);
        return 0;
    }
    if (c->server_gone) {
        set_error(client, DMLERR_NO_CONV_ESTABLISHED);
        return 0;
    }
    // The copy also keeps the instance ids and the server's handle readable after the record is
    // deleted.
    Conversation snapshot = *c;  // the callback may end the conversation
    if (type == XTYP_REQUEST) {
        if (!string_valid(item)) {
            set_error(client, DMLERR_INVALIDPARAMETER);
            return 0;
        }
        return send_request(snapshot, item, format, result);
    }
    if (type != XTYP_EXECUTE && type != XTYP_POKE) {
        set_error(client, DMLERR_INVALIDPARAMETER);
        return 0;
    }
    if (type == XTYP_POKE && !string_valid(item)) {
        set_error(client, DMLERR_INVALIDPARAMETER);
        return 0;
    }
    bool passed_handle = size == kPassHandle;
    // With kPassHandle the pointer argument is itself the data handle. Otherwise the bytes are
    // copied into a new block, which is empty when data is null.
    HDDEDATA h = passed_handle ? static_cast<HDDEDATA>(reinterpret_cast<std::uintptr_t>(data))
                               : data_create(client, data, data ? size : 0, item, format, false);
    Data* d = find_data(h);
    if (!d) {
        set_error(client, DMLERR_INVALIDPARAMETER);
        return 0;
    }
    HDDEDATA r = send_flags_transaction(snapshot, type, h, item, format, result);
    // The block is freed whether or not the server took it, unless the application owns it. It is
    // looked up again because the callback may have freed it already.
    if (Data* after = find_data(h); after && !after->app_owned) data_free(h);
    return r;
}
