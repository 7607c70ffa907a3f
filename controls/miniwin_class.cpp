// The mini-window class: creating a window with its record, and the class
// procedure that keeps the record and hands every message to the client's
// procedure.
#include "controls/library_state.h"
#include "controls/miniwin_record.h"
#include "resources/vtlctrl.h"
#include "support/memory.h"

namespace vtl::controls {
namespace {

// Creates mini windows and ties each to a record holding its client procedure, styles and caption
// geometry. MINIWIN_CREATEEX fills the record and leaves it in a module variable; FNMINIPROC picks
// it up at WM_NCCREATE, stores it in the window and frees it at WM_NCDESTROY. In between, messages
// go on to the client procedure, or to MINIWIN_DEFPROC when there is none. The font and glyph made
// at registration serve all mini windows, so the class has to be registered before one is created.
constexpr char kMiniClass[] = "VTLMiniWindowClass";

bool g_registered = false;
HINSTANCE g_instance = 0;
HFONT g_font = 0;
HBITMAP g_glyph = 0;
// What bridges MINIWIN_CREATEEX to the new window's WM_NCCREATE, and what
// a window's last messages after WM_NCDESTROY go to.
MiniRecord* g_pending_record = nullptr;
WNDPROC g_pending_client = nullptr;

}  // namespace

// Drops the handles without deleting them, as they belong to an earlier load.
void reset_miniwin_state() {
    g_registered = false;
    g_instance = 0;
    g_font = 0;
    g_glyph = 0;
    g_pending_record = nullptr;
    g_pending_client = nullptr;
}

HFONT caption_font() { return g_font; }
HBITMAP box_glyph() { return g_glyph; }

// Gives the record only for a live window of this class, so other windows' extra bytes are never
// read as a record. The result can still be null when the window has none.
MiniRecord* mini_of(HWND hwnd) {
    if (!IsWindow(hwnd)) return nullptr;
    // One character more than the class name and its terminator need. A longer name with the same
    // beginning then returns 19 characters instead of 18 and is refused, rather than being cut to
    // a match.
    char name[sizeof kMiniClass + 1];
    if (GetClassName(hwnd, name, sizeof name) != sizeof kMiniClass - 1 || lstrcmpi(name, kMiniClass) != 0)
        return nullptr;
    return reinterpret_cast<MiniRecord*>(GetWindowLong(hwnd, kMiniRecordSlot));
}

}  // namespace vtl::controls

using namespace vtl::controls;

BOOL WINAPI MINIWIN_REGISTER(HINSTANCE instance, BOOL local) {
    if (g_registered) return 1;
    g_instance = instance;
    WNDCLASS wc{};
    wc.style = local ? 0 : CS_GLOBALCLASS;
    wc.lpfnWndProc = FNMINIPROC;
    wc.cbWndExtra = 21;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kMiniClass;
    if (!RegisterClass(&wc)) return 1;
    g_registered = true;
    // A negative height asks for the character height, without the internal leading.
    g_font = CreateFont(-9, 0, 0, 0, 400, 0, 0, 0, 1, 2, 0, 2, 0, "Small Fonts");
    g_glyph = LoadBitmap(library_instance(), MAKEINTRESOURCE(IDB_MINIBOX));
    return 1;
}

BOOL WINAPI MINIWIN_UNREGISTER() {
    // The handles are cleared after deletion, so a second call deletes nothing twice.
    if (g_font) DeleteObject(g_font);
    if (g_glyph) DeleteObject(g_glyph);
    g_font = 0;
    g_glyph = 0;
    BOOL done = g_registered ? UnregisterClass(kMiniClass, g_instance) : FALSE;
    g_registered = false;
    return done;
}

