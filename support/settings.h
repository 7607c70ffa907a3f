// The settings store: a caller's block of values bound to a named record of
// the record database and to the controls of a dialog.
//
// A caller describes its values once, in a key table ended by an entry of
// type PARAM_END; each key names a value by its place in the value block
// and gives its type, default and limits. A key's id is also the id of the
// dialog control that shows it. A settings object binds such a table to a
// value block, a database and a record name (prefix + "." + section).
//
// The record (little-endian): a 16-bit header, bit 15 set when entries
// carry types and bits 0-14 the entry count; then per key a 32-bit data
// size d, the 16-bit key id, the 16-bit type, and d bytes: flag and number
// 16 bits, long and decimal 32 bits, text a 16-bit length and the
// characters, string list a 16-bit count and per item a 16-bit length and
// the characters, block a 16-bit length and the bytes. A record written by
// an older layout (bit 15 clear, no types) is read by key id alone.
#pragma once

#include "support/vtlapi.h"

// ---- Key types
#define PARAM_FLAG 0
#define PARAM_NUMBER 2
#define PARAM_LONG 3
#define PARAM_TEXT 4
#define PARAM_STRLIST 5
#define PARAM_BLOCK 6
#define PARAM_DECIMAL 7
#define PARAM_END (-1)

// ---- Display flags
#define PARAM_NOTBLANK 0x0001   // may not be left blank in a dialog
#define PARAM_THOUSANDS 0x0008  // shown with thousands separators ("," ignored when read)
#define PARAM_DOLLAR 0x0010     // shown with a leading "$" ("$" ignored when read)

// Key ids and control ids of -1 mean every key, and the key's own id.
#define PARAM_ALLKEYS 0xFFFF
#define PARAM_KEYCONTROL 0xFFFF

// PARAM_GETDIALOGEX flag: refuse blank fields marked PARAM_NOTBLANK.
#define PARAM_CHECKBLANK 0x0001

// Message texts of the library's string table.
#define IDS_PARAM_NUMERIC 10013
#define IDS_PARAM_RANGE 10014
#define IDS_PARAM_BLANK 10015

// A key's default: a 16-bit value in the low word (flag, number), a 32-bit
// value (long, decimal), or a default text (text, string list; null for
// none).
union PARAMDEFAULT {
    DWORD value;
    LPCSTR text;
};

// One key of a key table, in the layout shared by all modules that define
// tables (their fields and order; pointers are the machine's width).
struct PARAMKEY {
    WORD id = 0;
    DWORD reserved1 = 0;
    PARAMDEFAULT def = {};
    LPCSTR split = nullptr;      // string lists: the characters that split a text into items
    LPCSTR separator = nullptr;  // string lists: put between items when shown (null: the split characters)
    LPVOID value = nullptr;      // set when a value block is bound
    LONG minimum = 0;   // numbers: low word, 0xFFFF = no range; longs: -1 = no range; lists: longest item
    LONG maximum = 0;   // numbers and longs (-1 = no range for dialog input); lists: most items
    SHORT type = PARAM_END;  // PARAM_...; PARAM_END ends the table
    WORD flags = 0;     // PARAM_NOTBLANK, PARAM_THOUSANDS, PARAM_DOLLAR
    WORD changed = 0;   // 1 once a string list was read back from a control
    BYTE reserved2[8] = {};
    WORD offset = 0;    // of the value in the value block
    WORD size = 0;      // texts: buffer size with the terminator; blocks: bytes; else 2
};
using LPPARAMKEY = PARAMKEY*;

