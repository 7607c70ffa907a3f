/*
 * Runs the group windows, captioned children of the frame that each hold a list box turned into an
 * item grid. A window keeps just its group's section number, and group_of looks the group up again
 * when it is needed, so no pointer goes stale when the list changes. Keys and clicks reach
 * group_proc as list box notifications and either start the item or post a menu command to the
 * frame. mark_active_group moves shell().active_group and the active caption together.
 */
#include "group_window.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "item_grid.h"
#include "frame.h"
#include "progman_ids.h"
#include "shell.h"

namespace progman {
namespace {

constexpr const char* kGroupClass = "PMGroup";
constexpr int kItemHeight = 36;  // what the list box is told; the grid lays the items out
constexpr int kCascadeStep = 24;
constexpr int kDefaultWidth = 300;
constexpr int kDefaultHeight = 180;
// The window word that holds the group's section; the item grid keeps its
// state in the words after it.
constexpr int kSectionWord = 0;
// Three words of two bytes: the section at 0 and the grid's two at 2 and 4. Another word needs a
// larger value here, as this is what the class reserves for a window.
constexpr int kWindowBytes = 6;

HWND item_list(HWND group) { return GetDlgItem(group, IDC_GROUP_ITEMS); }

ProgramGroup* group_of(HWND hwnd) { return shell().groups.by_section(group_section(hwnd)); }

// Follows the order of the group list, not the stacking order, and copies the handles so that
// callers can restack the windows while they go through them.
std::vector<HWND> group_windows() {
    std::vector<HWND> out;
    for (auto& g : shell().groups.all())
        if (HWND h = group_window(g.section)) out.push_back(h);
    return out;
}

void start_selected(HWND hwnd) {
    ProgramGroup* g = group_of(hwnd);
    int i = static_cast<int>(SendMessage(item_list(hwnd), LB_GETCURSEL, 0, 0));
    if (!g || i < 0 || i >= static_cast<int>(g->items.size())) return;
    ProgramItem item = g->items[static_cast<size_t>(i)];  // the group may change while it starts
    start_item(item);
}

void come_forward(HWND hwnd) {
    BringWindowToTop(hwnd);
    if (GetFocus() != item_list(hwnd)) SetFocus(item_list(hwnd));
    mark_active_group(hwnd);
}

LRESULT CALLBACK group_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_CREATE: {
            // LBS_WANTKEYBOARDINPUT brings the keys here as WM_VKEYTOITEM, LBS_NOTIFY the double
            // clicks and focus changes. LBS_NOINTEGRALHEIGHT lets the list fill the window instead
            // of rounding to whole items.
            DWORD style = WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY |
                          LBS_WANTKEYBOARDINPUT | LBS_NOINTEGRALHEIGHT;
            auto* cs = reinterpret_cast<CREATESTRUCT*>(lParam);
            HWND list = CreateWindow("listbox", "", style, 0, 0, 0, 0, hwnd, IDC_GROUP_ITEMS, cs->hInstance, nullptr);
            if (!list) return -1;
            make_item_grid(list);
            return 0;
        }
        case WM_SIZE:
            MoveWindow(item_list(hwnd), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
            return 0;
        case WM_SETFOCUS:
            SetFocus(item_list(hwnd));
            return 0;
        case WM_MOUSEACTIVATE:
            come_forward(hwnd);
            return MA_ACTIVATE;
        case WM_MEASUREITEM:
            reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kItemHeight;
            return TRUE;
        case WM_DRAWITEM:
            // The list box asks for one item in its own one-column layout, so the whole grid is
            // marked for repainting and draws itself in WM_PAINT.
            item_grid_changed(reinterpret_cast<DRAWITEMSTRUCT*>(lParam)->hwndItem);
            return TRUE;
        // The result tells the list box what to do next: -2 means the key is dealt with, -1 leaves
        // it to the list box.
        case WM_VKEYTOITEM:
            if (wParam == VK_RETURN) {
                start_selected(hwnd);
                return -2;
            }
            if ((wParam == VK_F4 || wParam == VK_F5) && GetKeyState(VK_SHIFT) < 0) {
                PostMessage(shell().frame, WM_COMMAND, wParam == VK_F5 ? IDM_CASCADE : IDM_TILE, 0);
                return -2;
            }
            if (wParam == VK_DELETE) {
                // The delete command is posted and runs later on the active group, so this group
                // has to be marked first.
                mark_active_group(hwnd);
                PostMessage(shell().frame, WM_COMMAND, IDM_DELETE, 0);
                return -2;
            }
            return -1;
        case WM_COMMAND:
            if (wParam == IDC_GROUP_ITEMS && HIWORD(lParam) == LBN_DBLCLK) start_selected(hwnd);
            if (wParam == IDC_GROUP_ITEMS && HIWORD(lParam) == LBN_SETFOCUS) {
                mark_active_group(hwnd);
                BringWindowToTop(hwnd);
            }
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

void normal(HWND h) {
    if (IsIconic(h) || IsZoomed(h)) ShowWindow(h, SW_RESTORE);
}

}  // namespace

bool register_group_class(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = group_proc;
    wc.cbWndExtra = kWindowBytes;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(IDI_GROUP));
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kGroupClass;
    return RegisterClass(&wc) != 0;
}

HWND create_group_window(const ProgramGroup& group) {
    Placement p = group.place;
    if (!p.known) {
        // With two windows open the third starts at 10 + 2 * 24 = 58 in both directions.
        int k = static_cast<int>(group_windows().size());
        p = Placement{true, 10 + k * kCascadeStep, 10 + k * kCascadeStep, kDefaultWidth, kDefaultHeight, SW_SHOWNORMAL};
    }
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    HWND h = CreateWindow(kGroupClass, group.name.c_str(), style, p.x, p.y, p.cx, p.cy, shell().frame, 0,
                          shell().instance, nullptr);
    if (!h) return 0;
    // Must come before refresh_group_window, which finds the window by this number. The window is
    // still hidden here, as its style has no WS_VISIBLE.
    SetWindowWord(h, kSectionWord, static_cast<WORD>(group.section));
    refresh_group_window(group);
    ShowWindow(h, p.show == SW_SHOWMINIMIZED || p.show == SW_SHOWMAXIMIZED ? p.show : SW_SHOWNORMAL);
    // The newest group comes forward, so that the windows overlap in the
    // order they cascade.
    BringWindowToTop(h);
    return h;
}

void mark_active_group(HWND hwnd) {
    Shell& s = shell();
    // Looked up before active_group changes, or the old caption would stay in the active colours.
    HWND before = group_window(s.active_group);
    s.active_group = group_section(hwnd);
    // The active group's caption shows the activity of the Program Manager
    // window, as the active document window of a frame does.
    if (before && before != hwnd) SendMessage(before, WM_NCACTIVATE, FALSE, 0);
    SendMessage(hwnd, WM_NCACTIVATE, GetActiveWindow() == s.frame, 0);
}

void show_frame_activity(bool active) {
    if (HWND h = group_window(shell().active_group)) SendMessage(h, WM_NCACTIVATE, active, 0);
}

void arrange_group_icons() {
    if (HWND h = group_window(shell().active_group)) arrange_item_grid(item_list(h));
}

void arrange_all_group_icons() {
    for (HWND h : group_windows()) arrange_item_grid(item_list(h));
}

HWND group_window(int section) {
    if (!shell().frame) return 0;
    for (HWND h = GetWindow(shell().frame, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (group_section(h) == section) return h;
    return 0;
}

int group_section(HWND hwnd) {
    char name[16] = "";
    // The class is checked before the word is read, because another child of the frame may lack
    // that word or use it for something else.
    GetClassName(hwnd, name, sizeof name);
    return lstrcmpi(name, kGroupClass) == 0 ? GetWindowWord(hwnd, kSectionWord) : 0;
}

void refresh_group_window(const ProgramGroup& group, int keep) {
    HWND h = group_window(group.section);
    if (!h) return;
    SetWindowText(h, group.name.c_str());
    HWND list = item_list(h);
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (auto& item : group.items) SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.name.c_str()));
    int count = static_cast<int>(group.items.size());
    // keep is pulled into range: with three items, -1 selects the first and 5 the last. An empty
    // list is left out, since clamp needs an upper bound not below the lower one.
    if (count > 0) SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(std::clamp(keep, 0, count - 1)), 0);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

int selected_item(int section) {
    HWND h = group_window(section);
    return h ? static_cast<int>(SendMessage(item_list(h), LB_GETCURSEL, 0, 0)) : -1;
}

void show_group_window(int section, int command) {
    HWND h = group_window(section);
    if (!h) return;
    ShowWindow(h, command);
    bool activates = command == SW_SHOWNORMAL || command == SW_SHOWMINIMIZED || command == SW_SHOWMAXIMIZED ||
                     command == SW_SHOW || command == SW_RESTORE;
    // While the frame is hidden IsWindowVisible is false for its children too, so the focus stays
    // where it is.
    if (activates && IsWindowVisible(h)) come_forward(h);
}

Placement group_placement(int section) {
    HWND h = group_window(section);
    ProgramGroup* g = shell().groups.by_section(section);
    Placement p = g ? g->place : Placement{};
    if (!h) return p;
    if (IsIconic(h) || IsZoomed(h)) {
        // The rectangle of an icon or a maximised window is not its normal one, so the last known
        // place is kept and just show changes.
        if (p.known) p.show = IsIconic(h) ? SW_SHOWMINIMIZED : SW_SHOWMAXIMIZED;
        return p;
    }
    RECT r;
    GetWindowRect(h, &r);
    POINT corner{r.left, r.top};
    // A child is created and moved relative to its parent's client area, so the screen corner is
    // converted.
    ScreenToClient(shell().frame, &corner);
    return Placement{true, corner.x, corner.y, r.right - r.left, r.bottom - r.top, SW_SHOWNORMAL};
}

void cascade_group_windows() {
    RECT area;
    GetClientRect(shell().frame, &area);
    auto windows = group_windows();
    int n = static_cast<int>(windows.size());
    // The steps come off the size: four windows in a width of 600 are 600 - 3 * 24 = 528 wide, and
    // the last, at 72, ends at the edge.
    int cx = std::max(kDefaultWidth / 2, area.right - (n - 1) * kCascadeStep);
    int cy = std::max(kDefaultHeight / 2, area.bottom - (n - 1) * kCascadeStep);
    for (int k = 0; k < n; ++k) {
        normal(windows[static_cast<size_t>(k)]);
        MoveWindow(windows[static_cast<size_t>(k)], k * kCascadeStep, k * kCascadeStep, cx, cy, TRUE);
        BringWindowToTop(windows[static_cast<size_t>(k)]);
    }
}

void tile_group_windows() {
    RECT area;
    GetClientRect(shell().frame, &area);
    auto windows = group_windows();
    int n = static_cast<int>(windows.size());
    if (n == 0) return;
    // Five windows give ceil(2.24) = 3 columns and (5 + 2) / 3 = 2 rows, the last row partly
    // empty. Without the return above, no windows would mean dividing by zero.
    int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    int rows = (n + columns - 1) / columns;
    int cx = area.right / columns, cy = area.bottom / rows;
    for (int k = 0; k < n; ++k) {
        normal(windows[static_cast<size_t>(k)]);
        MoveWindow(windows[static_cast<size_t>(k)], (k % columns) * cx, (k / columns) * cy, cx, cy, TRUE);
    }
}

}  // namespace progman
