// The text viewer's note over any file: at most 15 lines within the
// note's limit, none longer than a piece, none empty or ending in a
// blank, no NUL inside. The first byte sets the size of the reads.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "viewers/looktext/text_note.h"
#include "viewers/note/note_window.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    int chunk = 1 + data[0] * 17;
    size_t at = 1;
    std::string text(vtl::viewers::kNoteTextLimit + 1, '\x7f');
    int used = vtl::viewers::build_text_note(
        [&](char* buffer, int want) {
            int n = static_cast<int>(std::min<size_t>({static_cast<size_t>(want), static_cast<size_t>(chunk), size - at}));
            std::memcpy(buffer, data + at, static_cast<size_t>(n));
            at += static_cast<size_t>(n);
            return n;
        },
        text.data());
    if (used < 0 || used > vtl::viewers::kNoteTextLimit || text[static_cast<size_t>(used)] != 0) std::abort();
    std::string note = text.substr(0, static_cast<size_t>(used));
    if (note.find('\0') != std::string::npos) std::abort();
    int lines = 0;
    size_t start = 0;
    while (!note.empty() && start <= note.size()) {
        size_t end = note.find('\n', start);
        if (end == std::string::npos) end = note.size();
        size_t length = end - start;
        if (length == 0 || length > static_cast<size_t>(vtl::viewers::kLinePiece)) std::abort();
        char last = note[end - 1];
        if (last == ' ' || last == '\t' || last == '\r') std::abort();
        ++lines;
        start = end + 1;
    }
    if (lines > vtl::viewers::kNoteLines) std::abort();
    return 0;
}