// Returns 0 when the record or the window cannot be made. The caller's instance is ignored: the
// window is created with the library's own.
HWND WINAPI MINIWIN_CREATEEX(LPCSTR name, DWORD exStyle, DWORD style, WORD miniFlags, WNDPROC client, int x, int y,
                             int cx, int cy, HWND owner, HMENU menu, HINSTANCE, void* param) {
    auto* m = static_cast<MiniRecord*>(vtl::support::pool_alloc(sizeof(MiniRecord)));
    if (!m) return 0;
    HDC screen = GetDC(0);
    // The caption is sized from the small font's text height, less one: a height of 11 gives a
    // caption of 10.
    HGDIOBJ old = SelectObject(screen, caption_font());
    SIZE w{};
    GetTextExtentPoint(screen, "W", 1, &w);
    SelectObject(screen, old);
    ReleaseDC(0, screen);
    m->caption_height = static_cast<WORD>(w.cy - 1);
    // The record must be complete before CreateWindowEx, which sends messages that already use it,
    // such as WM_NCCALCSIZE with the caption height.
    m->flags = miniFlags;
    m->style = style;
    m->client = client;
    // A client may create another mini window while its own is being created, so the outer pair is
    // kept and put back afterwards.
    MiniRecord* outer_record = g_pending_record;
    WNDPROC outer_client = g_pending_client;
    g_pending_record = m;
    g_pending_client = client;
    // WS_CAPTION is WS_BORDER with WS_DLGFRAME. Without the latter the system makes only a border
    // and no caption of its own, while the record's style still tells that a caption was asked
    // for.
    HWND hwnd = CreateWindowEx(exStyle | WS_EX_NOPARENTNOTIFY, kMiniClass, name, style & ~WS_DLGFRAME, x, y, cx, cy,
                               owner, menu, library_instance(), param);
    bool taken = g_pending_record != m;
    g_pending_record = outer_record;
    g_pending_client = outer_client;
    if (!hwnd) {
        // A window that got as far as WM_NCCREATE freed the record itself.
        if (!taken) vtl::support::pool_free(m);
        return 0;
    }
    return hwnd;
}

HWND WINAPI MINIWIN_CREATE(LPCSTR name, DWORD style, WORD miniFlags, WNDPROC client, int x, int y, int cx, int cy,
                           HWND owner, HMENU menu, HINSTANCE instance, void* param) {
    return MINIWIN_CREATEEX(name, 0, style, miniFlags, client, x, y, cx, cy, owner, menu, instance, param);
}

LRESULT WINAPI FNMINIPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* m = reinterpret_cast<MiniRecord*>(GetWindowLong(hwnd, kMiniRecordSlot));
    // Messages that arrive before WM_NCCREATE find no record yet and go to the pending client.
    WNDPROC client = m ? m->client : g_pending_client;
    switch (msg) {
        case WM_NCCREATE:
            if (!m && g_pending_record) {
                m = g_pending_record;
                // Cleared before the client sees the message, so that a window it creates cannot
                // take the same record; MINIWIN_CREATEEX also reads from this that the record was
                // taken.
                g_pending_record = nullptr;
                client = m->client;
                SetWindowLong(hwnd, kMiniRecordSlot, reinterpret_cast<LPARAM>(m));
            }
            break;
        case WM_NCDESTROY:
            if (m) {
                g_pending_client = m->client;
                SetWindowLong(hwnd, kMiniRecordSlot, 0);
                // The client was copied out of the record above, so this message can still be
                // passed on after the record is freed.
                vtl::support::pool_free(m);
            }
            break;
        case WM_NCACTIVATE:
            if (m) {
                // The new state is stored first, because the painting picks its colours from it.
                m->active = wParam;
                paint_mini_frame(hwnd, m);
            }
            break;
    }
    // A window made without MINIWIN_CREATEEX has no client: it behaves as
    // a plain window.
    if (!client) return MINIWIN_DEFPROC(hwnd, msg, wParam, lParam);
    return CallWindowProc(client, hwnd, msg, wParam, lParam);
}

// Grows a rectangle of client size to window size, moving only its right and bottom edges. With a
// window 200 wide and a client area 194 wide, right grows by 6.
void WINAPI MINIWIN_CALCWINDOWRECT(HWND hwnd, LPRECT rect) {
    if (!rect) return;
    RECT outer, inner;
    GetWindowRect(hwnd, &outer);
    GetClientRect(hwnd, &inner);
    rect->right += (outer.right - outer.left) - inner.right;
    rect->bottom += (outer.bottom - outer.top) - inner.bottom;
}

namespace {

// The record's rectangles count from the window's top left corner, not the client area's: a left
// edge of 1 in a window at 100 becomes 101. Without a rectangle the result is empty.
void to_screen(HWND hwnd, const RECT* window_rect, LPRECT out) {
    if (!out) return;
    if (!window_rect) {
        SetRectEmpty(out);
        return;
    }
    RECT w;
    GetWindowRect(hwnd, &w);
    *out = *window_rect;
    OffsetRect(out, w.left, w.top);
}

}  // namespace

void WINAPI MINIWIN_GETMENURECT(HWND hwnd, LPRECT rect) {
    MiniRecord* m = mini_of(hwnd);
    to_screen(hwnd, m ? &m->box : nullptr, rect);
}

void WINAPI MINIWIN_GETCAPTIONRECT(HWND hwnd, LPRECT rect) {
    MiniRecord* m = mini_of(hwnd);
    to_screen(hwnd, m ? &m->caption : nullptr, rect);
}
