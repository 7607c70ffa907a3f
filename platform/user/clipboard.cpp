// The clipboard, shared by every task: one window at a time has it open;
// emptying it makes that window the owner; data handles belong to the
// clipboard once set. CF_TEXT and CF_OEMTEXT stand in for each other.
#include <algorithm>
#include <cstring>
#include <vector>

#include "kernel/component.h"
#include "kernel/machine.h"
#include "user/window.h"

namespace vtl::platform {
namespace {

// A null data handle marks a format that is promised but not rendered yet.
struct Entry {
    UINT format = 0;
    HANDLE data = 0;
};

struct Clipboard {
    // Kept apart from open_window, which may be null while the clipboard is open.
    bool open = false;
    HWND open_window = 0;
    Task* open_task = nullptr;
    HWND owner = 0;
    std::vector<Entry> entries;  // in the order they were set
};

Clipboard* g_clip = nullptr;

void free_entries() {
    for (auto& e : g_clip->entries)
        if (e.data) GlobalFree(e.data);
    g_clip->entries.clear();
}

// A task that ends with the clipboard open would otherwise lock out the other tasks. The entries
// and the owner stay.
void end_task(Task* t) {
    if (g_clip && g_clip->open && g_clip->open_task == t) {
        g_clip->open = false;
        g_clip->open_task = nullptr;
        g_clip->open_window = 0;
    }
}

ComponentRegistration g_component(kOrderUser + 6, "clipboard", [] {
    delete g_clip;
    g_clip = new Clipboard();
    on_task_end(end_task);
}, [] {
    delete g_clip;
    g_clip = nullptr;
});

// The right to change or read the data goes by task, not by window.
bool opened_by_caller() { return g_clip && g_clip->open && g_clip->open_task == current_task(); }

Entry* find_entry(UINT format) {
    for (auto& e : g_clip->entries)
        if (e.format == format) return &e;
    return nullptr;
}

// Returns 0 for formats that are not text. No entry has format 0, so a lookup with that result
// finds nothing.
UINT text_partner(UINT format) { return format == CF_TEXT ? CF_OEMTEXT : format == CF_OEMTEXT ? CF_TEXT : 0; }

// Makes CF_TEXT from CF_OEMTEXT or the other way round.
HANDLE synthesize(UINT format) {
    Entry* source = find_entry(text_partner(format));
    if (!source || !source->data) return 0;
    const char* p = static_cast<const char*>(GlobalLock(source->data));
    if (!p) return 0;
    // Bounded by the size of the block, in case the text has no terminator.
    size_t n = strnlen(p, GlobalSize(source->data));
    std::string in(p, n), out(n, '\0');
    GlobalUnlock(source->data);
    if (format == CF_OEMTEXT) AnsiToOemBuff(in.c_str(), out.data(), static_cast<UINT>(n));
    else OemToAnsiBuff(in.c_str(), out.data(), static_cast<UINT>(n));
    // The conversion maps byte to byte, so the length stays n; the extra byte takes the
    // terminator.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(n + 1));
    if (char* d = static_cast<char*>(GlobalLock(mem))) {
        std::memcpy(d, out.c_str(), n + 1);
        GlobalUnlock(mem);
    }
    // Stored like a format that was set, so the next request returns the same handle, and
    // free_entries releases it.
    g_clip->entries.push_back(Entry{format, mem});
    return mem;
}

}  // namespace
}  // namespace vtl::platform

using namespace vtl::platform;

BOOL WINAPI OpenClipboard(HWND hwnd) {
    if (!g_clip) return FALSE;
    // Opening again succeeds for the same task and window but does not nest: one CloseClipboard
    // closes it.
    if (g_clip->open) return g_clip->open_task == current_task() && g_clip->open_window == hwnd;
    g_clip->open = true;
    g_clip->open_window = hwnd;
    g_clip->open_task = current_task();
    return TRUE;
}

BOOL WINAPI CloseClipboard() {
    if (!opened_by_caller()) return FALSE;
    g_clip->open = false;
    g_clip->open_window = 0;
    g_clip->open_task = nullptr;
    return TRUE;
}

