// The text of the text viewer's note: the first lines of a file with
// something to show, their trailing blanks cut.
#pragma once

#include <functional>

namespace vtl::viewers {

// The note shows at most this many lines; a longer line arrives in pieces
// of this many characters, each counting as a line.
inline constexpr int kNoteLines = 15;
inline constexpr int kLinePiece = 1023;

// Reads up to size bytes of the file (as a text stream reads it: CR LF as
// LF) into buffer; the number read, 0 at the end.
using ReadText = std::function<int(char* buffer, int size)>;

// Fills text (kNoteTextLimit + 1 bytes) with the lines joined by line
// feeds, stopping at the line that would pass the note's limit; the
// length used. NUL bytes show as blanks.
int build_text_note(const ReadText& read, char* text);

}  // namespace vtl::viewers
