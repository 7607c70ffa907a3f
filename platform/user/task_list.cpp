// The Task List, on Ctrl+Esc or the system menu's Switch To...: the
// top-level windows of the running programs, and Switch To (activates the
// one chosen, restored when it is an icon), End Task (asks it to close),
// Cancel, Cascade and Tile (the windows that are not icons, over the screen
// above the icons) and Arrange Icons (the icons in a row along the bottom
// of the screen).
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "kernel/machine.h"
#include "kernel/resource_format.h"
#include "user/user_internal.h"

namespace vtl::platform {
namespace {

constexpr WORD kListId = 100;
constexpr WORD kSwitchTo = IDOK;
constexpr WORD kCancel = IDCANCEL;
constexpr WORD kEndTask = 101;
constexpr WORD kCascade = 102;
constexpr WORD kTile = 103;
constexpr WORD kArrange = 104;

// What the list shows: the visible top-level windows no other window
// owns, with a title, in Z order; the Task List itself is not among them.
std::vector<HWND> program_windows(HWND self) {
    std::vector<HWND> out;
    for (HWND h : desktop_window()->children) {
        Window* w = find_window(h);
        if (!w || h == self || w->owner || !(w->style & WS_VISIBLE) || w->text.empty() || w->destroying) continue;
        out.push_back(h);
    }
    return out;
}

std::vector<HWND> normal_windows() {
    std::vector<HWND> out;
    for (HWND h : program_windows(0))
        if (!IsIconic(h) && (find_window(h)->style & WS_CAPTION)) out.push_back(h);
    return out;
}

// The screen above the row of icons, when there are icons.
RECT work_area() {
    RECT r{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    for (HWND h : program_windows(0))
        if (IsIconic(h)) {
            r.bottom -= GetSystemMetrics(SM_CYICONSPACING);
            break;
        }
    return r;
}

void cascade() {
    std::vector<HWND> windows = normal_windows();
    RECT area = work_area();
    int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    int n = static_cast<int>(windows.size());
    int cx = std::max(200, static_cast<int>(area.right) - (n - 1) * step);
    int cy = std::max(120, static_cast<int>(area.bottom) - (n - 1) * step);
    // The window in front ends up at the bottom right, in front.
    for (int k = 0; k < n; ++k) {
        HWND h = windows[static_cast<size_t>(n - 1 - k)];
        if (IsZoomed(h)) ShowWindow(h, SW_RESTORE);
        SetWindowPos(h, HWND_TOP, k * step, k * step, cx, cy, SWP_NOACTIVATE);
    }
}

void tile() {
    std::vector<HWND> windows = normal_windows();
    int n = static_cast<int>(windows.size());
    if (n == 0) return;
    RECT area = work_area();
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    int rows = (n + columns - 1) / columns;
    int cx = area.right / columns, cy = area.bottom / rows;
    for (int k = 0; k < n; ++k) {
        HWND h = windows[static_cast<size_t>(k)];
        if (IsZoomed(h)) ShowWindow(h, SW_RESTORE);
        SetWindowPos(h, 0, (k % columns) * cx, (k / columns) * cy, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void fill_list(HWND dialog) {
    HWND list = GetDlgItem(dialog, kListId);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (HWND h : program_windows(dialog)) {
        int i = static_cast<int>(SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(find_window(h)->text.c_str())));
        SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(i), h);
    }
    SendMessage(list, LB_SETCURSEL, 0, 0);
}

HWND chosen(HWND dialog) {
    HWND list = GetDlgItem(dialog, kListId);
    LRESULT i = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (i < 0) return 0;
    HWND h = static_cast<HWND>(SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    return IsWindow(h) ? h : 0;
}

void switch_to(HWND h) {
    if (IsIconic(h)) ShowWindow(h, SW_RESTORE);
    SetActiveWindow(GetLastActivePopup(h));
}

BOOL CALLBACK task_list_proc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_INITDIALOG:
            fill_list(dialog);
            return TRUE;
        case WM_COMMAND: {
            WORD id = static_cast<WORD>(wParam);
            if (id == kListId && HIWORD(lParam) == LBN_DBLCLK) id = kSwitchTo;
            HWND h = chosen(dialog);
            switch (id) {
                case kSwitchTo:
                    EndDialog(dialog, 0);
                    if (h) switch_to(h);
                    return TRUE;
                case kEndTask:
                    EndDialog(dialog, 0);
                    if (h) PostMessage(h, WM_CLOSE, 0, 0);
                    return TRUE;
                case kCancel: EndDialog(dialog, 0); return TRUE;
                case kCascade: EndDialog(dialog, 0); cascade(); return TRUE;
                case kTile: EndDialog(dialog, 0); tile(); return TRUE;
                case kArrange: EndDialog(dialog, 0); ArrangeIconicWindows(GetDesktopWindow()); return TRUE;
            }
            return FALSE;
        }
    }
    return FALSE;
}

resfmt::DialogItem item(std::uint8_t cls, WORD id, const char* text, DWORD style, int x, int y, int cx, int cy) {
    resfmt::DialogItem i;
    i.x = static_cast<std::int16_t>(x);
    i.y = static_cast<std::int16_t>(y);
    i.cx = static_cast<std::int16_t>(cx);
    i.cy = static_cast<std::int16_t>(cy);
    i.id = id;
    i.style = WS_CHILD | WS_VISIBLE | style;
    i.class_byte = cls;
    i.text.name = text;
    return i;
}

// The Task List in dialog units: the list over two rows of three buttons.
std::vector<std::uint8_t> task_list_template() {
    resfmt::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
    t.cx = 176;
    t.cy = 120;
    LONG units = GetDialogBaseUnits();
    auto& cfg = machine_config();
    t.x = static_cast<std::int16_t>(std::max(0, (cfg.screen_width - t.cx * LOWORD(units) / 4) / 2) * 4 / LOWORD(units));
    t.y = static_cast<std::int16_t>(std::max(0, (cfg.screen_height - t.cy * HIWORD(units) / 8) / 2) * 8 / HIWORD(units));
    t.caption = "Task List";
    t.items.push_back(item(resfmt::kClassListBox, kListId, "", WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP | LBS_NOTIFY, 6, 6, 164, 72));
    const struct {
        WORD id;
        const char* text;
    } buttons[] = {{kSwitchTo, "&Switch To"}, {kEndTask, "&End Task"}, {kCancel, "Cancel"},
                   {kCascade, "&Cascade"},   {kTile, "&Tile"},         {kArrange, "&Arrange Icons"}};
    for (int k = 0; k < 6; ++k) {
        DWORD style = WS_TABSTOP | (k == 0 ? BS_DEFPUSHBUTTON | WS_GROUP : BS_PUSHBUTTON);
        t.items.push_back(item(resfmt::kClassButton, buttons[k].id, buttons[k].text, style, 6 + (k % 3) * 56, 84 + (k / 3) * 17, 52, 14));
    }
    return resfmt::encode_dialog(t);
}

bool g_showing = false;

}  // namespace

void show_task_list() {
    // One Task List at a time; a second Ctrl+Esc brings the first forward.
    if (g_showing) {
        if (HWND open = FindWindow(nullptr, "Task List")) SetActiveWindow(open);
        return;
    }
    std::vector<std::uint8_t> bytes = task_list_template();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    if (void* p = GlobalLock(mem)) {
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(mem);
    }
    g_showing = true;
    DialogBoxIndirectParam(0, mem, 0, task_list_proc, 0);
    g_showing = false;
    GlobalFree(mem);
}

}  // namespace vtl::platform

using namespace vtl::platform;

UINT WINAPI ArrangeIconicWindows(HWND parent) {
    if (parent != GetDesktopWindow()) return 0;
    int slot = 0;
    for (HWND h : std::vector<HWND>(desktop_window()->children)) {
        Window* w = find_window(h);
        if (!w || !(w->style & WS_MINIMIZE) || !(w->style & WS_VISIBLE)) continue;
        RECT r = icon_slot_rect(slot++);
        SetWindowPos(h, 0, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return slot ? static_cast<UINT>(GetSystemMetrics(SM_CYICONSPACING)) : 0;
}