BOOL WINAPI EmptyClipboard() {
    if (!opened_by_caller()) return FALSE;
    HWND previous = g_clip->owner;
    // The old owner is told while its data is still there; the handles are freed and the owner
    // replaced after that.
    if (previous && IsWindow(previous)) SendMessage(previous, WM_DESTROYCLIPBOARD, 0, 0);
    free_entries();
    g_clip->owner = g_clip->open_window;
    return TRUE;
}

HANDLE WINAPI SetClipboardData(UINT format, HANDLE data) {
    if (!opened_by_caller() || !format) return 0;
    if (Entry* e = find_entry(format)) {
        // Setting the same handle again must not free it, as it stays in use.
        if (e->data && e->data != data) GlobalFree(e->data);
        e->data = data;
    } else {
        g_clip->entries.push_back(Entry{format, data});
    }
    // The synthesized partner of a text format is stale now.
    if (UINT partner = text_partner(format)) {
        auto& v = g_clip->entries;
        v.erase(std::remove_if(v.begin(), v.end(), [&](const Entry& x) {
                    // A partner that is only promised stays, so its owner can still render it, and
                    // so does one that shares the new handle, which must not be freed here.
                    bool stale = x.format == partner && x.data && x.data != data;
                    if (stale) GlobalFree(x.data);
                    return stale;
                }),
                v.end());
    }
    return data;
}

HANDLE WINAPI GetClipboardData(UINT format) {
    if (!opened_by_caller()) return 0;
    Entry* e = find_entry(format);
    if (e && !e->data && g_clip->owner && IsWindow(g_clip->owner)) {
        // Delayed rendering: the owner supplies the data now.
        SendMessage(g_clip->owner, WM_RENDERFORMAT, static_cast<WPARAM>(format), 0);
        // The owner may have set data while handling the message, and adding to the vector can
        // move the entries, so the old pointer is not used again.
        e = find_entry(format);
    }
    // An entry still without data returns 0 here; conversion from the partner is for formats with
    // no entry.
    if (e) return e->data;
    return synthesize(format);
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
    if (!g_clip) return FALSE;
    // The partner counts because GetClipboardData can convert from it. The clipboard need not be
    // open.
    return find_entry(format) || (text_partner(format) && find_entry(text_partner(format)));
}

// Counts stored entries: after CF_TEXT alone is set this is 1, and it becomes 2 once CF_OEMTEXT
// has been fetched and so synthesized.
int WINAPI CountClipboardFormats() { return g_clip ? static_cast<int>(g_clip->entries.size()) : 0; }

UINT WINAPI EnumClipboardFormats(UINT format) {
    if (!opened_by_caller()) return 0;
    auto& v = g_clip->entries;
    // Passing 0 starts the walk, and each result is passed back in to get the next. The last
    // format and an unknown one both give 0.
    if (format == 0) return v.empty() ? 0 : v.front().format;
    for (size_t i = 0; i + 1 < v.size(); ++i)
        if (v[i].format == format) return v[i + 1].format;
    return 0;
}

UINT WINAPI RegisterClipboardFormat(LPCSTR name) {
    if (!name || !*name) return 0;
    // A global atom serves as the format number, so tasks that register the same name get the same
    // format.
    return GlobalAddAtom(name);
}

int WINAPI GetClipboardFormatName(UINT format, LPSTR buffer, int size) {
    // String atoms start at 0xC000; the predefined formats lie below and have no registered name.
    if (format < 0xC000) return 0;
    return static_cast<int>(GlobalGetAtomName(static_cast<ATOM>(format), buffer, size));
}

// A window that no longer exists is reported as no owner, though the field still holds it.
HWND WINAPI GetClipboardOwner() { return g_clip && IsWindow(g_clip->owner) ? g_clip->owner : 0; }

HWND WINAPI GetOpenClipboardWindow() { return g_clip && g_clip->open ? g_clip->open_window : 0; }
