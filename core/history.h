// History lists: named lists of the files chosen and the directories
// visited in the file dialogs, each kept as the record "DB.<name>" of the
// core's database (key 1120 the files, key 1013 the directories, most
// recent first). The registry of list names is key 203 of the global
// settings. A dialog records into the list its profile names and shows the
// permanent lists of key 123 beside it.
#pragma once

#include "core/vtllib.h"
#include "support/settings.h"

namespace vtl::core {

inline constexpr char kListPrefix[] = "DB";
// A list name: at most 60 characters.
constexpr int kListNameSize = 61;
// The most names the registry keeps, and the most permanent lists a dialog
// opens.
constexpr int kMaxRegisteredLists = 400;
constexpr int kMaxPermanents = 64;
// A limit of 0xFFFF: the list grows without one.
constexpr WORD kNoLimit = 0xFFFF;
// Key ids of the list record.
enum : WORD { kKeyListFiles = 1120, kKeyListDirectories = 1013 };

// The value block of a list record.
struct FILELISTBLOCK {
    HANDLE files;        // 1120
    HANDLE directories;  // 1013
};
static_assert(sizeof(FILELISTBLOCK) == 4);

// One opened list.
struct FILELIST {
    char name[kListNameSize];  // empty for an unnamed list, which is never stored
    HANDLE settings;           // over "DB.<name>"
    FILELISTBLOCK lists;
    WORD spare;
    HWND editorList;           // the list box of the list editor while it runs
    WORD mostFiles;            // limits of the adding rule, kNoLimit for none
    WORD mostDirectories;
};
using LPFILELIST = FILELIST*;

// The permanent lists a dialog shows (key 123 of its profile).
struct PERMANENTLIST {
    LPSTR name;  // a copy of the list name
    LPFILELIST list;
};
struct PERMANENTLISTS {
    WORD count;
    PERMANENTLIST entries[kMaxPermanents];
};

// The key table of the list record, ended by PARAM_END.
extern const PARAMKEY kFileListKeys[];

// ---- The adding rule
// Puts text, lower-cased, at the top of list: when an equal entry (case
// aside) is there already, nothing changes unless toTop, which moves it to
// the top; otherwise entries from position most - 1 on are dropped (most
// kNoLimit: none) and the new one goes first. True when the list changed.
bool add_entry(HANDLE list, LPCSTR text, WORD most, BOOL toTop);

// ---- File-list objects
// A list object; with create, a name not yet registered is registered
// first (null when it cannot be: the registry is full). An empty or null
// name gives an unnamed object. The limits start as kNoLimit.
LPFILELIST open_list(LPCSTR name, BOOL create);
// The record read into the object (an unnamed object reads nothing); the
// number of keys read.
int read_list(LPFILELIST list);
// The object written into its record and the lists' change announced
// (event 0); an unnamed object is not written. The number of keys written.
int write_list(LPFILELIST list);
void close_list(LPFILELIST list);
// The adding rule with the object's limits. add_file with withDirectory
// also adds the file's drive and directory to the directories.
bool add_file(LPFILELIST list, LPCSTR path, BOOL toTop, BOOL withDirectory);
bool add_directory(LPFILELIST list, LPCSTR directory, BOOL toTop);
// add_file for each item of files, not to the top.
bool add_files(LPFILELIST list, HANDLE files, BOOL withDirectory);
// The drive and directory of a full path into out (size bytes), the root
// with its backslash ("C:\"); empty when the path has no backslash.
void directory_of(LPCSTR path, LPSTR out, int size);
// A new string list of the files as a person sees them: each pattern entry
// "$(<path pattern>)" stands for the files it matches now, in its
// directory; other entries as stored. 0 when no list can be made.
HANDLE displayed_files(LPFILELIST list);

// ---- The registry of list names
// True when the registry (a string list) holds the name, case aside.
bool is_registered_in(HANDLE names, LPCSTR name);
// Appends name (cut to 60 characters) unless it is there; false when the
// registry is full.
bool add_list_name(HANDLE names, LPCSTR name);
// Registers a list: with edit the list editor names it (not available
// yet: says so, 0); without, name is appended to the registry and the
// global settings written. 0 when the registry is full, which the user is
// told.
BOOL register_list(HWND owner, LPCSTR name, BOOL edit);
// Deletes a list after asking: naming the applications that use it, or,
// with ask, whether to delete it. Its record and registry entry go and the
// dialogs read their lists again. 1 when deleted.
BOOL delete_list(LPCSTR name, BOOL ask);
// Empties a combo or list box and fills it with the registered names.
BOOL fill_control(HWND window);

// ---- A dialog's lists
// Opens the dialog's list (key 203 of its profile; created and registered
// when missing) and its permanent lists; closes them; reads them again
// after a list changed elsewhere.
void open_file_lists(LPDLGCONTEXT c);
void close_file_lists(LPDLGCONTEXT c);
void reread_file_lists(LPDLGCONTEXT c);
// The chosen file(s) of the dialog's result put at the top of its list,
// which is written.
void record_in_history(LPDLGCONTEXT c, LPCSTR result);

// ---- History requests
// Gives a request its own copy of a list name (the old one freed).
BOOL set_request_list(HISTREQUEST* request, LPCSTR name);

}  // namespace vtl::core
