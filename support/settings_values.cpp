// The values of a bound block: access by key, defaults, and clearing.
#include <cstring>

#include "support/settings_object.h"
#include "support/strlist.h"

namespace vtl::support::settings {

namespace {

BYTE* at(const PARAMKEY& key) { return static_cast<BYTE*>(key.value); }

}  // namespace

// For texts and blocks this is the whole buffer, a text's terminator included.
WORD value_width(const PARAMKEY& key) {
    switch (key.type) {
        case PARAM_LONG:
        case PARAM_DECIMAL: return 4;
        case PARAM_TEXT:
        case PARAM_BLOCK: return key.size;
        default: return 2;  // flags, numbers, string-list handles
    }
}

// The accessors copy with memcpy, so the bound value needs no alignment. A key without a value
// reads as 0, and writes to it are dropped.
WORD get16(const PARAMKEY& key) {
    WORD v = 0;
    if (key.value) std::memcpy(&v, at(key), sizeof v);
    return v;
}

void set16(const PARAMKEY& key, WORD value) {
    if (key.value) std::memcpy(at(key), &value, sizeof value);
}

DWORD get32(const PARAMKEY& key) {
    DWORD v = 0;
    if (key.value) std::memcpy(&v, at(key), sizeof v);
    return v;
}

void set32(const PARAMKEY& key, DWORD value) {
    if (key.value) std::memcpy(at(key), &value, sizeof value);
}

// A string-list key's bound value holds the list's 16-bit handle, not the texts.
HANDLE list_handle(const PARAMKEY& key) { return static_cast<HANDLE>(get16(key)); }
void set_list_handle(const PARAMKEY& key, HANDLE list) { set16(key, list); }

int text_capacity(const PARAMKEY& key) { return key.size ? key.size - 1 : 0; }

// text needs no terminator, since length says how much to take; record entries rely on this. With
// a key size of 10, a text of 14 is cut to 9 characters and the terminator goes to index 9.
void set_text(const PARAMKEY& key, const char* text, int length) {
    if (!key.value || !key.size) return;
    if (length > text_capacity(key)) length = text_capacity(key);
    std::memcpy(at(key), text, static_cast<size_t>(length));
    at(key)[length] = '\0';
}

// The search stops at the capacity, so a buffer without a terminator is not overrun: for a size of
// 10 the result is at most 9.
int text_length(const PARAMKEY& key) {
    if (!key.value) return 0;
    const void* end = std::memchr(at(key), 0, static_cast<size_t>(text_capacity(key)));
    return end ? static_cast<int>(static_cast<const BYTE*>(end) - at(key)) : text_capacity(key);
}

}  // namespace vtl::support::settings

using namespace vtl::support::settings;

// The loop goes on after a match, so keys sharing an id are all reset; an unknown id changes
// nothing and still gives TRUE. Blocks keep their contents, as does a text whose default is null.
WINEXPORT BOOL WINAPI PARAM_SETDEFAULT(HANDLE settings, WORD keyId) {
    SettingsObject* s = settings_of(settings);
    if (!s) return FALSE;
    for (WORD k = 0; k < s->keyCount; ++k) {
        PARAMKEY& key = s->keys[k];
        if (keyId != PARAM_ALLKEYS && key.id != keyId) continue;
        switch (key.type) {
            case PARAM_FLAG:
            case PARAM_NUMBER: set16(key, static_cast<WORD>(key.def.value)); break;
            case PARAM_LONG:
            case PARAM_DECIMAL: set32(key, key.def.value); break;
            case PARAM_TEXT:
                if (key.def.text) set_text(key, key.def.text, lstrlen(key.def.text));
                break;
            case PARAM_STRLIST:
                // An existing list is refilled, so its handle stays valid for whoever holds it.
                // Handle 0 means no list yet, and one is made here; PARAM_READ calls this first,
                // so that read_record finds lists to fill.
                if (HANDLE list = list_handle(key)) {
                    MSTR_CLEAR(list);
                    if (key.def.text) MSTR_ADD(list, key.def.text);
                } else {
                    set_list_handle(key, MSTR_CREATE(key.def.text));
                }
                break;
            default: break;
        }
    }
    return TRUE;
}

// Empties texts and lists but keeps the list handles for further use. Numbers, flags and blocks
// are left as they are.
WINEXPORT BOOL WINAPI PARAM_CLEAR(HANDLE settings) {
    SettingsObject* s = settings_of(settings);
    if (!s) return FALSE;
    for (WORD k = 0; k < s->keyCount; ++k) {
        const PARAMKEY& key = s->keys[k];
        if (key.type == PARAM_TEXT) set_text(key, "", 0);
        if (key.type == PARAM_STRLIST) MSTR_CLEAR(list_handle(key));
    }
    return TRUE;
}
