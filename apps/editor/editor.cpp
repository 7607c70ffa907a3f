// A small text editor of the machine: one document in a multi-line edit,
// File New, Open, Save and Save As through the common file dialogs, and a
// question before changed text is lost.
#include "editor.h"
#include "editor_ids.h"
#include "file_dialogs.h"
#include "platform/dosrt.h"

using namespace editor;

namespace {

constexpr const char* kClass = "Editor";

// Carries out a menu command. The edit commands go straight to the control as messages, and an id
// not listed does nothing.
void command(WPARAM id) {
    Editor& e = app();
    switch (id) {
        case IDM_NEW:
            if (may_discard_text()) new_document();
            return;
        case IDM_OPEN: {
            // The dialog starts from this copy and overwrites it; e.path itself changes only when
            // open_document has read the file.
            std::string path = e.path;
            if (may_discard_text() && ask_file_to_open(e.window, path)) open_document(path);
            return;
        }
        case IDM_SAVE: save_document(); return;
        case IDM_SAVE_AS: save_document_as(); return;
        // Exit takes the same way as closing the window, so the question about changed text is
        // asked in one place.
        case IDM_EXIT: PostMessage(e.window, WM_CLOSE, 0, 0); return;
        case IDM_UNDO: SendMessage(e.text, WM_UNDO, 0, 0); return;
        case IDM_CUT: SendMessage(e.text, WM_CUT, 0, 0); return;
        case IDM_COPY: SendMessage(e.text, WM_COPY, 0, 0); return;
        case IDM_PASTE: SendMessage(e.text, WM_PASTE, 0, 0); return;
        case IDM_DELETE: SendMessage(e.text, WM_CLEAR, 0, 0); return;
        // In 16-bit Windows lParam packs the start (low word) and the end (high word); 0 to 0xFFFF
        // covers the largest text the control can hold.
        case IDM_SELECT_ALL: SendMessage(e.text, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF)); return;
    }
}

LRESULT CALLBACK window_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Editor& e = app();
    switch (msg) {
        case WM_CREATE: {
            DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                          ES_AUTOHSCROLL | ES_NOHIDESEL;
            // Created with no size, as the WM_SIZE that follows fits it to the client area.
            // IDC_TEXT stands in the menu parameter, which is the child id for a child window.
            e.text = CreateWindow("edit", "", style, 0, 0, 0, 0, hwnd, IDC_TEXT, e.instance, nullptr);
            // -1 makes CreateWindow fail, so WinMain sees a null window and returns 1.
            if (!e.text) return -1;
            // A limit of 0 means the control's own maximum instead of its smaller default.
            SendMessage(e.text, EM_LIMITTEXT, 0, 0);
            return 0;
        }
        case WM_SIZE:
            MoveWindow(e.text, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        case WM_SETFOCUS:
            // The frame receives the focus when it is activated; passing it on lets typing reach
            // the text.
            SetFocus(e.text);
            return 0;
        case WM_COMMAND:
            // The 16-bit WM_COMMAND has the id in wParam and a control's notification code in the
            // high word of lParam. Menu ids start at 101, so they cannot be taken for IDC_TEXT,
            // which is 1.
            if (wParam == IDC_TEXT) {
                if (HIWORD(lParam) == EN_ERRSPACE || HIWORD(lParam) == EN_MAXTEXT)
                    editor_message(IDS_TEXT_FULL, MB_OK | MB_ICONEXCLAMATION);
                return 0;
            }
            command(wParam);
            return 0;
        case WM_CLOSE:
            // Returning 0 without DestroyWindow cancels the close; DefWindowProc would destroy the
            // window unasked.
            if (may_discard_text()) DestroyWindow(hwnd);
            return 0;
        case WM_QUERYENDSESSION:
            // False, after Cancel or a failed save, stops Windows from ending the session.
            return may_discard_text();
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The command line names the document to open, perhaps in quotes.
std::string document_argument(LPSTR command_line) {
    std::string arg = command_line ? command_line : "";
    size_t a = arg.find_first_not_of(" \t"), b = arg.find_last_not_of(" \t");
    arg = a == std::string::npos ? "" : arg.substr(a, b - a + 1);
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') arg = arg.substr(1, arg.size() - 2);
    if (arg.empty()) return arg;
    // A relative name is taken in the current directory, as DOS takes it.
    char full[MAX_PATH];
    std::string oem(arg.size() + 1, '\0');
    AnsiToOem(arg.c_str(), oem.data());
    if (!dos_fullpath(full, oem.c_str(), sizeof full)) return arg;
    OemToAnsi(full, full);
    return full;
}

}  // namespace

WINEXPORT int WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
    Editor& e = app();
    e = Editor{};
    // Must be set before CreateWindow, since WM_CREATE and the loading of strings read it.
    e.instance = instance;
    // In 16-bit Windows the instances of a program share its window classes, so only the first one
    // registers.
    if (!previous) {
        WNDCLASS wc{};
        wc.lpfnWndProc = window_proc;
        wc.hInstance = instance;
        wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(IDI_EDITOR));
        wc.hCursor = LoadCursor(0, IDC_ARROW);
        wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
        wc.lpszClassName = kClass;
        if (!RegisterClass(&wc)) return 1;
    }
    e.window = CreateWindow(kClass, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 480, 320, 0,
                            LoadMenu(instance, MAKEINTRESOURCE(IDM_MAIN)), instance, nullptr);
    if (!e.window) return 1;
    show_title();
    ShowWindow(e.window, show);
    std::string document = document_argument(command_line);
    // Opened once the window exists, which owns any message about the file. After a failure the
    // editor goes on with an empty, untitled document.
    if (!document.empty()) open_document(document);
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}
