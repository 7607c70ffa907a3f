// The edit control: single-line and multi-line text entry, its window
// messages and the EN_ notifications of changes in the Windows order.
#include <algorithm>
#include <cstring>

#include "user/controls/controls.h"
#include "user/controls/edit_internal.h"

namespace vtl::platform::controls {
namespace {

StateTable<Edit>& edits() {
    static StateTable<Edit> t;
    return t;
}

// Must run before the text is set, because the buffer applies the line and case rules as text
// enters. WM_SETTEXT runs it again to pick up style bits changed since creation. A password
// character already set is kept.
void apply_styles(HWND h, Edit& e) {
    DWORD style = style_of(h);
    e.buffer.set_multiline((style & ES_MULTILINE) != 0);
    e.buffer.set_case_rule((style & ES_UPPERCASE)   ? EditBuffer::CaseRule::Upper
                           : (style & ES_LOWERCASE) ? EditBuffer::CaseRule::Lower
                                                    : EditBuffer::CaseRule::AsTyped);
    if ((style & ES_PASSWORD) && !(style & ES_MULTILINE) && !e.password) e.password = '*';
}

// Enter normally stays with the dialog, for its default button. A multi-line edit claims it only
// with ES_WANTRETURN or while Ctrl is held. msg is null when the caller asks in general and not
// about one key.
LRESULT dialog_code(HWND h, const MSG* msg) {
    LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    if (is_multiline(h) && msg && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN &&
        ((style_of(h) & ES_WANTRETURN) || key_held(VK_CONTROL)))
        code |= DLGC_WANTALLKEYS;
    return code;
}

LRESULT CALLBACK edit_proc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) edits().create(h);
    // This shared pointer keeps the Edit alive until the procedure returns, even if a notification
    // destroys the window. Messages that arrive before WM_NCCREATE or after WM_NCDESTROY find no
    // state and get the default handling.
    auto state = edits().get(h);
    if (!state) return DefWindowProc(h, msg, wParam, lParam);
    Edit& e = *state;
    LRESULT result = 0;
    // Taken before the general font handling because a new font changes the line layout and the
    // caret's height. A focused edit therefore gets a new caret, which starts hidden and has to be
    // shown.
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
            // A name that is an integer resource is not a string pointer and must not be read. The
            // text goes straight to the buffer, so creation sends no EN_UPDATE or EN_CHANGE.
            e.buffer.set_text(cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : "");
            relayout(h, e);
            return 0;
        }
        case WM_NCDESTROY:
            // The handle is freed while the state is still in the table. After destroy, e stays
            // valid only through the local shared pointer.
            edit_free_handle(e);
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
            // wParam counts the final null: with "hello" and wParam 4, "hel" is copied and 3
            // returned. The zero test above keeps the subtraction from wrapping.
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
            // Without this test, an erase with no selection would delete the character after the
            // caret.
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
            // Ends a mouse selection in progress; capture is released only if this window holds
            // it.
            e.tracking = false;
            if (GetCapture() == h) ReleaseCapture();
            return 0;
        case WM_SETFOCUS:
            e.focused = true;
            // The caret exists only while the edit has the focus: it is made here and destroyed in
            // WM_KILLFOCUS.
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
            // Reports the background as handled, which leaves all drawing to WM_PAINT.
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

// The order matters: layout and scrolling are settled before EN_UPDATE, which comes before the
// drawing, and EN_CHANGE comes after it. The parent may destroy the control during EN_UPDATE, so
// dead is tested before going on. Callers must hold the state's shared pointer.
void text_changed(HWND h, Edit& e) {
    edit_text_to_handle(e);
    relayout(h, e);
    scroll_to_caret(h, e);
    notify_parent(h, EN_UPDATE);
    if (e.dead) return;
    refresh(h, e);
    notify_parent(h, EN_CHANGE);
}

// The notification goes last, so nothing here touches the state after the parent has run.
void selection_moved(HWND h, Edit& e) {
    bool scrolled = scroll_to_caret(h, e);
    refresh(h, e);
    if (scrolled) notify_parent(h, is_multiline(h) ? EN_VSCROLL : EN_HSCROLL);
}

bool user_replace(HWND h, Edit& e, const std::string& s, bool typing) {
    if (is_read_only(h)) {
        MessageBeep(0);
        return false;
    }
    // The copy allows the change to be undone completely, with selection and undo state, if the
    // new text turns out not to fit.
    Edit before = e;
    auto result = e.buffer.replace_selection(s, true, typing);
    if (result != EditBuffer::Result::Refused) {
        relayout(h, e);
        // text_fits is asked after relayout, so that it judges the lines of the new text. A
        // refusal puts back both the buffer and its lines, which must match each other.
        if (!text_fits(h, e)) {
            e.buffer = before.buffer;
            e.lines = before.lines;
            result = EditBuffer::Result::Refused;
        }
    }
    // EN_MAXTEXT is sent for a truncated entry as well as a refused one. A truncated entry then
    // continues to text_changed, since part of it went in, and returns true.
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
    if (is_read_only(h)) {
        MessageBeep(0);
        return;
    }
    // The buffer returns false at the edge of the text, and then no notification is sent.
    if (e.buffer.erase(backward)) text_changed(h, e);
}

void register_edit_class() {
    // CS_DBLCLKS is needed for WM_LBUTTONDBLCLK to reach edit_proc.
    register_control_class("edit", edit_proc, CS_DBLCLKS | CS_PARENTDC, IDC_IBEAM);
}

}  // namespace vtl::platform::controls
