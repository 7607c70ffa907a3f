// The edit control: single-line and multi-line text entry with the EM_
// messages, the EN_ notifications in the Windows order, the keyboard,
// the mouse and the clipboard.
#include <algorithm>
#include <cstring>

#include "user/controls/controls.h"
#include "user/controls/edit_view.h"

namespace vtl::platform::controls {
namespace {

constexpr WORD kAllText = 0xFFFF;

StateTable<Edit>& edits() {
    static StateTable<Edit> t;
    return t;
}

bool read_only(HWND h) { return (style_of(h) & ES_READONLY) != 0; }
bool key_down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

void apply_styles(HWND h, Edit& e) {
    DWORD style = style_of(h);
    e.buffer.set_multiline((style & ES_MULTILINE) != 0);
    e.buffer.set_case_rule((style & ES_UPPERCASE)   ? EditBuffer::CaseRule::Upper
                           : (style & ES_LOWERCASE) ? EditBuffer::CaseRule::Lower
                                                    : EditBuffer::CaseRule::AsTyped);
    if ((style & ES_PASSWORD) && !(style & ES_MULTILINE) && !e.password) e.password = '*';
}

// After the text changed: EN_UPDATE before it is shown, EN_CHANGE after.
void text_changed(HWND h, Edit& e) {
    relayout(h, e);
    scroll_to_caret(h, e);
    notify_parent(h, EN_UPDATE);
    if (e.dead) return;
    refresh(h, e);
    notify_parent(h, EN_CHANGE);
}

void selection_moved(HWND h, Edit& e) {
    bool scrolled = scroll_to_caret(h, e);
    refresh(h, e);
    if (scrolled) notify_parent(h, is_multiline(h) ? EN_VSCROLL : EN_HSCROLL);
}

// Replaces the selection as the user does: bound by the limit and by what
// fits the control; EN_MAXTEXT or a beep when refused.
bool user_replace(HWND h, Edit& e, const std::string& s, bool typing) {
    if (read_only(h)) {
        MessageBeep(0);
        return false;
    }
    Edit before = e;
    auto result = e.buffer.replace_selection(s, true, typing);
    if (result != EditBuffer::Result::Refused) {
        relayout(h, e);
        if (!text_fits(h, e)) {
            e.buffer = before.buffer;
            e.lines = before.lines;
            result = EditBuffer::Result::Refused;
        }
    }
    if (result != EditBuffer::Result::Done) {
        notify_parent(h, EN_MAXTEXT);
        if (e.dead) return false;
    }
    if (result == EditBuffer::Result::Refused) {
        MessageBeep(0);
        return false;
    }
    text_changed(h, e);
    return true;
}

void user_erase(HWND h, Edit& e, bool backward) {
    if (read_only(h)) {
        MessageBeep(0);
        return;
    }
    if (e.buffer.erase(backward)) text_changed(h, e);
}

void copy_selection(HWND h, const Edit& e) {
    if (!e.buffer.has_selection() || e.password) return;
    std::string s = e.buffer.selected_text();
    if (!OpenClipboard(h)) return;
    EmptyClipboard();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(s.size() + 1));
    if (char* p = static_cast<char*>(GlobalLock(mem))) {
        std::memcpy(p, s.c_str(), s.size() + 1);
        GlobalUnlock(mem);
        SetClipboardData(CF_TEXT, mem);
    }
    CloseClipboard();
}

void paste(HWND h, Edit& e) {
    if (!OpenClipboard(h)) return;
    std::string s;
    HANDLE mem = GetClipboardData(CF_TEXT);
    if (const char* p = static_cast<const char*>(GlobalLock(mem))) {
        s.assign(p, strnlen(p, GlobalSize(mem)));
        GlobalUnlock(mem);
    }
    CloseClipboard();
    if (!s.empty()) user_replace(h, e, s, false);
}

void cut(HWND h, Edit& e) {
    if (!e.buffer.has_selection() || read_only(h)) return;
    copy_selection(h, e);
    user_erase(h, e, false);
}

size_t line_start_of(const Edit& e, size_t line) { return e.lines.empty() ? 0 : e.lines[line].start; }
size_t line_end_of(const Edit& e, size_t line) {
    return e.lines.empty() ? 0 : e.lines[line].start + e.lines[line].length;
}

// Up, Down, Page Up and Page Down: the same column on another line.
size_t vertical_move(HWND h, Edit& e, long long delta) {
    size_t line = line_of(e.lines, e.buffer.caret());
    if (e.wanted_x < 0) e.wanted_x = caret_point(h, e).x;
    long long target = std::clamp<long long>(static_cast<long long>(line) + delta, 0,
                                             static_cast<long long>(e.lines.size()) - 1);
    RECT r = format_rect(h, e);
    int row = static_cast<int>(target - static_cast<long long>(e.top_line));
    return position_at(h, e, POINT{e.wanted_x, r.top + row * line_height(h, e)});
}

bool navigation_key(HWND h, Edit& e, WPARAM vk) {
    bool shift = key_down(VK_SHIFT), ctrl = key_down(VK_CONTROL);
    size_t caret = e.buffer.caret();
    size_t line = line_of(e.lines, caret);
    size_t to = caret;
    bool vertical = false;
    long long page = static_cast<long long>(visible_lines(h, e));
    switch (vk) {
        case VK_LEFT:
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
    e.buffer.end_typing_run();
    e.buffer.move_caret(to, shift);
    selection_moved(h, e);
    return true;
}

void key_down_message(HWND h, Edit& e, WPARAM vk) {
    if (navigation_key(h, e, vk)) return;
    bool shift = key_down(VK_SHIFT), ctrl = key_down(VK_CONTROL);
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
            if (is_multiline(h)) user_replace(h, e, "\r\n", false);
            return;
        case '\t':
            if (is_multiline(h)) user_replace(h, e, "\t", true);
            return;
    }
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) return;
    user_replace(h, e, std::string(1, ch), true);
}

