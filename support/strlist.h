// String lists: ordered lists of texts, each item with a data word for the
// caller, indexed by a hash of the text that ignores case.
//
// A list is named by a 16-bit handle (its header's offset in the library's
// string-list heap; 0 is no list) and is valid in every task. An item is
// named by its text pointer, which stays valid until the item is deleted,
// the list cleared or destroyed, or the text replaced by a longer one.
// Comparisons ignoring case fold the letters A to Z only.
//
// Iterating: for (LPSTR item = MSTR_FIRST(h); item; item = MSTR_NEXT(item));
// a caller that deletes the current item takes its successor first.
#pragma once

#include "support/vtlapi.h"

// The compare callback of MSTR_SORT: negative when first sorts before
// second, 0 when they are equal, positive when after.
using MSTRSORTPROC = SHORT(CALLBACK*)(LPSTR first, LPSTR second, LPARAM user);

// Takes one use of the string-list heap, making it at the first use; 1
// when the heap exists.
VTLAPI BOOL WINAPI STR_CREATEHEAP();
// Gives one use back; 1 when this call freed the heap.
VTLAPI BOOL WINAPI STR_DESTROYHEAP();

// A new list, holding first (when not null) as its only item; 0 on failure.
VTLAPI HANDLE WINAPI MSTR_CREATE(LPCSTR first);
VTLAPI void WINAPI MSTR_DESTROY(HANDLE list);

// Appends a copy of the text; the new item, or null.
VTLAPI LPSTR WINAPI MSTR_ADD(HANDLE list, LPCSTR text);
// Inserts a copy before the item at index; a negative index (-1 by
// custom) or one at or past the end appends as MSTR_ADD does. The new
// item, or null.
VTLAPI LPSTR WINAPI MSTR_INSERT(HANDLE list, int index, LPCSTR text);
// Deletes the item MSTR_FIND returns; 1 when one was deleted.
VTLAPI BOOL WINAPI MSTR_DELETE(HANDLE list, LPCSTR text, BOOL caseSensitive);
VTLAPI BOOL WINAPI MSTR_DELETEAT(HANDLE list, int index);
VTLAPI BOOL WINAPI MSTR_DELETETHIS(HANDLE list, LPSTR item);
// Deletes every item; the high-water mark stays. Returns 0.
VTLAPI int WINAPI MSTR_CLEAR(HANDLE list);

// An item with an equal text, found through the hash; null when none.
VTLAPI LPSTR WINAPI MSTR_FIND(HANDLE list, LPCSTR text, BOOL caseSensitive);
// The index of the first item with an equal text, -1 when none.
VTLAPI int WINAPI MSTR_FINDPOS(HANDLE list, LPCSTR text, BOOL caseSensitive);
// The item at index, null outside 0 .. count - 1.
VTLAPI LPSTR WINAPI MSTR_GETINDEX(HANDLE list, int index);
VTLAPI LPSTR WINAPI MSTR_FIRST(HANDLE list);
VTLAPI LPSTR WINAPI MSTR_NEXT(LPCSTR item);
VTLAPI int WINAPI MSTR_GETCOUNT(HANDLE list);
// The largest count the list has had.
VTLAPI int WINAPI MSTR_GETMAX(HANDLE list);
// The sum of the text lengths.
VTLAPI DWORD WINAPI MSTR_GETTOTALSIZE(HANDLE list);
VTLAPI LPARAM WINAPI MSTR_GETDATA(LPCSTR item);
// Stores the data word; returns the previous one.
VTLAPI LPARAM WINAPI MSTR_SETDATA(LPSTR item, LPARAM value);

// Gives the item MSTR_FIND finds for oldText the new text, keeping its place
// and data word; returns the item, which moves when the new text does not
// fit its block. Null when oldText is not found.
VTLAPI LPSTR WINAPI MSTR_REPLACE(HANDLE list, LPCSTR oldText, LPCSTR newText, BOOL caseSensitive);
// Replaces every occurrence of find inside every item's text; 1.
VTLAPI BOOL WINAPI MSTR_FINDREPLACE(HANDLE list, LPCSTR find, LPCSTR replacement, BOOL caseSensitive);
// Sorts with the callback (not stable); 0 for fewer than 2 items, else 1.
VTLAPI BOOL WINAPI MSTR_SORT(HANDLE list, MSTRSORTPROC compare, LPARAM user, WORD reserved);
// 1 when every item of a is found in b (also when a is empty).
VTLAPI BOOL WINAPI MSTR_COMPARE(HANDLE a, HANDLE b, BOOL caseSensitive);
// Makes dest a copy of the texts of src; 1.
VTLAPI BOOL WINAPI MSTR_COPY(HANDLE dest, HANDLE src);
// Appends the texts of src to dest (data words are not copied); 1.
VTLAPI BOOL WINAPI MSTR_CAT(HANDLE dest, HANDLE src);
// A new list of the tokens of text: the runs of characters that are not
// delimiters (no empty tokens).
VTLAPI HANDLE WINAPI MSTR_PARSE(LPCSTR text, LPCSTR delimiters);
// Joins the texts with the separator into out (size bytes) and returns the
// length; the join stops at the first text that does not fit. With a null
// buffer, returns the size a join needs: separator length x count + total
// length + 1.
VTLAPI WORD WINAPI MSTR_BUILD(HANDLE list, LPSTR out, WORD size, LPCSTR separator);
// Fills a list box or combo box with the texts (the control's own sorting
// decides their order); 1, or 0 for other windows.
VTLAPI BOOL WINAPI MSTR_TOWND(HANDLE list, HWND window);
// Refills the list from a list box, a combo box or the non-empty lines of
// an edit control; the number of items added, or -1 for other windows.
VTLAPI int WINAPI MSTR_FROMWND(HANDLE list, HWND window);

namespace vtl::support {

// The string-list file form, little-endian: a 32-bit version (1), a 16-bit
// item count and, per item, a 16-bit length and the text without its
// terminator. Data words are not stored. The file layer binds these to its
// buffered files for MSTR_SERIALIZE.
class ByteSink {
public:
    virtual bool write(const void* data, WORD size) = 0;

protected:
    ~ByteSink() = default;
};

class ByteSource {
public:
    // The number of bytes read.
    virtual WORD read(void* data, WORD size) = 0;

protected:
    ~ByteSource() = default;
};

// Writes the list's form. A list of more than 65535 items writes its first
// 65535, and a text longer than 65535 bytes its first 65535 bytes, so that
// the form stays readable.
void write_string_list_form(HANDLE list, ByteSink& out);
// Reads a form and appends its texts to the list; a version above 1 adds
// nothing, and reading stops at the first short read.
void read_string_list_form(HANDLE list, ByteSource& in);

}  // namespace vtl::support
