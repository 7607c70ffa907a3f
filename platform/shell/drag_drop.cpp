/*
 * Builds, posts and reads the global block that carries dropped file names. post_drop picks the
 * window that will receive the drop, has make_drop fill a block for it and posts the handle. The
 * receiver then reads the block through DragQueryFile and DragQueryPoint and releases it with
 * DragFinish. Once the message is posted the block belongs to the receiver; until then post_drop
 * must free it.
 */
#include "shell/drag_drop.h"

#include <cstring>

namespace vtl::platform::shell {
namespace {

constexpr UINT kCountFiles = 0xFFFF;

bool accepts_files(HWND hwnd) { return (GetWindowLong(hwnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0; }

// The names of a drop block, in order; false when the block is not one.
template <typename Fn>
bool for_each_name(HDROP drop, Fn fn) {
    auto* base = static_cast<const char*>(GlobalLock(drop));
    if (!base) return false;
    DWORD size = GlobalSize(drop);
    auto* header = reinterpret_cast<const DropHeader*>(base);
    // The handle comes from the caller, so the offset has to lie behind the header and inside the
    // block before a name is read.
    bool ok = size >= sizeof(DropHeader) && header->names_offset >= sizeof(DropHeader) && header->names_offset < size;
    for (DWORD at = ok ? header->names_offset : size; at < size && base[at];) {
        size_t len = strnlen(base + at, size - at);
        // A name that runs to the end of the block without a terminator ends the walk, so fn gets
        // terminated strings only; DragQueryFile copies them with lstrcpyn and needs that.
        if (at + len >= size) break;
        if (!fn(base + at, len)) break;
        at += static_cast<DWORD>(len + 1);
    }
    GlobalUnlock(drop);
    return ok;
}

}  // namespace

HDROP make_drop(const std::vector<std::string>& names, POINT client_point, bool non_client) {
    // The extra byte is the empty name that closes the list. The copy loop does not write it;
    // GMEM_ZEROINIT does. "A" and "BC" take the header + 2 + 3 + 1 bytes.
    DWORD size = sizeof(DropHeader) + 1;
    for (auto& n : names) size += static_cast<DWORD>(n.size() + 1);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, size);
    auto* base = h ? static_cast<char*>(GlobalLock(h)) : nullptr;
    if (!base) return 0;
    DropHeader header{static_cast<WORD>(sizeof(DropHeader)), client_point, non_client ? TRUE : FALSE};
    std::memcpy(base, &header, sizeof header);
    char* p = base + sizeof header;
    for (auto& n : names) {
        std::memcpy(p, n.c_str(), n.size() + 1);
        p += n.size() + 1;
    }
    GlobalUnlock(h);
    return h;
}

}  // namespace vtl::platform::shell

using namespace vtl::platform::shell;

void WINAPI DragAcceptFiles(HWND hwnd, BOOL accept) {
    if (!IsWindow(hwnd)) return;
    LPARAM ex = GetWindowLong(hwnd, GWL_EXSTYLE);
    SetWindowLong(hwnd, GWL_EXSTYLE, accept ? (ex | WS_EX_ACCEPTFILES) : (ex & ~WS_EX_ACCEPTFILES));
}

UINT WINAPI DragQueryFile(HDROP drop, UINT index, LPSTR buffer, UINT size) {
    UINT count = 0, result = 0;
    for_each_name(drop, [&](const char* name, size_t len) {
        // count is the number of names passed so far. Returning false stops the walk at the wanted
        // one, while kCountFiles lets it run to the end.
        if (index != kCountFiles && count == index) {
            if (!buffer) {
                result = static_cast<UINT>(len);
            } else if (size > 0) {
                lstrcpyn(buffer, name, static_cast<int>(size));
                // Measured after the copy because lstrcpyn may cut the name: ten characters into a
                // buffer of 5 give 4.
                result = static_cast<UINT>(lstrlen(buffer));
            }
            return false;
        }
        ++count;
        return true;
    });
    return index == kCountFiles ? count : result;
}

BOOL WINAPI DragQueryPoint(HDROP drop, LPPOINT point) {
    auto* header = static_cast<const DropHeader*>(GlobalLock(drop));
    if (!header || GlobalSize(drop) < sizeof(DropHeader)) {
        if (header) GlobalUnlock(drop);
        return FALSE;
    }
    if (point) *point = header->point;
    BOOL in_client = !header->non_client;
    GlobalUnlock(drop);
    return in_client;
}

void WINAPI DragFinish(HDROP drop) { GlobalFree(drop); }

namespace vtl::host {

using namespace vtl::platform;
using namespace vtl::platform::shell;

HWND post_drop(HWND hwnd, const std::vector<std::string>& names, POINT client_point) {
    HWND target = hwnd;
    while (target && !accepts_files(target)) target = GetParent(target);
    if (!target) return 0;
    POINT pt = client_point;
    // The mapping comes before the PtInRect test, since the point and the rectangle must both be
    // in the receiver's client coordinates.
    if (target != hwnd) MapWindowPoints(hwnd, target, &pt, 1);
    RECT client;
    GetClientRect(target, &client);
    HDROP drop = make_drop(names, pt, !PtInRect(&client, pt));
    if (!drop) return 0;
    if (!PostMessage(target, WM_DROPFILES, drop, 0)) {
        GlobalFree(drop);
        return 0;
    }
    return target;
}

}  // namespace vtl::host
