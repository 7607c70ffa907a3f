// The viewer plug-ins' note: made at the mouse pointer, sized to its
// text, painted yellow, and run by a message loop of its own until a key
// or a click closes it.
#include "viewers/note/note_window.h"

namespace vtl::viewers {

namespace {

constexpr DWORD kNoteStyle = WS_POPUP | WS_BORDER;
constexpr COLORREF kNoteColour = RGB(255, 255, 0);

ViewerRecord* record_of(HWND window) { return reinterpret_cast<ViewerRecord*>(GetWindowLong(window, 0)); }

UINT text_format(NoteLayout layout) {
    return layout == NoteLayout::Wrapped ? DT_NOPREFIX | DT_WORDBREAK : DT_NOPREFIX;
}

void free_block(void* block) {
    if (block) GlobalFree(GlobalHandle(block));
}

// The record, its text buffer and its font; false when memory is short.
bool make_record(HWND window) {
    auto* record = static_cast<ViewerRecord*>(GlobalLock(GlobalAlloc(GPTR, sizeof(ViewerRecord))));
    if (!record) return false;
    record->text = static_cast<LPSTR>(GlobalLock(GlobalAlloc(GPTR, kNoteTextLimit + 1)));
    record->font = CreateFont(-9, 0, 0, 0, 400, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 2, 0, 2, 0, "Small Fonts");
    if (!record->text || !record->font) {
        if (record->font) DeleteObject(record->font);
        free_block(record->text);
        free_block(record);
        return false;
    }
    SetWindowLong(window, 0, reinterpret_cast<LPARAM>(record));
    return true;
}

void free_record(HWND window) {
    ViewerRecord* record = record_of(window);
    if (!record) return;
    SetWindowLong(window, 0, 0);
    DeleteObject(record->font);
    free_block(record->text);
    free_block(record);
}

// The note's top-left corner stays at the pointer unless the note would
// then run off the screen's right or bottom edge: it moves left or up just
// enough to be seen whole (never past the screen's top-left corner).
POINT on_screen(POINT corner, int width, int height) {
    int right = GetSystemMetrics(SM_CXSCREEN), bottom = GetSystemMetrics(SM_CYSCREEN);
    if (corner.x + width > right) corner.x = right - width;
    if (corner.y + height > bottom) corner.y = bottom - height;
    if (corner.x < 0) corner.x = 0;
    if (corner.y < 0) corner.y = 0;
    return corner;
}

// The note as large as its text, with 2 pixels on each side and the frame.
void fit_to_text(HWND window, const ViewerRecord& record, NoteLayout layout) {
    RECT r = {0, 0, layout == NoteLayout::Wrapped ? GetSystemMetrics(SM_CXSCREEN) / 4 : 0, 0};
    HDC dc = GetDC(0);
    HGDIOBJ previous = SelectObject(dc, record.font);
    DrawText(dc, record.text, -1, &r, text_format(layout) | DT_CALCRECT);
    SelectObject(dc, previous);
    ReleaseDC(0, dc);
    AdjustWindowRect(&r, kNoteStyle, FALSE);
    InflateRect(&r, 2, 2);
    RECT placed;
    GetWindowRect(window, &placed);
    int width = r.right - r.left, height = r.bottom - r.top;
    POINT corner = on_screen(POINT{placed.left, placed.top}, width, height);
    SetWindowPos(window, 0, corner.x, corner.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void paint(HWND window, const ViewerRecord& record, NoteLayout layout) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT r;
    GetClientRect(window, &r);
    HGDIOBJ previous = SelectObject(dc, record.font);
    SetBkColor(dc, kNoteColour);
    SetBkMode(dc, TRANSPARENT);
    HBRUSH yellow = CreateSolidBrush(kNoteColour);
    FillRect(dc, &r, yellow);
    DeleteObject(yellow);
    OffsetRect(&r, 1, 1);
    DrawText(dc, record.text, -1, &r, text_format(layout));
    SelectObject(dc, previous);
    EndPaint(window, &ps);
}

bool is_input(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST);
}

// A key pressed now, not one held down from before the note.
bool is_fresh_key(const MSG& msg) {
    return (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && !(msg.lParam & 0x40000000);
}

// What ends a press that closed the note: the release of its key or
// button. 0 when the closing message was itself a release.
UINT release_of(const MSG& msg) {
    switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN: return WM_KEYUP;
        case WM_LBUTTONDOWN: return WM_LBUTTONUP;
        case WM_RBUTTONDOWN: return WM_RBUTTONUP;
        default: return 0;
    }
}

bool releases(const MSG& msg, const MSG& press, UINT release) {
    if (release == WM_KEYUP)
        return (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) && msg.wParam == press.wParam;
    return msg.message == release;
}

// Takes the next message; false (the quit message put back for the
// task's own loop) at WM_QUIT.
bool next_message(MSG& msg) {
    if (GetMessage(&msg, 0, 0, 0)) return true;
    PostQuitMessage(static_cast<int>(msg.wParam));
    return false;
}

bool is_button_release(UINT message) { return message == WM_LBUTTONUP || message == WM_RBUTTONUP; }

// Keyboard and mouse input all goes to the note, whichever window it was
// meant for; everything else (painting of the windows beneath, timers)
// to its own window. A button released before any press in the note is
// the end of the click that asked for it (an Alt-click on a list): it is
// dropped. The loop waits for messages, so that a machine showing a note
// is idle. Returns the message that closed the note.
bool run_until_closed(HWND window, ViewerRecord& record, MSG& closing) {
    record.running = 1;
    MSG msg{};
    while (record.running) {
        if (!next_message(msg)) return false;
        if (is_button_release(msg.message)) continue;
        if (is_input(msg.message)) {
            msg.hwnd = window;
            if (is_fresh_key(msg)) TranslateMessage(&msg);
        }
        DispatchMessage(&msg);
    }
    closing = msg;
    return true;
}

// The press that closed the note ends there: the character its key made
// and its release are taken from the queue, so that the window beneath
// never sees them.
void swallow_release(const MSG& press) {
    UINT release = release_of(press);
    if (!release) return;
    MSG msg{};
    while (next_message(msg)) {
        if (releases(msg, press, release)) return;
        if (!is_input(msg.message)) DispatchMessage(&msg);
    }
}

}  // namespace

BOOL register_note_class(HINSTANCE instance, LPCSTR class_name, WNDPROC procedure) {
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = procedure;
    wc.cbWndExtra = 4;
    wc.hInstance = instance;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = class_name;
    return RegisterClass(&wc) != 0;
}

void unregister_note_class(HINSTANCE instance, LPCSTR class_name) { UnregisterClass(class_name, instance); }

LRESULT note_procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam, NoteLayout layout) {
    ViewerRecord* record = record_of(window);
    switch (message) {
        case WM_CREATE: return make_record(window) ? 0 : -1;
        case WM_SHOWWINDOW:
            if (wParam && record) fit_to_text(window, *record, layout);
            return 0;
        case WM_PAINT:
            if (!record) break;
            paint(window, *record, layout);
            return 0;
        case WM_ERASEBKGND: return 1;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            if (record) record->running = 0;
            return 0;
        // Other keys (the release of an Alt held for an Alt-click) do
        // nothing, not even what the system does with them.
        case WM_KEYUP:
        case WM_SYSKEYUP:
        case WM_CHAR:
        case WM_SYSCHAR: return 0;
        case WM_NCDESTROY: free_record(window); break;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

BOOL show_note(HINSTANCE instance, const NoteKind& kind, LPCSTR path) {
    POINT at{};
    GetCursorPos(&at);
    HWND window = CreateWindow(kind.class_name, "", kNoteStyle, at.x, at.y, 0, 0, 0, 0, instance, nullptr);
    if (!window) return FALSE;
    ViewerRecord* record = record_of(window);
    lstrcpyn(record->path, path ? path : "", kNotePathSize);
    int used = kind.fill(record->path, record->text);
    GlobalReAlloc(GlobalHandle(record->text), static_cast<DWORD>(used) + 4, 0);
    // The text note takes the mouse before it shows; the archive note
    // shows first.
    if (kind.layout == NoteLayout::Wrapped) SetCapture(window);
    ShowWindow(window, SW_SHOW);
    if (kind.layout == NoteLayout::OneLine) SetCapture(window);
    UpdateWindow(window);
    MSG closing{};
    if (run_until_closed(window, *record, closing)) swallow_release(closing);
    ReleaseCapture();
    DestroyWindow(window);
    return TRUE;
}

}  // namespace vtl::viewers
