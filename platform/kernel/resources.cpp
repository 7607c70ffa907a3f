// Resources of modules: the table read from a module's blob, and KERNEL's
// FindResource, LoadResource, LockResource, FreeResource, SizeofResource
// and LoadString.
//
// An HRSRC names one resource of one load of a module's table; the
// HGLOBAL of LoadResource owns a copy of the data, which programs may
// change as they could on Windows 3.1. Loading a resource again returns the
// same handle with a higher count; FreeResource lowers it and frees the
// copy at zero.
#include "kernel/resources.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "kernel/ansi_text.h"
#include "kernel/component.h"
#include "kernel/module.h"
#include "kernel/resource_format.h"

namespace vtl::platform {

namespace {

using text::upper_ascii;

// A type or name as the caller gives it: an integer resource, "#123", or
// a name.
struct Key {
    bool is_name = false;
    WORD id = 0;
    std::string name;
};

std::optional<Key> key_of(LPCSTR p) {
    if (IS_INTRESOURCE(p)) return Key{false, static_cast<WORD>(reinterpret_cast<std::uintptr_t>(p)), {}};
    std::string s(p);
    if (s.size() > 1 && s[0] == '#') {
        unsigned long v = 0;
        bool digits = true;
        for (size_t i = 1; i < s.size() && digits; ++i) {
            digits = s[i] >= '0' && s[i] <= '9';
            v = v * 10 + static_cast<unsigned long>(s[i] - '0');
            if (v > 0xFFFF) digits = false;
        }
        if (digits) return Key{false, static_cast<WORD>(v), {}};
    }
    if (s.empty()) return std::nullopt;
    return Key{true, 0, upper_ascii(s)};
}

bool matches(const Key& k, WORD id, const std::string& name) {
    return k.is_name ? !name.empty() && name == k.name : name.empty() && id == k.id;
}

unsigned next_serial = 0;

// ---- Handles

// A handle is a slot number shifted left by three, tagged in the low bits.
constexpr WORD kFoundTag = 3;
constexpr size_t kMaxSlots = 0x2000;

WORD handle_of(size_t slot, WORD tag) { return static_cast<WORD>((slot << 3) | tag); }

std::optional<size_t> slot_of(WORD handle, WORD tag) {
    if ((handle & 7) != tag) return std::nullopt;
    return static_cast<size_t>(handle >> 3);
}

struct FoundResource {
    unsigned serial = 0;  // 0: free slot
    size_t index = 0;
    HGLOBAL loaded = 0;
};

struct LoadedResource {
    HRSRC source = 0;  // 0: free slot
    int count = 0;
    std::vector<unsigned char> data;
};

std::vector<FoundResource> found;
std::vector<LoadedResource> loaded;

void reset_handles() {
    found.clear();
    loaded.clear();
}

ComponentRegistration registration(kOrderModules + 1, "resources", reset_handles, reset_handles);

FoundResource* found_slot(HRSRC h) {
    auto i = slot_of(h, kFoundTag);
    if (!i || *i >= found.size()) return nullptr;
    FoundResource& f = found[*i];
    return f.serial ? &f : nullptr;
}

LoadedResource* loaded_slot(HGLOBAL h) {
    auto i = slot_of(h, kResourceMemoryTag);
    if (!i || *i >= loaded.size()) return nullptr;
    LoadedResource& l = loaded[*i];
    return l.source ? &l : nullptr;
}

// The entry an HRSRC names, provided the instance's module still has the
// table the handle was made from.
const ResourceEntry* entry_of(HINSTANCE instance, HRSRC res, FoundResource** slot = nullptr) {
    FoundResource* f = found_slot(res);
    const ResourceTable* table = module_resources(instance);
    if (!f || !table || table->serial() != f->serial || f->index >= table->entries().size()) return nullptr;
    if (slot) *slot = f;
    return &table->entries()[f->index];
}

// Slot 0 is never used, so that no handle is 0 whatever its tag.
template <typename Slot, typename IsFree>
std::optional<size_t> free_slot(std::vector<Slot>& slots, IsFree is_free) {
    if (slots.empty()) slots.emplace_back();
    for (size_t i = 1; i < slots.size(); ++i)
        if (is_free(slots[i])) return i;
    if (slots.size() >= kMaxSlots) return std::nullopt;
    slots.emplace_back();
    return slots.size() - 1;
}

}  // namespace

bool ResourceTable::load(const unsigned char* blob, size_t size) {
    entries_.clear();
    serial_ = 0;
    std::vector<resfmt::EntryView> views;
    if (!resfmt::decode_blob(blob, size, views)) return false;
    for (const auto& v : views) {
        ResourceEntry e;
        e.type_id = v.type.is_string ? 0 : v.type.number;
        e.type_name = v.type.is_string ? upper_ascii(v.type.text) : std::string();
        e.name_id = v.name.is_string ? 0 : v.name.number;
        e.name_name = v.name.is_string ? upper_ascii(v.name.text) : std::string();
        e.data = v.data;
        e.size = v.size;
        entries_.push_back(std::move(e));
    }
    serial_ = ++next_serial;
    if (serial_ == 0) serial_ = ++next_serial;
    return true;
}

const ResourceEntry* ResourceTable::find(LPCSTR type, LPCSTR name) const {
    if (!type || !name) return nullptr;
    auto t = key_of(type);
    auto n = key_of(name);
    if (!t || !n) return nullptr;
    for (const auto& e : entries_)
        if (matches(*t, e.type_id, e.type_name) && matches(*n, e.name_id, e.name_name)) return &e;
    return nullptr;
}

void* resource_memory(HGLOBAL handle, DWORD* size) {
    LoadedResource* l = loaded_slot(handle);
    if (size) *size = l ? static_cast<DWORD>(l->data.size()) : 0;
    return l ? l->data.data() : nullptr;
}

}  // namespace vtl::platform

