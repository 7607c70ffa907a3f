// The text note's builder: the file in pieces of at most one line, empty
// lines skipped, trailing blanks cut.
#include "viewers/looktext/text_note.h"

#include <cstring>

#include "viewers/note/note_window.h"

namespace vtl::viewers {

namespace {

// Pieces of the file: up to a line feed (kept) or kLinePiece characters.
class PieceReader {
public:
    explicit PieceReader(const ReadText& read) : read_(read) {}

    // The next piece into piece; its length, 0 at the end of the file.
    int next(char* piece) {
        int length = 0;
        while (length < kLinePiece) {
            if (at_ == filled_ && !refill()) break;
            char c = buffer_[at_++];
            piece[length++] = c;
            if (c == '\n') break;
        }
        return length;
    }

private:
    bool refill() {
        if (ended_) return false;
        int got = read_(buffer_, sizeof buffer_);
        at_ = 0;
        filled_ = got > 0 ? (got > static_cast<int>(sizeof buffer_) ? static_cast<int>(sizeof buffer_) : got) : 0;
        ended_ = filled_ == 0;
        return !ended_;
    }

    const ReadText& read_;
    char buffer_[4096];
    int at_ = 0;
    int filled_ = 0;
    bool ended_ = false;
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

}  // namespace

int build_text_note(const ReadText& read, char* text) {
    PieceReader pieces(read);
    char line[kLinePiece];
    int used = 0;
    int taken = 0;
    text[0] = 0;
    while (taken < kNoteLines) {
        int length = pieces.next(line);
        if (length == 0) break;
        for (int i = 0; i < length; ++i)
            if (line[i] == 0) line[i] = ' ';
        while (length > 0 && is_blank(line[length - 1])) --length;
        // Lines with nothing to show are skipped wherever they are.
        if (length == 0) continue;
        // Room for the line, the line feed before it and the terminator.
        if (used + length + 2 > kNoteTextLimit) break;
        if (taken) text[used++] = '\n';
        std::memcpy(text + used, line, static_cast<size_t>(length));
        used += length;
        ++taken;
    }
    text[used] = 0;
    return used;
}

}  // namespace vtl::viewers
