// Inside the settings store: the settings objects, access to the values of
// a bound block, the record codec and the texts of the dialog binding.
#pragma once

#include "support/settings.h"

namespace vtl::support::settings {

struct SettingsObject {
    char* recordName;   // prefix + "." + section, or the section; null for none
    char* prefix;
    WORD reserved;
    HANDLE db;
    BYTE* block;        // the value block
    WORD blockSize;     // the largest offset + width over the keys
    WORD ownsLists;     // the string lists of the block are the object's
    WORD zeroOnBind;    // the next bound block is set to zero
    WORD ownsBlock;
    WORD keyCount;
    PARAMKEY* keys;     // copies of the table's entries
};

SettingsObject* settings_of(HANDLE settings);

// ---- Values. Each lies at its offset in the block; the accessors are
// safe for any alignment.
// The bytes a key's value takes in the block.
WORD value_width(const PARAMKEY& key);
WORD get16(const PARAMKEY& key);
void set16(const PARAMKEY& key, WORD value);
DWORD get32(const PARAMKEY& key);
void set32(const PARAMKEY& key, DWORD value);
HANDLE list_handle(const PARAMKEY& key);
void set_list_handle(const PARAMKEY& key, HANDLE list);
// The characters a text key can hold (its size less the terminator).
int text_capacity(const PARAMKEY& key);
// Sets a text key to text, cut to its capacity.
void set_text(const PARAMKEY& key, const char* text, int length);
// A text key's value, never longer than its capacity.
int text_length(const PARAMKEY& key);

// ---- The record
// Reads a record's block into the keys: the number of keys read, or -1 for
// a damaged record.
int read_record(SettingsObject& s, const BYTE* block, DWORD length, DWORD blockSize);
// The size of the record the keys make now, or -1 when it would be larger
// than a record can be.
LONG record_size(const SettingsObject& s);
// Writes the record (record_size bytes) into out.
void encode_record(const SettingsObject& s, BYTE* out);

// ---- Texts of the dialog binding
// A flag, number, long or decimal as an edit control shows it.
void format_value(const PARAMKEY& key, LPSTR out, int size);
// The value of a number or long typed into a control (PARAM_THOUSANDS
// ignores ",", PARAM_DOLLAR "$"); false when a character other than a
// digit or "-" remains.
bool parse_number(LPCSTR text, WORD flags, LONG& value);
// The value in hundredths of a decimal typed into a control; false when
// it is not digits with at most one ".".
bool parse_decimal(LPCSTR text, WORD flags, DWORD& value);
// Static controls of the styles that show a text.
bool is_text_static(DWORD style);

}  // namespace vtl::support::settings
