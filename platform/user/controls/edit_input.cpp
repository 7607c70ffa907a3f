// The edit control's keyboard and mouse: moving the caret and selecting,
// typing and deleting, the clipboard keys, clicks and drags.
#include <algorithm>
#include <cstring>

#include "user/controls/edit_internal.h"

namespace vtl::platform::controls {
namespace {

// Before the first layout there are no lines, and both helpers answer 0.
size_t line_start_of(const Edit& e, size_t line) { return e.lines.empty() ? 0 : e.lines[line].start; }
size_t line_end_of(const Edit& e, size_t line) {
    return e.lines.empty() ? 0 : e.lines[line].start + e.lines[line].length;
}

// Up, Down, Page Up and Page Down: the same column on another line.
size_t vertical_move(HWND h, Edit& e, long long delta) {
    size_t line = line_of(e.lines, e.buffer.caret());
    // wanted_x keeps the column of the first vertical move, so passing through a short line does
    // not lose it. Horizontal moves and clicks set it back to -1.
    if (e.wanted_x < 0) e.wanted_x = caret_point(h, e).x;
    // The clamp needs at least one line, which layout supplies even for empty text.
    long long target = std::clamp<long long>(static_cast<long long>(line) + delta, 0,
                                             static_cast<long long>(e.lines.size()) - 1);
    RECT r = format_rect(h, e);
    // The row counts from the top visible line, so it is negative for a target above the view.
    // With top_line 2 and target 4 the point lies two line heights below the top.
    int row = static_cast<int>(target - static_cast<long long>(e.top_line));
    return position_at(h, e, POINT{e.wanted_x, r.top + row * line_height(h, e)});
}

// Returns false for a key it does not handle, which includes the vertical keys in a single-line
// edit; key_down_message then tries the editing keys.
bool navigation_key(HWND h, Edit& e, WPARAM vk) {
    bool shift = key_held(VK_SHIFT), ctrl = key_held(VK_CONTROL);
    size_t caret = e.buffer.caret();
    size_t line = line_of(e.lines, caret);
    size_t to = caret;
    bool vertical = false;
    long long page = static_cast<long long>(visible_lines(h, e));
    switch (vk) {
        case VK_LEFT:
            // Without Shift, Left and Right first collapse a selection to its near end instead of
            // moving on from the caret. Otherwise a step over "\r\n" counts 2 bytes.
            if (!shift && e.buffer.has_selection()) to = e.buffer.sel_start();
            else to = ctrl ? e.buffer.word_left(caret) : caret == 0 ? 0 : caret - (caret >= 2 && e.buffer.text().compare(caret - 2, 2, "\r\n") == 0 ? 2 : 1);
            break;
        case VK_RIGHT:
            if (!shift && e.buffer.has_selection()) to = e.buffer.sel_end();
            else to = ctrl ? e.buffer.word_right(caret) : std::min(e.buffer.text().size(), caret + (e.buffer.text().compare(caret, 2, "\r\n") == 0 ? 2 : 1));
            break;
        case VK_HOME: to = ctrl ? 0 : line_start_of(e, line); break;
        case VK_END: to = ctrl ? e.buffer.text().size() : line_end_of(e, line); break;
        case VK_UP: if (!is_multiline(h)) return false; to = vertical_move(h, e, -1); vertical = true; break;
        case VK_DOWN: if (!is_multiline(h)) return false; to = vertical_move(h, e, 1); vertical = true; break;
        case VK_PRIOR: if (!is_multiline(h)) return false; to = vertical_move(h, e, -page); vertical = true; break;
        case VK_NEXT: if (!is_multiline(h)) return false; to = vertical_move(h, e, page); vertical = true; break;
        default: return false;
    }
    if (!vertical) e.wanted_x = -1;
    // Text typed after a move becomes its own undo step, even if the caret comes back to the same
    // place.
    e.buffer.end_typing_run();
    e.buffer.move_caret(to, shift);
    selection_moved(h, e);
    return true;
}

}  // namespace

void copy_selection(HWND h, const Edit& e) {
    // A password edit gives nothing to the clipboard.
    if (!e.buffer.has_selection() || e.password) return;
    std::string s = e.buffer.selected_text();
    if (!OpenClipboard(h)) return;
    EmptyClipboard();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(s.size() + 1));
    if (char* p = static_cast<char*>(GlobalLock(mem))) {
        std::memcpy(p, s.c_str(), s.size() + 1);
        GlobalUnlock(mem);
        // The clipboard owns the block from here on, so it is unlocked first and not freed.
        SetClipboardData(CF_TEXT, mem);
    }
    CloseClipboard();
}

