/*
 * Runs the help window, which shows one topic at a time from a compiled help file. Requests reach
 * it as kRequestMessage with a pointer to a Request; handle opens the file if it is not the
 * current one, finds the topic and puts its text in a child window that paints it. Each help
 * window has a Viewer in g_viewers, made at WM_CREATE and erased at WM_DESTROY. A failure replaces
 * the topic and is queued for a message box. The program's main function passes its file to an
 * existing help window or creates one and runs the message loop.
 */
#include "shell/help_viewer.h"

#include <deque>
#include <map>

#include "dos/hostpath.h"
#include "platform/dos.h"
#include "kernel/component.h"
#include "kernel/machine.h"
#include "kernel/command_line.h"
#include "shell/dos_names.h"
#include "shell/help_format.h"
#include "shell/search_path.h"
#include "user/window.h"

namespace vtl::platform::help {
namespace {

constexpr size_t kMaxHelpFile = 16u << 20;
constexpr char kDefaultTitle[] = "Windows Help";
// Posted to the help window to show its next message box.
constexpr UINT kShowMessageBox = kRequestMessage + 1;

struct Viewer {
    HWND topic_window = 0;
    std::string file;
    bool loaded = false;
    HelpFile doc;
    // The copy that help_viewer_state hands out; the painting also reads it, so it must change
    // together with what the window shows.
    host::HelpViewerState state;
    std::deque<std::string> messages;  // for message boxes still to show
};

// Null while the component is down, which viewer_of allows for. A std::map keeps its entries in
// place when others come or go, so a Viewer reference holds until its own window is destroyed.
std::map<HWND, Viewer>* g_viewers = nullptr;

Viewer* viewer_of(HWND hwnd) {
    if (!g_viewers) return nullptr;
    auto it = g_viewers->find(hwnd);
    return it == g_viewers->end() ? nullptr : &it->second;
}

// Reads a compiled help file; an empty message on success.
std::string load(const std::string& dos_path, HelpFile& doc) {
    std::vector<std::uint8_t> bytes;
    unsigned err = dos::read_drive_file(dos_path, kMaxHelpFile, bytes);
    if (err == ERROR_NOT_ENOUGH_MEMORY) return dos_path + " is not a Windows help file.";
    if (err) return "Cannot find the help file " + dos_path + ".";
    if (!decode(bytes.data(), bytes.size(), doc)) return dos_path + " is not a Windows help file.";
    return "";
}

void show_text(HWND hwnd, Viewer& v, const std::string& text) {
    v.state.text = text;
    SetWindowText(v.topic_window, text.c_str());
    // The child also paints the topic title from the state, so it is redrawn as a whole even if
    // its own text stays the same.
    InvalidateRect(v.topic_window, nullptr, TRUE);
    if (!IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_SHOWNORMAL);
}

void show_topic(HWND hwnd, Viewer& v, const Topic& t) {
    v.state.showing_topic = true;
    v.state.topic = t.id;
    v.state.topic_title = t.title;
    v.state.error.clear();
    show_text(hwnd, v, t.text);
}

// A message in place of a topic, told in a message box as well. The box
// comes from the help window's own message loop, so that the program that
// asked for help goes on meanwhile.
void show_error(HWND hwnd, Viewer& v, const std::string& message) {
    v.state.showing_topic = false;
    v.state.topic = 0;
    v.state.topic_title.clear();
    v.state.error = message;
    show_text(hwnd, v, message);
    // Each queued message is matched by one posted kShowMessageBox, which takes one from the
    // front; several errors are therefore told in order.
    v.messages.push_back(message);
    PostMessage(hwnd, kShowMessageBox, 0, 0);
}

void show_message_box(HWND hwnd) {
    Viewer* v = viewer_of(hwnd);
    if (!v || v->messages.empty()) return;
    // Copied and removed before the box opens, because MessageBox runs a message loop: new
    // requests may change the queue or destroy the window meanwhile. For the same reason v is not
    // used after the call.
    std::string message = v->messages.front();
    v->messages.pop_front();
    MessageBox(hwnd, message.c_str(), kDefaultTitle, MB_OK | MB_ICONEXCLAMATION);
}

// Makes the request's file the one shown; false (with the message shown)
// when it cannot be read. Sets opened when the file was not shown before.
bool open_file(HWND hwnd, Viewer& v, const std::string& file, bool& opened) {
    opened = false;
    // The loaded file is not read again, so contents set by HELP_SETCONTENTS stay in force. After
    // a failed load the flag is false and the same name is tried anew.
    if (v.loaded && shell::equal_ignoring_case(v.file, file)) return true;
    HelpFile doc;
    std::string message = load(file, doc);
    // Recorded before the outcome is examined, so the state names the file that was asked for even
    // when it could not be read.
    v.file = file;
    v.state.file = file;
    if (!message.empty()) {
        v.loaded = false;
        v.state.title = kDefaultTitle;
        SetWindowText(hwnd, kDefaultTitle);
        show_error(hwnd, v, message);
        return false;
    }
    v.loaded = true;
    v.doc = std::move(doc);
    v.state.title = v.doc.title.empty() ? std::string(kDefaultTitle) : v.doc.title;
    SetWindowText(hwnd, v.state.title.c_str());
    opened = true;
    return true;
}

void show_or_complain(HWND hwnd, Viewer& v, const Topic* t, const std::string& complaint) {
    if (t) {
        show_topic(hwnd, v, *t);
    } else {
        show_error(hwnd, v, complaint);
    }
}

BOOL handle(HWND hwnd, Viewer& v, const Request& r) {
    // Handled before open_file, as quitting needs no file. DestroyWindow runs WM_DESTROY, which
    // erases this Viewer, so v is dead afterwards and the method must return at once.
    if (r.command == HELP_QUIT) {
        DestroyWindow(hwnd);
        return TRUE;
    }
    // Accepted without effect, and without opening the request's file.
    if (r.command == HELP_COMMAND || r.command == HELP_MULTIKEY || r.command == HELP_SETWINPOS) return TRUE;
    bool opened = false;
    // Still TRUE: the request was handled, and the window already shows what went wrong.
    if (!open_file(hwnd, v, r.file, opened)) return TRUE;
    auto context = static_cast<std::uint32_t>(r.data);
    switch (r.command) {
        case HELP_CONTEXT:
        case HELP_CONTEXTPOPUP:
            show_or_complain(hwnd, v, v.doc.find(context), "Help topic does not exist.");
            break;
        case HELP_SETCONTENTS:
            // Changes only the copy in memory, until another file is loaded. The id is not checked
            // here; contents_topic falls back to the first topic if none has it.
            v.doc.contents = context;
            break;
        case HELP_FORCEFILE:
            // A topic of this file that is already showing stays. Only a newly opened file or an
            // error on display makes way for the contents.
            if (opened || !v.state.showing_topic) show_or_complain(hwnd, v, v.doc.contents_topic(), "The help file has no topics.");
            break;
        case HELP_KEY:
        case HELP_PARTIALKEY: {
            bool partial = r.command == HELP_PARTIALKEY;
            // An empty partial key asks for no particular topic and gets the contents; an empty
            // key with HELP_KEY is still looked up.
            const Topic* t = partial && r.key.empty() ? v.doc.contents_topic() : v.doc.find_keyword(r.key, partial);
            show_or_complain(hwnd, v, t, "No topic has the keyword \"" + r.key + "\".");
            break;
        }
        default:  // HELP_CONTENTS, HELP_HELPONHELP
            show_or_complain(hwnd, v, v.doc.contents_topic(), "The help file has no topics.");
            break;
    }
    return TRUE;
}

LRESULT CALLBACK help_window_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE: {
            RECT rc;
            GetClientRect(hwnd, &rc);
            // Indexing the map creates the entry; the other messages go through viewer_of and find
            // nothing before this.
            Viewer& v = (*g_viewers)[hwnd];
            v.state.window = hwnd;
            v.state.title = kDefaultTitle;
            v.topic_window = CreateWindow(kTopicClass, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL, 0, 0, rc.right, rc.bottom,
                                          hwnd, 0, static_cast<HINSTANCE>(GetWindowWord(hwnd, GWW_HINSTANCE)), nullptr);
            return 0;
        }
        case WM_SIZE:
            if (Viewer* v = viewer_of(hwnd)) MoveWindow(v->topic_window, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        case kRequestMessage:
            // The pointer leads to the sender's own Request, so this message must be sent, not
            // posted: the sender has to wait until it is handled.
            if (Viewer* v = viewer_of(hwnd)) return handle(hwnd, *v, *reinterpret_cast<const Request*>(lParam));
            return FALSE;
        case kShowMessageBox:
            show_message_box(hwnd);
            return 0;
        case WM_DESTROY:
            // From here viewer_of finds nothing for this window, so later messages to it or its
            // child must cope with a null Viewer.
            if (g_viewers) g_viewers->erase(hwnd);
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// The topic's text is the window's text, drawn under the topic's title
// with the lines broken at the window's width.
LRESULT CALLBACK topic_window_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    Viewer* v = viewer_of(GetParent(hwnd));
    int length = GetWindowTextLength(hwnd);
    // One character more than the text, for the terminator GetWindowText writes; the second resize
    // drops it again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowText(hwnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    RECT r;
    GetClientRect(hwnd, &r);
    InflateRect(&r, -6, -4);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    if (v && v->state.showing_topic) {
        RECT title = r;
        int height = DrawText(dc, v->state.topic_title.c_str(), -1, &title, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
        // DrawText returns the height of the wrapped title. With the top margin of 4, a title 16
        // high puts the text at 4 + 16 + 8 = 28.
        r.top += height + 8;
    }
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    DrawText(dc, text.c_str(), -1, &r, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
    // The font that came with dc goes back before EndPaint releases it.
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    return 0;
}

void register_classes() {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = help_window_proc;
    // A class background may be given as a system colour index plus one instead of a brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kHelpClass;
    register_system_class(wc);
    // The same structure is reused, so the topic class takes over the style and background set
    // above.
    wc.lpfnWndProc = topic_window_proc;
    wc.lpszClassName = kTopicClass;
    register_system_class(wc);
}

ComponentRegistration g_registration(
    kOrderShell, "help viewer",
    [] {
        delete g_viewers;
        // The map must exist before a help window is created, because WM_CREATE uses it without a
        // null check.
        g_viewers = new std::map<HWND, Viewer>();
        register_classes();
    },
    [] {
        delete g_viewers;
        g_viewers = nullptr;
    });

}  // namespace

std::string help_program_path() { return shell::join_path(machine_config().windows_directory, "WINHELP.EXE"); }

}  // namespace vtl::platform::help

namespace vtl::host {

using namespace vtl::platform;
using namespace vtl::platform::help;

std::optional<HelpViewerState> help_viewer_state() {
    HWND hwnd = FindWindow(kHelpClass, nullptr);
    Viewer* v = viewer_of(hwnd);
    if (!v) return std::nullopt;
    return v->state;
}

// "WINHELP [file]": shows the file's contents. A second copy hands its
// file to the window of the first and ends.
int help_program_main(HINSTANCE instance, HINSTANCE, LPSTR command_line, int show) {
    std::string file;
    // Arguments that begin with '-' or '/' are skipped, and the last of the others is the file.
    for (auto& arg : split_arguments(command_line ? command_line : ""))
        if (!arg.empty() && arg[0] != '-' && arg[0] != '/') file = arg;
    Request contents{HELP_CONTENTS, 0, file, ""};
    // The name is made complete here, before it may go to another copy's window. If the search
    // fails, the full path still goes along, and the window reports it as not found.
    if (!file.empty() && !shell::find_on_search_path(file, {}, contents.file)) dos::full_path(file, contents.file);
    if (HWND existing = FindWindow(kHelpClass, nullptr)) {
        // SendMessage returns only when the request is handled, so a pointer to the local contents
        // is enough.
        if (!file.empty()) SendMessage(existing, kRequestMessage, 0, reinterpret_cast<LPARAM>(&contents));
        return 0;
    }
    HWND hwnd = CreateWindow(kHelpClass, kDefaultTitle, WS_OVERLAPPEDWINDOW, 120, 60, 400, 320, 0, 0, instance, nullptr);
    if (!hwnd) return 1;
    ShowWindow(hwnd, show);
    // Without a file the window opens empty and waits for requests.
    if (!file.empty()) SendMessage(hwnd, kRequestMessage, 0, reinterpret_cast<LPARAM>(&contents));
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    // The value given to PostQuitMessage at WM_DESTROY, which is 0.
    return static_cast<int>(msg.wParam);
}

}  // namespace vtl::host