void mouse_message(HWND h, Edit& e, UINT msg, LPARAM lParam) {
    POINT pt = MAKEPOINT(lParam);
    switch (msg) {
        case WM_LBUTTONDOWN:
            if (GetFocus() != h) SetFocus(h);
            if (e.dead) return;
            e.tracking = true;
            SetCapture(h);
            e.wanted_x = -1;
            e.buffer.end_typing_run();
            e.buffer.move_caret(position_at(h, e, pt), key_down(VK_SHIFT));
            selection_moved(h, e);
            break;
        case WM_LBUTTONDBLCLK: {
            size_t a = 0, b = 0;
            e.buffer.word_at(position_at(h, e, pt), a, b);
            e.buffer.select(a, b);
            selection_moved(h, e);
            break;
        }
        case WM_MOUSEMOVE:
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

void set_selection(HWND h, Edit& e, LPARAM lParam) {
    WORD start = LOWORD(lParam), end = HIWORD(lParam);
    e.buffer.end_typing_run();
    e.wanted_x = -1;
    if (start == kAllText) e.buffer.select(e.buffer.caret(), e.buffer.caret());
    else e.buffer.select(start, end);
    scroll_to_caret(h, e);
    refresh(h, e);
}

int line_index(const Edit& e, WPARAM line) {
    size_t l = line == 0xFFFF ? line_of(e.lines, e.buffer.caret()) : line;
    if (l >= e.lines.size()) return -1;
    return static_cast<int>(e.lines[l].start);
}

LRESULT line_length(const Edit& e, WPARAM pos) {
    if (e.lines.empty()) return 0;
    if (pos == 0xFFFF) {
        if (!e.buffer.has_selection()) return static_cast<LRESULT>(e.lines[line_of(e.lines, e.buffer.caret())].length);
        size_t first = line_of(e.lines, e.buffer.sel_start()), last = line_of(e.lines, e.buffer.sel_end());
        size_t before = e.buffer.sel_start() - e.lines[first].start;
        size_t after = e.lines[last].start + e.lines[last].length - std::min(e.buffer.sel_end(), e.lines[last].start + e.lines[last].length);
        return static_cast<LRESULT>(before + after);
    }
    return static_cast<LRESULT>(e.lines[line_of(e.lines, pos)].length);
}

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
            case SB_BOTTOM: delta = static_cast<long long>(e.lines.size()); break;
            case SB_THUMBPOSITION: delta = static_cast<long long>(LOWORD(lParam)) - static_cast<long long>(e.top_line); break;
            default: return 0;
        }
        scroll_lines(h, e, delta, 0);
        notify_parent(h, EN_VSCROLL);
    } else {
        int chars = code == SB_LINELEFT ? -1 : code == SB_LINERIGHT ? 1 : code == SB_PAGELEFT ? -8 : code == SB_PAGERIGHT ? 8 : 0;
        if (!chars) return 0;
        scroll_lines(h, e, 0, chars);
        notify_parent(h, EN_HSCROLL);
    }
    return 0;
}

LRESULT dialog_code(HWND h, const MSG* msg) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (is_multiline(h) && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
        ((style_of(h) & ES_WANTRETURN) || key_down(VK_CONTROL)))
        code |= DLGC_WANTALLKEYS;
    return code;
}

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

