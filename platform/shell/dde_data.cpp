// DDEML data handles: blocks of bytes owned by an instance.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "kernel/component.h"
#include "shell/dde_internal.h"

namespace vtl::platform::dde {
namespace {

constexpr HDDEDATA kFirstHandle = 0x00010001;
// 16 << 20 is 16,777,216 bytes, the most that one block may hold.
constexpr DWORD kMaxSize = 16u << 20;

struct DataTable {
    std::map<HDDEDATA, std::unique_ptr<Data>> by_handle;
    HDDEDATA next = kFirstHandle;
};

DataTable* g_data = nullptr;

ComponentRegistration g_registration(
    kOrderShell, "DDEML data",
    [] {
        delete g_data;
        g_data = new DataTable();
    },
    [] {
        delete g_data;
        g_data = nullptr;
    });

}  // namespace

// Copies the bytes into a new block; with null bytes the block is all zeros. Returns 0 for a size
// above kMaxSize. The item is stored as it is, without taking a reference to the string.
HDDEDATA data_create(DWORD owner, const BYTE* bytes, DWORD size, HSZ item, UINT format, bool app_owned) {
    if (!g_data || size > kMaxSize) return 0;
    auto d = std::make_unique<Data>();
    d->owner = owner;
    d->bytes.assign(size, 0);
    if (bytes && size) std::memcpy(d->bytes.data(), bytes, size);
    d->item = item;
    d->format = format;
    d->app_owned = app_owned;
    HDDEDATA h;
    do {
        h = g_data->next++;
        if (g_data->next < kFirstHandle) g_data->next = kFirstHandle;
    } while (g_data->by_handle.count(h) || h == CBR_BLOCK);
    g_data->by_handle[h] = std::move(d);
    return h;
}

Data* find_data(HDDEDATA handle) {
    if (!g_data) return nullptr;
    auto it = g_data->by_handle.find(handle);
    return it == g_data->by_handle.end() ? nullptr : it->second.get();
}

void data_free(HDDEDATA handle) {
    if (g_data) g_data->by_handle.erase(handle);
}

// Goes by the present owner, so data that a request passed to a client is freed with the client
// and not with the server that made it.
void release_data_of(DWORD owner) {
    if (!g_data) return;
    std::erase_if(g_data->by_handle, [&](const auto& p) { return p.second->owner == owner; });
}

}  // namespace vtl::platform::dde

using namespace vtl::platform::dde;

HDDEDATA WINAPI DdeCreateDataHandle(DWORD instance, LPBYTE source, DWORD size, DWORD offset, HSZ item, UINT format,
                                    UINT commands) {
    if (!find_instance(instance)) return 0;
    // The offset applies to the source, not to the block: size bytes are read from source + offset
    // and land at the block's start.
    HDDEDATA h = data_create(instance, source ? source + offset : nullptr, size, item, format,
                             (commands & HDATA_APPOWNED) != 0);
    if (!h) set_error(instance, DMLERR_MEMORY_ERROR);
    return h;
}

HDDEDATA WINAPI DdeAddData(HDDEDATA handle, LPBYTE source, DWORD size, DWORD offset) {
    Data* d = find_data(handle);
    // Size is checked first, so the subtraction cannot wrap. With 10 MB at offset 8 MB, only 6 MB
    // would be left, and the call is refused.
    if (!d || !source || size > kMaxSize || offset > kMaxSize - size) return 0;
    // The block only grows, and a gap is filled with zeros: 2 bytes at offset 6 of a 4-byte block
    // make it 8 long, with bytes 4 and 5 zero. Growing may move the bytes, which ends pointers
    // from DdeAccessData.
    if (d->bytes.size() < offset + size) d->bytes.resize(offset + size, 0);
    std::memcpy(d->bytes.data() + offset, source, size);
    return handle;
}

DWORD WINAPI DdeGetData(HDDEDATA handle, LPBYTE buffer, DWORD size, DWORD offset) {
    Data* d = find_data(handle);
    if (!d) return 0;
    DWORD total = static_cast<DWORD>(d->bytes.size());
    // A null buffer asks for the whole size, whatever the offset.
    if (!buffer) return total;
    if (offset >= total) return 0;
    // With 10 bytes in all, asking for 5 at offset 8 copies 2.
    DWORD n = std::min(size, total - offset);
    std::memcpy(buffer, d->bytes.data() + offset, n);
    return n;
}

// Hands out the block's own memory, not a copy, so the pointer ends when the handle is freed.
LPBYTE WINAPI DdeAccessData(HDDEDATA handle, LPDWORD size) {
    Data* d = find_data(handle);
    if (!d) return nullptr;
    if (size) *size = static_cast<DWORD>(d->bytes.size());
    if (d->bytes.empty()) d->bytes.reserve(1);  // a valid pointer even for no data
    return d->bytes.data();
}

// Access takes no lock, so there is nothing to undo; the result only tells whether the handle
// exists.
BOOL WINAPI DdeUnaccessData(HDDEDATA handle) { return find_data(handle) ? TRUE : FALSE; }

BOOL WINAPI DdeFreeDataHandle(HDDEDATA handle) {
    if (!find_data(handle)) return FALSE;
    data_free(handle);
    return TRUE;
}
