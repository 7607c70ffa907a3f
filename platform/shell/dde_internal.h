// The parts of DDEML: instances (dde_instances.cpp), string handles
// (dde_strings.cpp), data handles (dde_data.cpp) and conversations with
// their transactions (dde_conversations.cpp).
#pragma once

#include "platform/host_probe.h"

#include <optional>
#include <string>
#include <vector>

#include "kernel/task.h"
#include "platform/ddeml.h"

namespace vtl::platform::dde {

// ---- Instances
struct DdeInstance {
    DWORD id = 0;
    Task* task = nullptr;
    PFNCALLBACK callback = nullptr;
    DWORD commands = 0;  // APPCMD_, APPCLASS_ and CBF_ flags
    HWND window = 0;     // hidden, in the instance's task: callbacks from other tasks run through it
    UINT last_error = DMLERR_NO_ERROR;
    std::vector<HSZ> services;
    bool filter_inits = true;  // only registered services receive XTYP_CONNECT

    bool client_only() const { return (commands & APPCMD_CLIENTONLY) != 0; }
    bool offers(HSZ service) const;
};

DdeInstance* find_instance(DWORD id);
// In the order they were made.
std::vector<DdeInstance*> all_instances();
void set_error(DWORD instance, UINT error);

struct CallbackArgs {
    UINT type = 0;
    UINT format = 0;
    HCONV conv = 0;
    HSZ hsz1 = 0;
    HSZ hsz2 = 0;
    HDDEDATA data = 0;
    LPARAM data1 = 0;
    LPARAM data2 = 0;
};
// Runs the instance's callback in the instance's task (sent to its window
// when the caller is another task, which waits). Nothing when it could not
// run: no callback, or the instance or its task went away.
std::optional<HDDEDATA> deliver(DWORD instance, const CallbackArgs& args);
// Makes the instance's window call its callback with XTYP_DISCONNECT for
// conv later, from the instance's own message loop.
void post_partner_gone(DWORD instance, HCONV conv);


// ---- String handles
// Owner 0 is the library itself (conversations and services hold their
// names); an instance's references are released when it ends.
HSZ string_add(DWORD owner, const std::string& text);
bool string_ref(DWORD owner, HSZ hsz);
bool string_unref(DWORD owner, HSZ hsz);
bool string_valid(HSZ hsz);
std::string string_text(HSZ hsz);
void release_strings_of(DWORD owner);

// ---- Data handles
struct Data {
    DWORD owner = 0;
    std::vector<BYTE> bytes;
    HSZ item = 0;
    UINT format = 0;
    bool app_owned = false;
};
HDDEDATA data_create(DWORD owner, const BYTE* bytes, DWORD size, HSZ item, UINT format, bool app_owned);
Data* find_data(HDDEDATA handle);
void data_free(HDDEDATA handle);
void release_data_of(DWORD owner);

// ---- Conversations
// Ends the instance's conversations. A live instance tells its partners at
// once; an instance whose task ends has them told from their own message
// loops.
void end_conversations_of(DWORD instance, bool task_ending);
// The partner of conv is gone: its callback hears XTYP_DISCONNECT.
void partner_gone(HCONV conv);

}  // namespace vtl::platform::dde
