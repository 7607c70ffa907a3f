// The EM_ messages of the edit control and its own scroll bars.
#include <algorithm>
#include <cstring>

#include "user/controls/edit_internal.h"

namespace vtl::platform::controls {
namespace {

// As the start word of EM_SETSEL this value drops the selection at the caret. It does not select
// the whole text.
constexpr WORD kAllText = 0xFFFF;

// Both positions come packed in lParam, the start in the low word and the end in the high word, so
// neither can go beyond 65535. The column kept for Up and Down is forgotten, because the caret now
// stands somewhere else.
void set_selection(HWND h, Edit& e, LPARAM lParam) {
    WORD start = LOWORD(lParam), end = HIWORD(lParam);
    e.buffer.end_typing_run();
    e.wanted_x = -1;
    if (start == kAllText) e.buffer.select(e.buffer.caret(), e.buffer.caret());
    else e.buffer.select(start, end);
    scroll_to_caret(h, e);
    refresh(h, e);
}

// Gives the character position where a line starts; 0xFFFF asks for the line of the caret. A line
// past the last one gives -1, and so does an edit without laid out lines.
int line_index(const Edit& e, WPARAM line) {
    size_t l = line == 0xFFFF ? line_of(e.lines, e.buffer.caret()) : line;
    if (l >= e.lines.size()) return -1;
    return static_cast<int>(e.lines[l].start);
}

// The argument is a character position, not a line number. For 0xFFFF with a selection the result
// counts the characters left outside it on its first and last line. With lines at 0 and 7 of five
// characters each and a selection from 2 to 9, that is 2 before and 12 - 9 = 3 after, so 5.
LRESULT line_length(const Edit& e, WPARAM pos) {
    if (e.lines.empty()) return 0;
    if (pos == 0xFFFF) {
        if (!e.buffer.has_selection()) return static_cast<LRESULT>(e.lines[line_of(e.lines, e.buffer.caret())].length);
        size_t first = line_of(e.lines, e.buffer.sel_start()), last = line_of(e.lines, e.buffer.sel_end());
        size_t before = e.buffer.sel_start() - e.lines[first].start;
        // The sizes are unsigned. When the selection ends beyond the line's counted characters,
        // the min makes this 0 instead of a huge number.
        size_t after = e.lines[last].start + e.lines[last].length - std::min(e.buffer.sel_end(), e.lines[last].start + e.lines[last].length);
        return static_cast<LRESULT>(before + after);
    }
    return static_cast<LRESULT>(e.lines[line_of(e.lines, pos)].length);
}

// The first word of the caller's buffer tells how many bytes it holds and must be read before the
// text overwrites it. No zero byte is added, so the caller has to use the returned count. A
// single-line edit ignores the line number.
LRESULT get_line(const Edit& e, WPARAM line, LPARAM lParam) {
    auto* buf = reinterpret_cast<char*>(lParam);
    if (!buf) return 0;
    WORD room = 0;
    std::memcpy(&room, buf, sizeof room);
    size_t l = e.buffer.multiline() ? line : 0;
    if (l >= e.lines.size()) return 0;
    size_t n = std::min<size_t>(room, e.lines[l].length);
    std::memcpy(buf, e.buffer.text().data() + e.lines[l].start, n);
    return static_cast<LRESULT>(n);
}

void scroll_lines(HWND h, Edit& e, long long lines, int chars) {
    long long top = std::clamp<long long>(static_cast<long long>(e.top_line) + lines, 0,
                                          std::max<long long>(0, static_cast<long long>(e.lines.size()) - 1));
    e.top_line = static_cast<size_t>(top);
    e.scroll_x = std::max(0, e.scroll_x + chars * text_cell(h, e.font).width);
    refresh(h, e);
}

// Stops are given in dialog units, a quarter of the base width each: with a base of 8 pixels, 32
// units are 64 pixels. A single stored stop is used by tab_stop_after as a repeating distance,
// which is also how the default works. Tabs change the width of the lines, hence the new layout.
void set_tab_stops(HWND h, Edit& e, WPARAM count, LPARAM lParam) {
    e.tabs.clear();
    LONG units = GetDialogBaseUnits();
    int bx = LOWORD(units);
    const int* stops = reinterpret_cast<const int*>(lParam);
    if (count == 0 || !stops) {
        e.tabs.push_back(32 * bx / 4);
    } else {
        for (WPARAM i = 0; i < count; ++i) e.tabs.push_back(stops[i] * bx / 4);
    }
    relayout(h, e);
    refresh(h, e);
}

}  // namespace

// Every vertical code is turned into a step from the current top line, and scroll_lines clamps the
// result. The parent is told after the view has moved; codes not handled here neither scroll nor
// notify.
LRESULT scroll_message(HWND h, Edit& e, UINT msg, WPARAM code, LPARAM lParam) {
    long long page = static_cast<long long>(visible_lines(h, e));
    long long delta = 0;
    if (msg == WM_VSCROLL) {
        switch (code) {
            case SB_LINEUP: delta = -1; break;
            case SB_LINEDOWN: delta = 1; break;
            case SB_PAGEUP: delta = -page; break;
            case SB_PAGEDOWN: delta = page; break;
            case SB_TOP: delta = -static_cast<long long>(e.top_line); break;
            // Adding the full line count overshoots from whatever the top line is, and the clamp
            // then stops at the last line.
            case SB_BOTTOM: delta = static_cast<long long>(e.lines.size()); break;
            case SB_THUMBPOSITION: delta = static_cast<long long>(LOWORD(lParam)) - static_cast<long long>(e.top_line); break;
            default: return 0;
        }
        scroll_lines(h, e, delta, 0);
        notify_parent(h, EN_VSCROLL);
    } else {
        // Steps are in character cells. Thumb codes give 0 and end here without a notification.
        int chars = code == SB_LINELEFT ? -1 : code == SB_LINERIGHT ? 1 : code == SB_PAGELEFT ? -8 : code == SB_PAGERIGHT ? 8 : 0;
        if (!chars) return 0;
        scroll_lines(h, e, 0, chars);
        notify_parent(h, EN_HSCROLL);
    }
    return 0;
}

LRESULT edit_message(HWND h, Edit& e, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case EM_GETSEL:
            // Each position is cut to its low 16 bits to fit the packed result.
            return MAKELONG(static_cast<WORD>(e.buffer.sel_start()), static_cast<WORD>(e.buffer.sel_end()));
        case EM_SETSEL:
            set_selection(h, e, lParam);
            return TRUE;
        case EM_GETRECT:
            if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = format_rect(h, e);
            return 0;
        case EM_SETRECT:
        case EM_SETRECTNP:
            // Once format_set is true, format_rect returns this rectangle instead of one derived
            // from the client area. EM_SETRECTNP differs only in leaving the redraw to the caller.
            if (auto* r = reinterpret_cast<RECT*>(lParam)) {
                e.format = *r;
                e.format_set = true;
                relayout(h, e);
                if (msg == EM_SETRECT) refresh(h, e);
            }
            return 0;
        case EM_LINESCROLL:
            // The words are signed: a low word of 0xFFFF is -1 and scrolls one line up.
            if (is_multiline(h)) scroll_lines(h, e, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
            return TRUE;
        case EM_GETMODIFY:
            return e.buffer.modified();
        case EM_SETMODIFY:
            e.buffer.set_modified(wParam != 0);
            return 0;
        case EM_GETLINECOUNT:
            return static_cast<LRESULT>(e.lines.size());
        case EM_LINEINDEX:
            return line_index(e, wParam);
        case EM_LINELENGTH:
            return line_length(e, wParam);
        case EM_LINEFROMCHAR:
            // Here 0xFFFF means the line where the selection starts, while EM_LINEINDEX takes the
            // line of the caret.
            return static_cast<LRESULT>(line_of(e.lines, wParam == 0xFFFF ? e.buffer.sel_start() : wParam));
        case EM_GETLINE:
            return get_line(e, wParam, lParam);
        case EM_GETFIRSTVISIBLELINE:
            return static_cast<LRESULT>(e.top_line);
        case EM_REPLACESEL: {
            const char* s = reinterpret_cast<const char*>(lParam);
            // A null string counts as an empty one, so it just removes the selection. A result
            // other than Done sends EN_MAXTEXT, but only Refused also skips the notifications of a
            // change. The parent may destroy the edit while it handles EN_MAXTEXT, hence the check
            // of dead before going on.
            auto result = e.buffer.replace_selection(s ? s : "", true);
            if (result != EditBuffer::Result::Done) notify_parent(h, EN_MAXTEXT);
            if (!e.dead && result != EditBuffer::Result::Refused) text_changed(h, e);
            return 0;
        }
        case EM_LIMITTEXT:
            e.buffer.set_limit(wParam);
            return 0;
        case EM_CANUNDO:
            return e.buffer.can_undo();
        case EM_UNDO:
        case WM_UNDO:
            if (!e.buffer.undo()) return FALSE;
            text_changed(h, e);
            return TRUE;
        case EM_EMPTYUNDOBUFFER:
            e.buffer.empty_undo();
            return 0;
        case EM_FMTLINES:
            return wParam;
        case EM_SETTABSTOPS:
            if (!is_multiline(h)) return FALSE;
            set_tab_stops(h, e, wParam, lParam);
            return TRUE;
        case EM_SETPASSWORDCHAR:
            if (is_multiline(h)) return 0;
            e.password = static_cast<char>(wParam);
            // The style bit follows the character, so both tell the same. Another shown character
            // has another width, so the lines are measured again.
            if (Window* w = find_window(h)) w->style = e.password ? (w->style | ES_PASSWORD) : (w->style & ~ES_PASSWORD);
            relayout(h, e);
            refresh(h, e);
            return 0;
        case EM_GETPASSWORDCHAR:
            // The cast stops sign extension: a character of 0xB7 is returned as 183, not as a
            // negative number.
            return static_cast<unsigned char>(e.password);
        case EM_SETREADONLY:
            // is_read_only looks at the window style, so changing this bit is the whole switch.
            if (Window* w = find_window(h)) w->style = wParam ? (w->style | ES_READONLY) : (w->style & ~ES_READONLY);
            return TRUE;
        case EM_SETWORDBREAKPROC:
            e.word_break_proc = lParam;
            return 0;
        case EM_GETWORDBREAKPROC:
            return e.word_break_proc;
        case EM_GETHANDLE:
            return edit_get_handle(e);
        case EM_SETHANDLE:
            edit_set_handle(h, e, static_cast<HLOCAL>(wParam));
            return 0;
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

}  // namespace vtl::platform::controls
