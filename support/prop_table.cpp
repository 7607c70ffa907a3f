// The library's own table of window properties: 256 entries of window,
// name and value, shared by every task, searched up to a high-water index.
#include "support/detail/dialogs_impl.h"
#include "support/dialogs.h"
#include "support/memory.h"

using namespace vtl::support;

namespace {

struct PropEntry {
    HWND window;  // 0 in a free entry
    LPSTR name;   // a pool copy; 0 in a free entry
    LPARAM value;
};

constexpr int kPropEntries = 256;

PropEntry g_props[kPropEntries];
int g_high = 0;  // the highest index that may be in use

bool matches(const PropEntry& e, HWND window, LPCSTR name) {
    return e.name && e.window == window && lstrcmpi(e.name, name) == 0;
}

int find_prop(HWND window, LPCSTR name, int last) {
    for (int i = 0; i <= last; ++i)
        if (matches(g_props[i], window, name)) return i;
    return -1;
}

int first_free() {
    int last = g_high + 1 < kPropEntries ? g_high + 1 : kPropEntries - 1;
    for (int i = 0; i <= last; ++i)
        if (!g_props[i].window && !g_props[i].name) return i;
    return -1;
}

void remove_at(int index) {
    // The entry being removed still counts for the new high-water index.
    for (int i = kPropEntries - 1; i >= 0; --i)
        if (g_props[i].name) {
            g_high = i;
            break;
        }
    pool_free(g_props[index].name);
    g_props[index] = PropEntry{};
}

// Drops the entries of windows that no longer exist; the number left.
int drop_dead_windows() {
    int live = 0;
    for (int i = 0; i < kPropEntries; ++i) {
        if (!g_props[i].window) continue;
        if (IsWindow(g_props[i].window)) ++live;
        else remove_at(i);
    }
    return live;
}

}  // namespace

namespace vtl::support::detail {

void reset_property_table() {
    for (PropEntry& e : g_props) e = PropEntry{};
    g_high = 0;
}

}  // namespace vtl::support::detail

WINEXPORT BOOL WINAPI PROP_SET(HWND window, LPCSTR name, LPARAM value) {
    if (!name) return FALSE;
    int i = find_prop(window, name, g_high);
    if (i < 0 && (i = first_free()) < 0) {
        drop_dead_windows();
        if ((i = first_free()) < 0) return FALSE;
    }
    // The name is copied again, in the spelling of this call.
    LPSTR copy = pool_strdup(name);
    if (!copy) return FALSE;
    if (i > g_high) g_high = i;
    PropEntry& e = g_props[i];
    e.window = window;
    pool_free(e.name);
    e.name = copy;
    e.value = value;
    return TRUE;
}

WINEXPORT LPARAM WINAPI PROP_GET(HWND window, LPCSTR name) {
    if (!name) return 0;
    int i = find_prop(window, name, kPropEntries - 1);
    return i < 0 ? 0 : g_props[i].value;
}

WINEXPORT BOOL WINAPI PROP_REMOVE(HWND window, LPCSTR name) {
    if (!name) return FALSE;
    int i = find_prop(window, name, g_high);
    if (i < 0) return FALSE;
    remove_at(i);
    return TRUE;
}

WINEXPORT int WINAPI PROP_REMOVEALL(HWND window) {
    int removed = 0;
    for (int i = 0; i <= g_high; ++i)
        if (g_props[i].name && g_props[i].window == window) {
            remove_at(i);
            ++removed;
        }
    return removed;
}

WINEXPORT int WINAPI PROP_GETPROPCOUNT() { return drop_dead_windows(); }
