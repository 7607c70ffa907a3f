// Dialogs from templates (compiled resources or built in memory): the
// template's font and dialog units, the dialog window and its controls,
// WM_INITDIALOG and the first focus, the modal loop and EndDialog.
#include <algorithm>

#include "kernel/machine.h"
#include "kernel/resource_format.h"
#include "user/dialog_internal.h"

namespace vtl::platform {
namespace {

// Templates given by pointer carry no size; none is larger than a segment.
constexpr size_t kMaxTemplateSize = 0x10000;
// Converts the template's point size, at 72 points to the inch, into pixels.
constexpr int kScreenDpi = 96;

// The caller's arguments, passed together through the creation steps so that named and in-memory
// templates share one path.
struct Creation {
    HINSTANCE instance = 0;
    HWND owner = 0;
    DLGPROC proc = nullptr;
    LPARAM init = 0;
};

const char* class_of_byte(std::uint8_t b) {
    switch (b) {
        case resfmt::kClassButton: return "button";
        case resfmt::kClassEdit: return "edit";
        case resfmt::kClassStatic: return "static";
        case resfmt::kClassListBox: return "listbox";
        case resfmt::kClassScrollBar: return "scrollbar";
        case resfmt::kClassComboBox: return "combobox";
    }
    // An unknown class byte makes a static control instead of failing the dialog.
    return "static";
}

// Computes v * num / den rounded to the nearest integer, with halves away from zero. The product
// is 64 bits wide so it cannot overflow. With 5, 7 and 4, 35 becomes (35 + 2) / 4 = 9. A negative
// product is rounded as a positive one and negated, so -5 gives -9, not -8.
int scale(int v, int num, int den) {
    long long p = static_cast<long long>(v) * num;
    return static_cast<int>(p >= 0 ? (p + den / 2) / den : -((-p + den / 2) / den));
}

// The dialog base units of a font: the average width of the letters and
// the height of the font.
void base_units_of(HFONT font, int& bx, int& by) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    SIZE s{};
    GetTextExtentPoint(dc, letters, 52, &s);
    // Halves the width per letter pair with rounding: 390 pixels for the 52 letters give 390 / 26
    // = 15, then (15 + 1) / 2 = 8.
    bx = (s.cx / 26 + 1) / 2;
    by = tm.tmHeight;
    SelectObject(dc, old);
    ReleaseDC(0, dc);
}

HFONT create_template_font(const resfmt::DialogTemplate& t) {
    // The negative height asks for the character height without internal leading. 8 points become
    // 8 * 96 / 72, rounded to 11, so -11.
    int height = -scale(t.point_size, kScreenDpi, 72);
    return CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                      t.face_name.c_str());
}

// A name is returned as a pointer into n, so the template must outlive the result.
LPCSTR name_or_ordinal(const resfmt::NameOrOrdinal& n) {
    return n.is_ordinal ? MAKEINTRESOURCE(n.ordinal) : n.name.c_str();
}

// Where a dialog goes: relative to its owner's client area (the screen with
// DS_ABSALIGN or without owner), kept on the screen.
POINT dialog_origin(const resfmt::DialogTemplate& t, HWND owner, const RECT& frame, int x, int y) {
    POINT p{x, y};
    // A child dialog stays in its parent's client coordinates and is not moved onto the screen.
    if (t.style & WS_CHILD) return p;
    if (owner && !(t.style & DS_ABSALIGN)) ClientToScreen(owner, &p);
    auto& cfg = machine_config();
    int w = frame.right - frame.left, h = frame.bottom - frame.top;
    // The lower bound is applied last, so a dialog wider than the screen starts at 0 and keeps its
    // left edge visible. On a 640 pixel screen, a 200 pixel dialog asked for at 600 moves to 440.
    p.x = std::max(0, std::min(p.x, cfg.screen_width - w));
    p.y = std::max(0, std::min(p.y, cfg.screen_height - h));
    return p;
}