// A new settings object over a database (0: none), a key table and a value
// block (null: the object allocates a zero-filled one), named prefix + "."
// + section (or section alone; no record without a section). Every key is
// set to its default. 0 on failure.
VTLAPI HANDLE WINAPI PARAM_CREATE(HANDLE db, const PARAMKEY* table, LPVOID block, LPCSTR section, LPCSTR prefix);
// Releases owned string lists and the owned value block and frees the
// object; nothing for 0.
VTLAPI void WINAPI PARAM_DESTROY(HANDLE settings);
// Sets every key to its default, then reads the record; the number of keys
// read, 0 when there is no record, it could not be read, or it was damaged
// (a damaged record is removed from the database; every key then keeps its
// default).
VTLAPI int WINAPI PARAM_READ(HANDLE settings);
// Writes every key into the record and commits; the number of keys
// written, 0 on failure (the stored record then stays as it was).
VTLAPI int WINAPI PARAM_WRITE(HANDLE settings);
// Sets a key (or every key for PARAM_ALLKEYS) to its default; 1.
VTLAPI BOOL WINAPI PARAM_SETDEFAULT(HANDLE settings, WORD keyId);
// Binds a new value block; the key count.
VTLAPI int WINAPI PARAM_SETSTRUCT(HANDLE settings, LPVOID block);
VTLAPI HANDLE WINAPI PARAM_SETDB(HANDLE settings, HANDLE db);
// Replaces the record name and prefix as at creation; 1.
VTLAPI BOOL WINAPI PARAM_SETSECTION(HANDLE settings, LPCSTR section, LPCSTR prefix);
VTLAPI LPSTR WINAPI PARAM_GETSECTION(HANDLE settings);
VTLAPI LPSTR WINAPI PARAM_GETPREFIX(HANDLE settings);
// Frees the record in the database; 1.
VTLAPI BOOL WINAPI PARAM_REMOVESECTION(HANDLE settings);
// Renames the record in the database (the object keeps its name); 1.
VTLAPI BOOL WINAPI PARAM_RENAMESECTION(HANDLE settings, LPCSTR newName);
// Empties every text and string list; 1.
VTLAPI BOOL WINAPI PARAM_CLEAR(HANDLE settings);
VTLAPI int WINAPI PARAM_GETCOUNT(HANDLE settings);

// Fills the dialog's controls whose ids are key ids.
VTLAPI BOOL WINAPI PARAM_SETDIALOG(HANDLE settings, HWND dialog);
// Fills the control of the chosen key(s); 1 when a control was found.
VTLAPI BOOL WINAPI PARAM_SETDIALOGITEM(HANDLE settings, HWND dialog, WORD keyId, WORD controlId);
// Reads every key back from the dialog with the blank check.
VTLAPI BOOL WINAPI PARAM_GETDIALOG(HANDLE settings, HWND dialog);
VTLAPI BOOL WINAPI PARAM_GETDIALOGEX(HANDLE settings, HWND dialog, WORD flags);
// Reads the chosen key(s) back without the blank check.
VTLAPI BOOL WINAPI PARAM_GETDIALOGITEM(HANDLE settings, HWND dialog, WORD keyId, WORD controlId);
// Reads the chosen key(s) back; 1 when every one was read, 0 when a check
// failed (the user has been told and the control has the focus) or a
// control was of a kind that holds no value.
VTLAPI BOOL WINAPI PARAM_GETDIALOGITEMEX(HANDLE settings, HWND dialog, WORD flags, WORD keyId, WORD controlId);

namespace vtl::support {

// One entry of a stored record, as the reader meets it.
struct SettingsEntry {
    WORD id;
    WORD type;          // 0 in the old layout, which has no types
    bool typed;
    const BYTE* data;
    LONG size;          // d
};
// Walks the entries of a record's block (length bytes read of a block of
// blockSize bytes), calling visit for each; false when the record is
// damaged (torn), or visit returned false. A record is torn when an
// entry's header or data runs past the block or the bytes read, when an
// entry's size is 0 or negative, when sizes sum past the block, or, for
// entries with a type, when the size is not what the type needs (flag and
// number 2, long and decimal 4, text 2 + L, string list 2 + the sum of
// 2 + each item's length, block 2 + its length; texts and items at most
// kMaxStoredText). Bytes after the last entry are never damage: blocks are
// rounded up and reused larger. The library, vtldb check and vtldb dump
// all judge records by this walk.
bool walk_settings_record(const BYTE* block, DWORD length, DWORD blockSize,
                          bool (*visit)(const SettingsEntry& entry, void* user), void* user);
// The longest text or string-list item a record holds.
constexpr WORD kMaxStoredText = 8000;

}  // namespace vtl::support

namespace vtl::support::detail {
// The settings store's part of library_start.
void reset_settings();
}  // namespace vtl::support::detail
