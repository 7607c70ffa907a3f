// Power cuts, played in tests. While an undo journal is kept, the DOS layer
// appends to it the old contents of every 512-byte sector before a write or
// a change of length reaches a file, once per sector between two commits of
// that file (the commit service marks the file's sectors durable). After
// the process that wrote was killed, cut_power plays what a disk may show
// when the power goes at that moment: each sector written since its file's
// last commit is kept or lost on its own, and so is the file's length.
#pragma once

// The platform library exports what its public headers declare, and
// nothing else (it is built with hidden visibility).
#pragma GCC visibility push(default)

#include <cstddef>
#include <string>

namespace vtl::host {

// Starts keeping the journal in the host file (appended to); an empty name
// stops it. False when the journal cannot be opened.
bool keep_undo_journal(const std::string& journal);

struct PowerCut {
    size_t files = 0;    // files with sectors written since their last commit
    size_t sectors = 0;  // those sectors
    size_t lost = 0;     // sectors given back their old contents
};

// Plays a power cut over the files the journal names (host paths), with
// the seed choosing what is lost, and removes the journal.
PowerCut cut_power(const std::string& journal, unsigned seed);

}  // namespace vtl::host

#pragma GCC visibility pop
