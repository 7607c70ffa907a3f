// The resources compiled into a module by the resource compiler, and the
// lookup of one resource by type and name.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/win.h"

namespace vtl::platform {

struct ResourceEntry {
    WORD type_id = 0;       // integer type, or 0 when named
    std::string type_name;  // upper case when named
    WORD name_id = 0;       // integer name, or 0 when named
    std::string name_name;  // upper case when named
    const unsigned char* data = nullptr;
    size_t size = 0;
};

class ResourceTable {
public:
    // Reads a blob made by the resource compiler; false when it is damaged
    // (the table is then empty).
    bool load(const unsigned char* blob, size_t size);
    // type and name are integer resources (MAKEINTRESOURCE) or strings; a
    // string "#101" means the integer 101. Names compare ignoring case.
    const ResourceEntry* find(LPCSTR type, LPCSTR name) const;
    const std::vector<ResourceEntry>& entries() const { return entries_; }
    // Tells loads apart: every successful load gets a new number, so that a
    // resource handle of an unloaded module is recognised as stale.
    unsigned serial() const { return serial_; }

private:
    std::vector<ResourceEntry> entries_;
    unsigned serial_ = 0;
};

// Handles of LoadResource carry this tag in their low three bits (global
// memory handles carry another), so that GlobalLock, GlobalSize and
// GlobalUnlock can tell them apart and serve them through resource_memory,
// as Windows lets programs do.
constexpr WORD kResourceMemoryTag = 5;
constexpr bool is_resource_memory(HGLOBAL handle) { return (handle & 7) == kResourceMemoryTag; }
// The memory behind a handle of LoadResource, or null.
void* resource_memory(HGLOBAL handle, DWORD* size = nullptr);

}  // namespace vtl::platform
