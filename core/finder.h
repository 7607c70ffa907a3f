// The file finder: a tabbed dialog of two pages in the launcher's task
// that searches directories for files by name patterns and, optionally,
// for lines holding search texts; the found list, kept between uses in the
// found-list file; the progress dialog of a search; the directory picker;
// and the line replace that writes edited found lines back into the files.
#pragma once

#include <string>
#include <vector>

#include "core/found_list.h"
#include "core/vtllib.h"
#include "support/fileio.h"

namespace vtl::core {

constexpr int kFinderText = 521;
constexpr int kHistoryItems = 20;

// The value block of the record "FileFind" (key ids in the comments).
struct FINDERSETTINGS {
    HANDLE filesHistory;  // 137
    HANDLE dirsHistory;   // 213
    WORD subdirs;         // 138
    WORD caseSensitive;   // 158
    WORD textSearch;      // 140
    HANDLE texts;         // 162
    char copyToList[61];  // 1201
    BYTE spare;
    WORD copyToSwitches[5];  // 229, 1006, 1007, 1053, 1054
    WORD selection;          // 5001
};

struct FINDER {
    char listFile[261];
    char filesText[kFinderText];
    char dirsText[kFinderText];
    WORD hasLines;
    WORD replaceChosen;
    WORD listModified;
    WORD listEnabled;
    WORD widest;
    LPDLGCONTEXT context;
    HWND owner;
    HWND frame;
    HWND list;  // control 139
    // Item texts, each with a string list of its lines (line number as
    // data) or 0.
    HANDLE found;
    HANDLE settings;
    FINDERSETTINGS values;
};
using LPFINDER = FINDER*;

// ---- The found list in memory
void free_found_lines(HANDLE found);  // every lines list; the items stay
std::vector<FoundFile> found_files(HANDLE found);
void add_found_file(HANDLE found, const FoundFile& file);
// The list file read into the found list (nothing when it cannot be read).
void read_list_file(LPFINDER f);
// Written through the file layer's safe replace; false after telling the
// user (STR 49, STR 1012), the previous file then as it was.
bool write_list_file(LPFINDER f);

// ---- The found list box
void show_found_list(LPFINDER f);
void measure_found_item(LPMEASUREITEMSTRUCT item);
void draw_found_item(LPFINDER f, const DRAWITEMSTRUCT* item);
void delete_found_item(const DELETEITEMSTRUCT* item);
// The file of the selected entry (the nearest file entry at or above it);
// empty when there is none.
std::string selected_file(LPFINDER f);

// ---- The search
// Runs the search engine over the patterns and directories with the texts
// (none: names only) into the found list, with the progress dialog up.
void run_search(LPFINDER f, HANDLE patterns, HANDLE directories, HANDLE texts);

// ---- The directory picker: edits a list of directories (DOS paths); true
// when the user chose OK.
bool pick_directories(HWND owner, HANDLE directories);

// ---- The replace dialog on the found list
void run_replace(LPFINDER f);

// The context still belongs to an attached dialog that exists.
bool context_alive(LPDLGCONTEXT c);

}  // namespace vtl::core

// The procedures of the finder's pages and tools.
VTLAPI BOOL CALLBACK FNFILEFINDPROC(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
VTLAPI BOOL CALLBACK FNSEARCHPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VTLAPI void CALLBACK FPTIMER(HWND window, UINT message, UINT id, DWORD time);
VTLAPI WORD WINAPI FNENUMPROC(LPFILEFIND found, LPSTR path, WORD isDirectory, LPARAM user);
VTLAPI UINT CALLBACK FNPICKPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
VTLAPI BOOL CALLBACK FNREPLACEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
