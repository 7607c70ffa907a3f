#include "frame.h"

#include "dialogs.h"
#include "group_window.h"
#include "launch.h"
#include "progman_ids.h"
#include "platform/shell.h"
#include "shell.h"

namespace progman {
namespace {

constexpr const char* kFrameClass = "Progman";
constexpr int kOptionsMenu = 1;
constexpr int kWindowMenu = 2;
constexpr int kWindowMenuCommands = 3;  // Cascade, Tile and Arrange Icons come before the groups


// The group the menus act on: the one last used, else the top one.
ProgramGroup* active_group() {
    Shell& s = shell();
    if (ProgramGroup* g = s.groups.by_section(s.active_group); g && group_window(g->section)) return g;
    // GW_CHILD starts at the top of the Z order; child windows for which no group is found are
    // passed over.
    for (HWND h = GetWindow(s.frame, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (ProgramGroup* g = s.groups.by_section(group_section(h))) return g;
    return nullptr;
}

void complain_unsaved(bool saved) {
    if (!saved) shell_message(shell().frame, IDS_CANNOT_SAVE, "PROGMAN.INI", MB_OK | MB_ICONEXCLAMATION);
}

void new_object() {
    HWND frame = shell().frame;
    ProgramGroup* group = active_group();
    // Proposes an item when there is a group to put it in, otherwise a group.
    NewObject choice = group ? NewObject::Item : NewObject::Group;
    if (!ask_new_object(frame, choice)) return;
    if (choice == NewObject::Group) {
        std::string name;
        if (!ask_group_name(frame, name)) return;
        // Names must be unique, because groups are also found by name, as the StartUp group is.
        if (shell().groups.find(name)) {
            shell_message(frame, IDS_GROUP_EXISTS, name, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        ProgramGroup* made = create_group(name);
        complain_unsaved(made != nullptr);
        if (made) show_group_window(made->section, SW_SHOWNORMAL);
        return;
    }
    if (!group) {
        shell_message(frame, IDS_NO_GROUP, "", MB_OK | MB_ICONINFORMATION);
        return;
    }
    int section = group->section;
    ProgramItem item;
    if (!ask_item(frame, item)) return;
    // The group may have gone while the dialog was open; then the item is dropped.
    if (ProgramGroup* g = shell().groups.by_section(section)) complain_unsaved(insert_item(*g, item, -1));
}

void open_selected() {
    ProgramGroup* g = active_group();
    int i = g ? selected_item(g->section) : -1;
    if (i < 0) return;
    ProgramItem item = g->items[static_cast<size_t>(i)];
    start_item(item);
}

// PROGMAN.HLP, beside the shell in the Windows directory.
std::string help_file() {
    char dir[144] = "";
    GetWindowsDirectory(dir, sizeof dir);
    return std::string(dir) + "\\PROGMAN.HLP";
}

// The Options menu's check marks, as the settings are.
void check_options() {
    HMENU menu = GetSubMenu(GetMenu(shell().frame), kOptionsMenu);
    const ShellSettings& o = shell().settings;
    for (auto [id, on] : {std::pair{IDM_AUTO_ARRANGE, o.auto_arrange}, std::pair{IDM_MINIMIZE_ON_USE, o.minimize_on_use},
                          std::pair{IDM_SAVE_ON_EXIT, o.save_on_exit}})
        CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void toggle_option(WPARAM id) {
    Shell& s = shell();
    bool& option = id == IDM_AUTO_ARRANGE ? s.settings.auto_arrange
                   : id == IDM_MINIMIZE_ON_USE ? s.settings.minimize_on_use
                                               : s.settings.save_on_exit;
    option = !option;
    check_options();
    complain_unsaved(s.store.save_settings(s.settings));
    if (id == IDM_AUTO_ARRANGE) arrange_all_group_icons();
}

void about() {
    char text[256] = "";
    LoadString(shell().instance, IDS_ABOUT, text, sizeof text);
    std::string all = text;
    size_t split = all.find('\n');
    std::string caption = "About " + all.substr(0, split);
    MessageBox(shell().frame, split == std::string::npos ? all.c_str() : all.substr(split + 1).c_str(), caption.c_str(),
               MB_OK | MB_ICONINFORMATION);
}

void delete_selected() {
    ProgramGroup* g = active_group();
    if (!g) return;
    int section = g->section;
    // A selected item goes first; without one the command applies to the group itself.
    int i = selected_item(section);
    if (i >= 0) {
        if (shell_message(shell().frame, IDS_DELETE_ITEM, g->items[static_cast<size_t>(i)].name,
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        if (ProgramGroup* now = shell().groups.by_section(section)) complain_unsaved(delete_item(*now, i));
        return;
    }
    if (shell_message(shell().frame, IDS_DELETE_GROUP, g->name, MB_YESNO | MB_ICONQUESTION) == IDYES)
        complain_unsaved(delete_group(section));
}

void edit_properties() {
    ProgramGroup* g = active_group();
    if (!g) return;
    int section = g->section;
    int i = selected_item(section);
    if (i >= 0) {
        ProgramItem item = g->items[static_cast<size_t>(i)];
        if (!ask_item(shell().frame, item)) return;
        if (ProgramGroup* now = shell().groups.by_section(section)) complain_unsaved(change_item(*now, i, item));
        return;
    }
    std::string name = g->name;
    if (!ask_group_name(shell().frame, name)) return;
    ProgramGroup* now = shell().groups.by_section(section);
    if (!now) return;
    ProgramGroup* other = shell().groups.find(name);
    // Finding the group itself is no clash, so OK with the name unchanged works.
    if (other && other != now) {
        shell_message(shell().frame, IDS_GROUP_EXISTS, name, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    complain_unsaved(rename_group(*now, name));
}

void run_command() {
    std::string command;
    if (ask_command_line(shell().frame, command)) launch(shell().frame, command, "");
}

// Ends the Windows session; returns only when a program refused.
void end_session(bool keep_places) {
    // Set before ExitWindows, because WM_ENDSESSION reads it while that call is still running.
    shell().keep_places = keep_places;
    ExitWindows(0, 0);
    // The session goes on, so a later end that does not come through here keeps the places again.
    shell().keep_places = true;
}

void run_startup_group() {
    Shell& s = shell();
    ProgramGroup* g = s.groups.find(s.settings.startup_group);
    if (!g) return;
    std::vector<ProgramItem> items = g->items;  // starting may change the groups
    for (auto& item : items) launch(s.frame, item.command, item.directory);
}

}  // namespace

bool start_item(const ProgramItem& item) {
    if (!launch(shell().frame, item.command, item.directory)) return false;
    if (shell().settings.minimize_on_use) ShowWindow(shell().frame, SW_MINIMIZE);
    return true;
}

namespace {

void command(WPARAM id) {
    switch (id) {
        case IDM_NEW: new_object(); return;
        case IDM_OPEN: open_selected(); return;
        case IDM_DELETE: delete_selected(); return;
        case IDM_PROPERTIES: edit_properties(); return;
        case IDM_RUN: run_command(); return;
        case IDM_EXIT:
            if (shell_message(shell().frame, IDS_EXIT_WINDOWS, "", MB_OKCANCEL | MB_ICONINFORMATION) == IDOK)
                end_session(shell().settings.save_on_exit);
            return;
        case IDM_CASCADE: cascade_group_windows(); return;
        case IDM_TILE: tile_group_windows(); return;
        case IDM_ARRANGE: arrange_group_icons(); return;
        case IDM_AUTO_ARRANGE:
        case IDM_MINIMIZE_ON_USE:
        case IDM_SAVE_ON_EXIT: toggle_option(id); return;
        case IDM_HELP_CONTENTS: WinHelp(shell().frame, help_file().c_str(), HELP_CONTENTS, 0); return;
        case IDM_HELP_SEARCH: WinHelp(shell().frame, help_file().c_str(), HELP_PARTIALKEY, reinterpret_cast<LPARAM>("")); return;
        case IDM_HELP_USING: WinHelp(shell().frame, help_file().c_str(), HELP_HELPONHELP, 0); return;
        case IDM_ABOUT: about(); return;
    }
    if (id >= IDM_GROUP_FIRST && id <= IDM_GROUP_LAST) {
        auto& all = shell().groups.all();
        size_t k = id - IDM_GROUP_FIRST;
        if (k >= all.size()) return;
        int section = all[k].section;
        show_group_window(section, IsIconic(group_window(section)) ? SW_RESTORE : SW_SHOWNORMAL);
    }
}

LRESULT CALLBACK frame_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_COMMAND:
            command(wParam);
            return 0;
        case WM_NCACTIVATE:
            show_frame_activity(wParam != 0);
            break;
        case WM_SETFOCUS:
            if (ProgramGroup* g = active_group()) show_group_window(g->section, SW_SHOW);
            return 0;
        case WM_CLOSE:
            command(IDM_EXIT);
            return 0;
        case WM_QUERYENDSESSION:
            return TRUE;
        case WM_ENDSESSION:
            if (wParam && shell().keep_places) save_window_places();
            return 0;
        case kRunStartUp:
            run_startup_group();
            return 0;
        case kExitSession:
            end_session(wParam != 0);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// "&1 Main": a menu text that shows the name as it is.
std::string menu_text(size_t k, const std::string& name) {
    // Only the first nine get a digit as access key: k = 0 gives "&1 ", k = 9 gives "10 ". An & in
    // the name is doubled, so R&D appears as written.
    std::string text = k < 9 ? "&" + std::to_string(k + 1) + " " : std::to_string(k + 1) + " ";
    for (char c : name) text += c == '&' ? std::string("&&") : std::string(1, c);
    return text;
}

}  // namespace

bool register_frame_class(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.lpfnWndProc = frame_proc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(IDI_PROGMAN));
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    // Windows takes a system colour here as its index plus one, so that index 0 is not mistaken
    // for a null brush.
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = kFrameClass;
    return RegisterClass(&wc) != 0;
}

HWND create_frame() {
    Shell& s = shell();
    char title[64] = "";
    LoadString(s.instance, IDS_TITLE, title, sizeof title);
    Placement p = s.settings.frame;
    if (!p.known) p = Placement{true, 20, 20, 600, 400, SW_SHOWNORMAL};
    s.frame = CreateWindow(kFrameClass, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, p.x, p.y, p.cx, p.cy, 0,
                           LoadMenu(s.instance, MAKEINTRESOURCE(IDM_MAIN)), s.instance, nullptr);
    if (s.frame) check_options();
    return s.frame;
}

void show_frame(int show) {
    const Placement& p = shell().settings.frame;
    // A saved state such as maximised wins only over a normal request; a caller that asks for a
    // minimised window gets it.
    bool normal_request = show == SW_SHOWNORMAL || show == SW_SHOW;
    ShowWindow(shell().frame, normal_request && p.known ? p.show : show);
}

// Deletes the separator and the old groups, each time at position 2 because the rest moves up, and
// appends the current ones. The ids are positions in the list, so this has to run after the list
// changes, or an entry would open another group.
void update_window_menu() {
    HMENU menu = GetSubMenu(GetMenu(shell().frame), kWindowMenu);
    if (!menu) return;
    while (GetMenuItemCount(menu) > kWindowMenuCommands) DeleteMenu(menu, kWindowMenuCommands, MF_BYPOSITION);
    auto& all = shell().groups.all();
    if (!all.empty()) AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    for (size_t k = 0; k < all.size() && IDM_GROUP_FIRST + k <= IDM_GROUP_LAST; ++k)
        AppendMenu(menu, MF_STRING, static_cast<UINT>(IDM_GROUP_FIRST + k), menu_text(k, all[k].name).c_str());
}

Placement frame_placement() {
    HWND f = shell().frame;
    Placement p = shell().settings.frame;
    // GetWindowRect would give the minimised or maximised size here, so the saved normal place is
    // kept and only the state changes. If no place is known, the result stays unknown.
    if (IsIconic(f) || IsZoomed(f)) {
        if (p.known) p.show = IsIconic(f) ? SW_SHOWMINIMIZED : SW_SHOWMAXIMIZED;
        return p;
    }
    RECT r;
    GetWindowRect(f, &r);
    return Placement{true, r.left, r.top, r.right - r.left, r.bottom - r.top, SW_SHOWNORMAL};
}

}  // namespace progman