// Creates the controls in template order and stops at the first failure. Controls already made are
// left to the caller, which destroys the dialog.
bool create_controls(HWND dialog, const resfmt::DialogTemplate& t, const Creation& c, DialogInfo& info) {
    for (const auto& item : t.items) {
        std::string cls = item.class_byte ? class_of_byte(item.class_byte) : item.class_name;
        std::string text = item.text.name;
        if (item.text.is_ordinal) {
            // An integer id is packed as 0xFF, low byte, high byte, the form icon_name in the
            // static control reads back. Id 300 becomes FF 2C 01.
            text = std::string(1, static_cast<char>(0xFF));
            text.push_back(static_cast<char>(item.text.ordinal & 0xFF));
            text.push_back(static_cast<char>(item.text.ordinal >> 8));
        }
        // Horizontal units are quarters of the base width and vertical units eighths of the base
        // height. With a base of 6 by 13, the position 10, 10 becomes 15, 16.
        int x = scale(item.x, info.base_x, 4), y = scale(item.y, info.base_y, 8);
        int cx = scale(item.cx, info.base_x, 4), cy = scale(item.cy, info.base_y, 8);
        void* data = item.extra.empty() ? nullptr : const_cast<std::uint8_t*>(item.extra.data());
        HWND h = CreateWindowEx(WS_EX_NOPARENTNOTIFY, cls.c_str(), text.c_str(), item.style | WS_CHILD, x, y, cx, cy,
                                dialog, static_cast<HMENU>(item.id), c.instance, data);
        // Creating a control runs window procedures that may destroy the dialog, so the dialog is
        // checked as well as the new control.
        if (!h || !IsWindow(dialog)) return false;
        if (info.font) SendMessage(h, WM_SETFONT, info.font, 0);
        bool is_button = cls.size() == 6 && lstrcmpi(cls.c_str(), "button") == 0;
        // Only the first default push button counts. The separate flag is needed because 0 can be
        // a button's id.
        if (is_button && (item.style & 0x0F) == BS_DEFPUSHBUTTON && !info.has_default_id) {
            info.default_id = item.id;
            info.has_default_id = true;
        }
    }
    return true;
}

// Builds the hidden dialog in a fixed order: font, base units, frame, window, controls, then
// WM_INITDIALOG. The units depend on the font, and every size depends on the units. Returns 0 when
// a step fails or the dialog is destroyed on the way.
HWND create_dialog(const resfmt::DialogTemplate& t, const Creation& c) {
    HFONT font = t.has_font ? create_template_font(t) : 0;
    int bx = 0, by = 0;
    if (font) {
        base_units_of(font, bx, by);
    } else {
        LONG units = GetDialogBaseUnits();
        bx = LOWORD(units);
        by = HIWORD(units);
    }
    HMENU menu = 0;
    if (!t.menu.is_ordinal && t.menu.name.empty()) menu = 0;
    else menu = LoadMenu(c.instance, name_or_ordinal(t.menu));
    DWORD ex = 0;
    if (t.style & DS_MODALFRAME) ex |= WS_EX_DLGMODALFRAME;
    if (t.style & DS_SYSMODAL) ex |= WS_EX_TOPMOST;
    // The window is created hidden so that nothing shows before the controls exist and
    // WM_INITDIALOG has run; show_dialog reveals it later.
    DWORD style = t.style & ~WS_VISIBLE;
    RECT frame{0, 0, scale(t.cx, bx, 4), scale(t.cy, by, 8)};
    AdjustWindowRectEx(&frame, style, menu != 0, ex);
    // The template describes the client area, so the adjusted frame starts at negative offsets. A
    // 4 pixel border gives left = -4, and adding it puts the client area, not the border, at the
    // template's position.
    POINT at = dialog_origin(t, c.owner, frame, scale(t.x, bx, 4) + frame.left, scale(t.y, by, 8) + frame.top);
    const char* cls = t.class_name.empty() ? "#32770" : t.class_name.c_str();
    HWND dialog = CreateWindowEx(ex, cls, t.caption.c_str(), style, at.x, at.y, frame.right - frame.left,
                                 frame.bottom - frame.top, c.owner, menu, c.instance, nullptr);
    if (!dialog) {
        // No window exists to take over the font and menu, so they are freed here.
        if (font) DeleteObject(font);
        if (menu) DestroyMenu(menu);
        return 0;
    }
    auto info = add_dialog_info(dialog);
    info->base_x = bx;
    info->base_y = by;
    // The dialog procedure is attached only now, so it does not see the messages sent while the
    // window was being created.
    SetWindowLong(dialog, DWL_DLGPROC, reinterpret_cast<LPARAM>(c.proc));
    if (font) {
        info->font = font;
        // From here the dialog's record owns the font, which is why the failure paths below do not
        // delete it.
        info->owns_font = true;
        SendMessage(dialog, WM_SETFONT, font, 0);
        // Any message sent to the dialog may end in its destruction, so the record's flag is
        // tested before the window is used again.
        if (info->dead) return 0;
    }
    if (!create_controls(dialog, t, c, *info)) {
        if (!info->dead) DestroyWindow(dialog);
        return 0;
    }
    HWND first = GetNextDlgTabItem(dialog, 0, FALSE);
    LRESULT set_focus = SendMessage(dialog, WM_INITDIALOG, first, c.init);
    if (info->dead) return 0;
    // A non-zero answer to WM_INITDIALOG accepts the first tab stop as focus. Zero means the
    // procedure has set the focus itself, so nothing is remembered.
    if (set_focus && first) {
        info->saved_focus = first;
        info->initial_focus = true;
        // A child dialog is never activated, so it takes the focus now.
        if (style & WS_CHILD) dialog_restore_focus(dialog);
    }
    return dialog;
}