void paste(HWND h, Edit& e) {
    if (!OpenClipboard(h)) return;
    std::string s;
    HANDLE mem = GetClipboardData(CF_TEXT);
    if (const char* p = static_cast<const char*>(GlobalLock(mem))) {
        // The block's size bounds the search for the terminator, in case the data has none.
        s.assign(p, strnlen(p, GlobalSize(mem)));
        GlobalUnlock(mem);
    }
    // The text has been copied out, so the clipboard is closed before user_replace sends
    // notifications to the parent.
    CloseClipboard();
    if (!s.empty()) user_replace(h, e, s, false);
}

void cut(HWND h, Edit& e) {
    // With no selection user_erase would delete the next character. A read-only edit ignores the
    // cut without a beep.
    if (!e.buffer.has_selection() || is_read_only(h)) return;
    copy_selection(h, e);
    user_erase(h, e, false);
}

// Shift+Delete cuts, Ctrl+Insert copies and Shift+Insert pastes; Insert alone does nothing.
void key_down_message(HWND h, Edit& e, WPARAM vk) {
    if (navigation_key(h, e, vk)) return;
    bool shift = key_held(VK_SHIFT), ctrl = key_held(VK_CONTROL);
    switch (vk) {
        case VK_DELETE:
            if (shift) cut(h, e);
            else user_erase(h, e, false);
            break;
        case VK_INSERT:
            if (ctrl) copy_selection(h, e);
            else if (shift) paste(h, e);
            break;
    }
}

void char_message(HWND h, Edit& e, WPARAM wParam) {
    char ch = static_cast<char>(wParam);
    // Ctrl with a letter arrives as the letter's place in the alphabet: 3 is Ctrl+C, 22 Ctrl+V, 24
    // Ctrl+X and 26 Ctrl+Z.
    switch (ch) {
        case 3: copy_selection(h, e); return;
        case 22: paste(h, e); return;
        case 24: cut(h, e); return;
        case 26:
            if (e.buffer.undo()) text_changed(h, e);
            return;
        case '\b': user_erase(h, e, true); return;
        case '\r':
        case '\n':
            // Enter is passed as not typed, so it is an undo step of its own and the next
            // character starts another.
            if (is_multiline(h)) user_replace(h, e, "\r\n", false);
            return;
        case '\t':
            if (is_multiline(h)) user_replace(h, e, "\t", true);
            return;
    }
    // Accented letters have codes from 0x80 up, which a signed char holds as negative; without the
    // cast they would be dropped as control characters.
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return;
    user_replace(h, e, std::string(1, ch), true);
}

void mouse_message(HWND h, Edit& e, UINT msg, LPARAM lParam) {
    POINT pt = MAKEPOINT(lParam);
    switch (msg) {
        case WM_LBUTTONDOWN:
            if (GetFocus() != h) SetFocus(h);
            // SetFocus makes the edit send EN_SETFOCUS, and the parent may destroy the control
            // while handling it.
            if (e.dead) return;
            e.tracking = true;
            // Capture brings mouse moves here even when the drag leaves the window.
            SetCapture(h);
            e.wanted_x = -1;
            e.buffer.end_typing_run();
            e.buffer.move_caret(position_at(h, e, pt), key_held(VK_SHIFT));
            selection_moved(h, e);
            break;
        case WM_LBUTTONDBLCLK: {
            size_t a = 0, b = 0;
            e.buffer.word_at(position_at(h, e, pt), a, b);
            // The anchor goes to the start of the word and the caret to its end, so Shift with an
            // arrow extends from there.
            e.buffer.select(a, b);
            selection_moved(h, e);
            break;
        }
        case WM_MOUSEMOVE:
            // Both tests are needed because another window may have taken the capture during the
            // drag.
            if (e.tracking && GetCapture() == h) {
                e.buffer.move_caret(position_at(h, e, pt), true);
                selection_moved(h, e);
            }
            break;
        case WM_LBUTTONUP:
            if (e.tracking) {
                e.tracking = false;
                if (GetCapture() == h) ReleaseCapture();
            }
            break;
    }
}

}  // namespace vtl::platform::controls