using namespace vtl::platform;

HRSRC WINAPI FindResource(HINSTANCE instance, LPCSTR name, LPCSTR type) {
    const ResourceTable* table = module_resources(instance);
    const ResourceEntry* e = table ? table->find(type, name) : nullptr;
    if (!e) return 0;
    size_t index = static_cast<size_t>(e - table->entries().data());
    for (size_t i = 0; i < found.size(); ++i)
        if (found[i].serial == table->serial() && found[i].index == index) return handle_of(i, kFoundTag);
    auto slot = free_slot(found, [](const FoundResource& f) { return f.serial == 0; });
    if (!slot) return 0;
    found[*slot] = FoundResource{table->serial(), index, 0};
    return handle_of(*slot, kFoundTag);
}

HGLOBAL WINAPI LoadResource(HINSTANCE instance, HRSRC res) {
    FoundResource* f = nullptr;
    const ResourceEntry* e = entry_of(instance, res, &f);
    if (!e) return 0;
    if (LoadedResource* l = loaded_slot(f->loaded)) {
        ++l->count;
        return f->loaded;
    }
    auto slot = free_slot(loaded, [](const LoadedResource& l) { return l.source == 0; });
    if (!slot) return 0;
    LoadedResource& l = loaded[*slot];
    l.source = res;
    l.count = 1;
    // At least one byte, so that an empty resource still locks to a
    // pointer.
    l.data.assign(e->data, e->data + e->size);
    l.data.reserve(1);
    f->loaded = handle_of(*slot, kResourceMemoryTag);
    return f->loaded;
}

void* WINAPI LockResource(HGLOBAL res) { return resource_memory(res); }

// As on Windows 3.1: FALSE when the resource was freed, TRUE for a bad
// handle.
BOOL WINAPI FreeResource(HGLOBAL res) {
    LoadedResource* l = loaded_slot(res);
    if (!l) return TRUE;
    if (--l->count > 0) return FALSE;
    if (FoundResource* f = found_slot(l->source)) f->loaded = 0;
    *l = LoadedResource{};
    return FALSE;
}

DWORD WINAPI SizeofResource(HINSTANCE instance, HRSRC res) {
    const ResourceEntry* e = entry_of(instance, res);
    return e ? static_cast<DWORD>(e->size) : 0;
}

int WINAPI LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    buffer[0] = '\0';
    const ResourceTable* table = module_resources(instance);
    WORD string_id = static_cast<WORD>(id);
    const ResourceEntry* e =
        table ? table->find(RT_STRING, MAKEINTRESOURCE(vtl::resfmt::string_block_id(string_id))) : nullptr;
    if (!e) return 0;
    vtl::resfmt::Reader r(e->data, e->size);
    for (unsigned i = 0; i < vtl::resfmt::string_index_in_block(string_id); ++i) r.skip(r.u8());
    std::string text = r.chars(r.u8());
    if (!r.ok()) return 0;
    int n = std::min(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}