// The resource is freed before the caller uses t, so t must not depend on that memory. A missing
// resource or a failed parse gives false.
bool load_template(HINSTANCE instance, LPCSTR name, resfmt::DialogTemplate& t) {
    HRSRC res = FindResource(instance, name, RT_DIALOG);
    if (!res) return false;
    HGLOBAL mem = LoadResource(instance, res);
    const void* data = LockResource(mem);
    bool ok = data && resfmt::parse_dialog(data, SizeofResource(instance, res), t);
    FreeResource(mem);
    return ok;
}

// Shows a dialog. Its activation gives the first focus; a dialog the
// procedure already activated (by giving a control the focus) gets it here.
void show_dialog(HWND dialog, DialogInfo& info) {
    ShowWindow(dialog, SW_SHOWNORMAL);
    if (!info.dead && info.initial_focus && GetActiveWindow() == dialog) dialog_restore_focus(dialog);
    if (!info.dead) UpdateWindow(dialog);
}

// Runs messages for the whole task, not just the dialog, until EndDialog is called, the dialog is
// destroyed or WM_QUIT arrives. The shared pointer keeps the record readable after the window has
// gone.
int run_modal(HWND dialog, const std::shared_ptr<DialogInfo>& info, HWND owner) {
    MSG msg;
    bool idle_told = false;
    bool idle_messages = !(GetWindowLong(dialog, GWL_STYLE) & DS_NOIDLEMSG);
    while (!info->ended && !info->dead) {
        if (!PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD)) {
            // The owner hears of idleness once per quiet spell; the next message received resets
            // the flag. Its handler may end the dialog, hence the test before GetMessage could
            // block.
            if (!idle_told && owner && idle_messages) SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, dialog);
            idle_told = true;
            if (info->ended || info->dead) break;
        }
        if (!GetMessage(&msg, 0, 0, 0)) {
            // WM_QUIT is posted again so that the loop outside this one also sees it and ends.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        idle_told = false;
        if (!IsDialogMessage(dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return info->result;
}

// A modal dialog (and so a message box) first cancels the modes of the
// window with the focus and of the window holding the mouse capture, when
// that is another one (a toolbar in a drag never has the focus), so that no
// drag or pressed button keeps the mouse while the dialog shows.
void cancel_modes() {
    HWND focus = GetFocus();
    if (focus) SendMessage(focus, WM_CANCELMODE, 0, 0);
    HWND capture = GetCapture();
    if (capture && capture != focus) SendMessage(capture, WM_CANCELMODE, 0, 0);
}

int dialog_box(const resfmt::DialogTemplate& t, const Creation& c) {
    cancel_modes();
    Window* ow = find_window(c.owner);
    HWND owner_top = ow ? top_level_of(ow)->handle : 0;
    HWND dialog = create_dialog(t, c);
    if (!dialog) return -1;
    auto info = dialog_info(dialog);
    bool disabled_owner = owner_top && IsWindowEnabled(owner_top) && !(t.style & WS_CHILD);
    if (disabled_owner) EnableWindow(owner_top, FALSE);
    int result = info ? info->result : 0;
    if (info && !info->ended && !info->dead) {
        show_dialog(dialog, *info);
        result = run_modal(dialog, info, owner_top);
    }
    if (disabled_owner && IsWindow(owner_top)) EnableWindow(owner_top, TRUE);
    if (IsWindow(dialog)) DestroyWindow(dialog);
    return result;
}

HWND create_modeless(const resfmt::DialogTemplate& t, const Creation& c) {
    HWND dialog = create_dialog(t, c);
    auto info = dialog_info(dialog);
    if (info && (t.style & WS_VISIBLE)) show_dialog(dialog, *info);
    // Showing the dialog runs its procedure, which may destroy it, so the handle is checked before
    // it is returned.
    return IsWindow(dialog) ? dialog : 0;
}

bool parse_memory_template(const void* data, size_t size, resfmt::DialogTemplate& t) {
    return data && resfmt::parse_dialog(data, size, t);
}

}  // namespace
}  // namespace vtl::platform