LRESULT edit_message(HWND h, Edit& e, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case EM_GETSEL:
            return MAKELONG(static_cast<WORD>(e.buffer.sel_start()), static_cast<WORD>(e.buffer.sel_end()));
        case EM_SETSEL:
            set_selection(h, e, lParam);
            return TRUE;
        case EM_GETRECT:
            if (auto* r = reinterpret_cast<RECT*>(lParam)) *r = format_rect(h, e);
            return 0;
        case EM_SETRECT:
        case EM_SETRECTNP:
            if (auto* r = reinterpret_cast<RECT*>(lParam)) {
                e.format = *r;
                e.format_set = true;
                relayout(h, e);
                if (msg == EM_SETRECT) refresh(h, e);
            }
            return 0;
        case EM_LINESCROLL:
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
            return static_cast<LRESULT>(line_of(e.lines, wParam == 0xFFFF ? e.buffer.sel_start() : wParam));
        case EM_GETLINE:
            return get_line(e, wParam, lParam);
        case EM_GETFIRSTVISIBLELINE:
            return static_cast<LRESULT>(e.top_line);
        case EM_REPLACESEL: {
            const char* s = reinterpret_cast<const char*>(lParam);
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
            if (Window* w = find_window(h)) w->style = e.password ? (w->style | ES_PASSWORD) : (w->style & ~ES_PASSWORD);
            relayout(h, e);
            refresh(h, e);
            return 0;
        case EM_GETPASSWORDCHAR:
            return static_cast<unsigned char>(e.password);
        case EM_SETREADONLY:
            if (Window* w = find_window(h)) w->style = wParam ? (w->style | ES_READONLY) : (w->style & ~ES_READONLY);
            return TRUE;
        case EM_SETWORDBREAKPROC:
            e.word_break_proc = lParam;
            return 0;
        case EM_GETWORDBREAKPROC:
            return e.word_break_proc;
        case EM_GETHANDLE:
        case EM_SETHANDLE:
            return 0;
    }
    return DefWindowProc(h, msg, wParam, lParam);
}

LRESULT CALLBACK edit_proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) edits().create(h);
    auto state = edits().get(h);
    if (!state) return DefWindowProc(h, msg, wParam, lParam);
    Edit& e = *state;
    LRESULT result = 0;
    if (msg == WM_SETFONT) {
        handle_font_message(h, e, msg, wParam, lParam, result);
        relayout(h, e);
        if (e.focused) {
            CreateCaret(h, 0, 1, line_height(h, e));
            ShowCaret(h);
        }
        scroll_to_caret(h, e);
        if (LOWORD(lParam)) refresh(h, e);
        return 0;
    }
    if (handle_font_message(h, e, msg, wParam, lParam, result)) return result;
    switch (msg) {
        case WM_CREATE: {
            apply_styles(h, e);
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
            e.buffer.set_text(cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : "");
            relayout(h, e);
            return 0;
        }
        case WM_NCDESTROY:
            edits().destroy(h);
            return DefWindowProc(h, msg, wParam, lParam);
        case WM_SIZE:
            relayout(h, e);
            scroll_to_caret(h, e);
            return 0;
        case WM_GETDLGCODE:
            return dialog_code(h, reinterpret_cast<const MSG*>(lParam));
        case WM_SETTEXT:
            apply_styles(h, e);
            e.buffer.set_text(lParam ? reinterpret_cast<const char*>(lParam) : "");
            e.scroll_x = 0;
            e.top_line = 0;
            text_changed(h, e);
            return TRUE;
        case WM_GETTEXT: {
            auto* buf = reinterpret_cast<char*>(lParam);
            if (!buf || wParam == 0) return 0;
            size_t n = std::min(e.buffer.text().size(), static_cast<size_t>(wParam) - 1);
            std::memcpy(buf, e.buffer.text().data(), n);
            buf[n] = '\0';
            return static_cast<LRESULT>(n);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(e.buffer.text().size());
        case WM_CUT: cut(h, e); return 0;
        case WM_COPY: copy_selection(h, e); return 0;
        case WM_PASTE: paste(h, e); return 0;
        case WM_CLEAR:
            if (e.buffer.has_selection()) user_erase(h, e, false);
            return 0;
        case WM_KEYDOWN:
            key_down_message(h, e, wParam);
            return 0;
        case WM_CHAR:
            char_message(h, e, wParam);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP:
            mouse_message(h, e, msg, lParam);
            return 0;
        case WM_CANCELMODE:
            e.tracking = false;
            if (GetCapture() == h) ReleaseCapture();
            return 0;
        case WM_SETFOCUS:
            e.focused = true;
            CreateCaret(h, 0, 1, line_height(h, e));
            place_caret(h, e);
            ShowCaret(h);
            refresh(h, e);
            notify_parent(h, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            e.focused = false;
            e.tracking = false;
            DestroyCaret();
            refresh(h, e);
            notify_parent(h, EN_KILLFOCUS);
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            return scroll_message(h, e, msg, wParam, lParam);
        case WM_ENABLE:
            refresh(h, e);
            return 0;
        case WM_ERASEBKGND:
            return TRUE;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(h, &ps);
            paint(h, e, dc);
            EndPaint(h, &ps);
            return 0;
        }
    }
    return edit_message(h, e, msg, wParam, lParam);
}

}  // namespace

void register_edit_class() {
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS | CS_PARENTDC;
    wc.lpfnWndProc = edit_proc;
    wc.hCursor = LoadCursor(0, IDC_IBEAM);
    wc.lpszClassName = "edit";
    register_system_class(wc);
}

}  // namespace vtl::platform::controls
