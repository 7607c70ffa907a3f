// DDEML string handles: one handle per string (ignoring case), counted.
#include <map>

#include "kernel/component.h"
#include "shell/dde_internal.h"
#include "shell/dos_names.h"

namespace vtl::platform::dde {
namespace {

constexpr HSZ kFirstHandle = 0xC001;
constexpr size_t kMaxLength = 255;

// An owner whose count falls to 0 is removed from refs, so an empty refs means that nobody holds
// the string.
struct Entry {
    std::string text;  // as first created
    std::map<DWORD, int> refs;  // by owner
};

// Two indexes over the same strings: each entry in by_handle has its upper-case text in by_key.
// Whoever adds or erases must do both.
struct Strings {
    std::map<HSZ, Entry> by_handle;
    std::map<std::string, HSZ> by_key;  // upper case
    HSZ next = kFirstHandle;
};

Strings* g_strings = nullptr;

ComponentRegistration g_registration(
    kOrderShell, "DDEML strings",
    [] {
        delete g_strings;
        g_strings = new Strings();
    },
    [] {
        delete g_strings;
        g_strings = nullptr;
    });

void erase_if_unused(HSZ hsz) {
    auto it = g_strings->by_handle.find(hsz);
    if (it == g_strings->by_handle.end() || !it->second.refs.empty()) return;
    // Upper-casing the stored text gives the key string_add filed it under, whatever case it was
    // created in.
    g_strings->by_key.erase(shell::upper(it->second.text));
    g_strings->by_handle.erase(it);
}

}  // namespace

// Returns the existing handle when the text is known in any case, and adds one reference for owner
// either way. After "Server", adding "SERVER" gives the same handle, and string_text still returns
// "Server". Empty or overlong text gives 0.
HSZ string_add(DWORD owner, const std::string& text) {
    if (!g_strings || text.empty() || text.size() > kMaxLength) return 0;
    std::string key = shell::upper(text);
    auto found = g_strings->by_key.find(key);
    HSZ h = 0;
    if (found != g_strings->by_key.end()) {
        h = found->second;
    } else {
        // Skips handles still in use, and 0 when the counter wraps, since 0 means no string.
        do {
            h = g_strings->next++;
            if (g_strings->next == 0) g_strings->next = kFirstHandle;
        } while (g_strings->by_handle.count(h));
        g_strings->by_handle[h].text = text;
        g_strings->by_key[key] = h;
    }
    ++g_strings->by_handle[h].refs[owner];
    return h;
}

bool string_ref(DWORD owner, HSZ hsz) {
    if (!string_valid(hsz)) return false;
    ++g_strings->by_handle[hsz].refs[owner];
    return true;
}

// An owner can give back only references it holds itself. The last one of all owners erases the
// string, after which the handle is invalid.
bool string_unref(DWORD owner, HSZ hsz) {
    if (!string_valid(hsz)) return false;
    auto& refs = g_strings->by_handle[hsz].refs;
    auto it = refs.find(owner);
    if (it == refs.end()) return false;
    if (--it->second == 0) refs.erase(it);
    erase_if_unused(hsz);
    return true;
}

bool string_valid(HSZ hsz) { return g_strings && g_strings->by_handle.count(hsz); }

std::string string_text(HSZ hsz) {
    if (!string_valid(hsz)) return "";
    return g_strings->by_handle[hsz].text;
}

void release_strings_of(DWORD owner) {
    if (!g_strings) return;
    // Drops all of the owner's references at once, however high the count. The handles are
    // collected first because erase_if_unused removes entries from the map this loop walks.
    std::vector<HSZ> held;
    for (auto& [h, e] : g_strings->by_handle)
        if (e.refs.erase(owner)) held.push_back(h);
    for (HSZ h : held) erase_if_unused(h);
}

}  // namespace vtl::platform::dde

using namespace vtl::platform::dde;

HSZ WINAPI DdeCreateStringHandle(DWORD instance, LPCSTR text, int) {
    if (!find_instance(instance)) return 0;
    if (!text) {
        set_error(instance, DMLERR_INVALIDPARAMETER);
        return 0;
    }
    HSZ h = string_add(instance, text);
    // An empty string also yields 0 but is not an error; only text that is too long sets one.
    if (!h && *text) set_error(instance, DMLERR_INVALIDPARAMETER);
    return h;
}

BOOL WINAPI DdeFreeStringHandle(DWORD instance, HSZ hsz) {
    if (!find_instance(instance)) return FALSE;
    if (!hsz) return TRUE;
    return string_unref(instance, hsz) ? TRUE : FALSE;
}

BOOL WINAPI DdeKeepStringHandle(DWORD instance, HSZ hsz) {
    if (!find_instance(instance)) return FALSE;
    return string_ref(instance, hsz) ? TRUE : FALSE;
}

DWORD WINAPI DdeQueryString(DWORD instance, HSZ hsz, LPSTR buffer, DWORD size, int) {
    if (!find_instance(instance) || !string_valid(hsz)) return 0;
    std::string text = string_text(hsz);
    // Without a buffer the result is the full length, not counting the terminator. With one it is
    // the length copied: "Server" into 4 bytes gives "Ser" and 3.
    if (!buffer) return static_cast<DWORD>(text.size());
    if (size == 0) return 0;
    lstrcpyn(buffer, text.c_str(), static_cast<int>(std::min<DWORD>(size, 0x7FFFFFFF)));
    return static_cast<DWORD>(lstrlen(buffer));
}

// A zero handle sorts before any other, and the result is brought down to -1, 0 or 1.
int WINAPI DdeCmpStringHandles(HSZ hsz1, HSZ hsz2) {
    if (hsz1 == hsz2) return 0;
    if (!hsz1) return -1;
    if (!hsz2) return 1;
    int c = lstrcmpi(string_text(hsz1).c_str(), string_text(hsz2).c_str());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}