using namespace vtl::platform;
using vtl::resfmt::DialogTemplate;

int WINAPI DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM init) {
    DialogTemplate t;
    if (!name || !load_template(instance, name, t)) return -1;
    return dialog_box(t, Creation{instance, owner, proc, init});
}

int WINAPI DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, name, owner, proc, 0);
}

int WINAPI DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC proc,
                                  LPARAM init) {
    DialogTemplate t;
    const void* data = GlobalLock(dialogTemplate);
    bool ok = parse_memory_template(data, GlobalSize(dialogTemplate), t);
    // The block is locked only while it is parsed; the modal loop runs with it unlocked.
    if (data) GlobalUnlock(dialogTemplate);
    if (!ok) return -1;
    return dialog_box(t, Creation{instance, owner, proc, init});
}

int WINAPI DialogBoxIndirect(HINSTANCE instance, HGLOBAL dialogTemplate, HWND owner, DLGPROC proc) {
    return DialogBoxIndirectParam(instance, dialogTemplate, owner, proc, 0);
}

HWND WINAPI CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM init) {
    DialogTemplate t;
    if (!name || !load_template(instance, name, t)) return 0;
    return create_modeless(t, Creation{instance, owner, proc, init});
}

HWND WINAPI CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, name, owner, proc, 0);
}

HWND WINAPI CreateDialogIndirectParam(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc,
                                      LPARAM init) {
    DialogTemplate t;
    if (!parse_memory_template(dialogTemplate, kMaxTemplateSize, t)) return 0;
    return create_modeless(t, Creation{instance, owner, proc, init});
}

HWND WINAPI CreateDialogIndirect(HINSTANCE instance, const void* dialogTemplate, HWND owner, DLGPROC proc) {
    return CreateDialogIndirectParam(instance, dialogTemplate, owner, proc, 0);
}

// Records the result and asks the modal loop to stop; the window itself is destroyed by dialog_box
// afterwards. For a modeless dialog this sets the flags but does not destroy the window.
void WINAPI EndDialog(HWND dialog, int result) {
    auto info = dialog_info(dialog);
    if (!info) return;
    info->ended = true;
    info->result = result;
    // The modal loop may sleep in GetMessage in the dialog's task: when the
    // call comes from another task, or from a message another task sent,
    // a null message wakes it to see that the dialog has ended.
    Window* w = find_window(dialog);
    if (w && (w->task != current_task() || InSendMessage())) PostMessage(dialog, WM_NULL, 0, 0);
}
