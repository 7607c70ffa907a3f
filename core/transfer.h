// The transfer of one file or directory to a new name, place or copy: its
// record, the transfer dialog that fills it, and the operations on it.
#pragma once

#include "core/globals.h"
#include "longnames/lfn.h"

namespace vtl::core {

enum TransferOperation : WORD { kTransferRename = 2, kTransferCopy = 3, kTransferMove = 4 };

// One rename, copy or move, from the source name the dialog was given to
// the destination the user chose. Allocated zero-filled.
struct TransferRecord {
    WORD showHelp;
    WORD showBrowse;
    LPCSTR helpFile;
    WORD bitmap;             // the picture at the top left, 0 for none
    WORD operation;          // TransferOperation
    WORD directory;          // the source is a directory
    char source[kPathSize];  // as selected in the file dialog, maybe a long name
    LPLFNRECORD from;        // full DOS path, full long path, the data of its description
    LPLFNRECORD to;
    LPCSTR title;
    LPCSTR okText;
    LPCSTR cancelText;
};

// A record with its two long-name records, or null; free it with
// destroy_transfer.
TransferRecord* create_transfer(LPCSTR source, WORD operation);
void destroy_transfer(TransferRecord* t);
// Runs the transfer dialog owned by owner; TRUE when OK filled the
// destination.
BOOL run_transfer_dialog(HWND owner, TransferRecord* t);

// The directory browse dialog, opened at start; TRUE with the directory it
// shows at OK in directory (261 bytes).
BOOL browse_for_directory(HWND owner, LPCSTR start, LPSTR directory);

// Performs the rename, copy or move the dialog accepted, telling the user
// what failed. TRUE when done.
BOOL perform_transfer(TransferRecord* t);

}  // namespace vtl::core
