// MessageBox: a modal dialog of the machine, built in memory, with the
// icon, the text and the buttons its style asks for; and MessageBeep.
// Both are logged for the test harness.
#include <algorithm>
#include <cstring>
#include <deque>

#include "kernel/component.h"
#include "kernel/machine.h"
#include "kernel/resource_format.h"
#include "user/dialog_internal.h"
#include "user/msgbox_internal.h"

namespace vtl::platform {
namespace {

// Runs a message box as an ordinary modal dialog whose template is made at run time. MessageBox
// logs the call, has box_template measure the text and lay out the controls in pixels, and passes
// the bytes to DialogBoxIndirectParam. box_proc then notes the window in the log, sets the default
// button and ends the dialog with the id of the button chosen, which MessageBox writes back as the
// record's result. The logs and the scripted answers live in g_log, which exists only between the
// component's start and stop, so code that uses it checks it for null first.
constexpr int kMargin = 12;
constexpr int kButtonGap = 8;
constexpr int kButtonHeight = 26;
constexpr int kMinButtonWidth = 72;
constexpr int kIconSize = 32;

// Open boxes refer to their entry in boxes by index, and scripted answers are used up from the
// front, one for each box that opens.
struct Log {
    std::vector<MessageBoxRecord> boxes;
    std::vector<BeepRecord> beeps;
    std::deque<int> scripted;
};

Log* g_log = nullptr;

// The first function drops the previous log, so a new start begins with empty logs and no leftover
// answers; the second leaves g_log null, after which MessageBox returns 0 at once.
ComponentRegistration g_component(kOrderControls + 3, "message boxes", [] {
    delete g_log;
    g_log = new Log();
}, [] {
    delete g_log;
    g_log = nullptr;
});

struct Button {
    int id;
    const char* text;
};

// The order here is the order on screen and the order default_index counts in. The default case
// also covers unknown types, so the list is never empty.
std::vector<Button> buttons_of(UINT style) {
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
        case MB_ABORTRETRYIGNORE: return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
        case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
        case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
        case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
        default: return {{IDOK, "OK"}};
    }
}

// Gives the ordinal that the icon control loads its picture by, or 0 for a box without an icon,
// which also moves the text to the left margin.
WORD icon_of(UINT style) {
    switch (style & MB_ICONMASK) {
        case MB_ICONHAND: return 32513;
        case MB_ICONQUESTION: return 32514;
        case MB_ICONEXCLAMATION: return 32515;
        case MB_ICONASTERISK: return 32516;
    }
    return 0;
}

// Lives on MessageBox's stack for as long as the dialog runs. Its address reaches box_proc as the
// lParam of WM_INITDIALOG and is kept in DWL_USER.
struct BoxState {
    UINT style = 0;
    size_t record = 0;
    std::vector<Button> buttons;
};

// Turns the MB_DEFBUTTON bits into an index: MB_DEFBUTTON2 is 0x100, which gives 1. An index past
// the end falls back to the last button, so MB_DEFBUTTON3 on a Yes/No box gives 1. count must be
// at least 1, since count - 1 would wrap at 0.
int default_index(UINT style, size_t count) {
    size_t i = (style & MB_DEFMASK) >> 8;
    return static_cast<int>(std::min(i, count - 1));
}

BOOL CALLBACK box_proc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto* box = reinterpret_cast<BoxState*>(GetWindowLong(dlg, DWL_USER));
    switch (msg) {
        case WM_INITDIALOG: {
            box = reinterpret_cast<BoxState*>(lParam);
            SetWindowLong(dlg, DWL_USER, lParam);
            // The index is checked because the log may have been cleared since the record was
            // added.
            if (g_log && box->record < g_log->boxes.size()) g_log->boxes[box->record].window = dlg;
            int def = box->buttons[static_cast<size_t>(default_index(box->style, box->buttons.size()))].id;
            SendMessage(dlg, DM_SETDEFID, static_cast<WPARAM>(def), 0);
            // The focus is set through the dialog's own record, and the FALSE returned below tells
            // the dialog manager not to choose a control itself. MB_NOFOCUS leaves the record as
            // it is.
            if (auto info = dialog_info(dlg); info && !(box->style & MB_NOFOCUS)) {
                info->saved_focus = GetDlgItem(dlg, def);
                info->initial_focus = true;
            }
            if (g_log && !g_log->scripted.empty()) {
                int answer = g_log->scripted.front();
                g_log->scripted.pop_front();
                // Posted, not sent, so the answer is handled by the dialog's message loop after
                // initialisation, as a click would be. An answer that matches no button is used up
                // all the same and leaves the box open.
                PostMessage(dlg, WM_COMMAND, static_cast<WPARAM>(answer), MAKELONG(GetDlgItem(dlg, answer), BN_CLICKED));
            }
            return FALSE;
        }
        case WM_CTLCOLOR:
            return FALSE;
        case WM_COMMAND: {
            // DWL_USER holds no state until WM_INITDIALOG has stored it.
            if (!box) return FALSE;
            int id = wParam;
            bool known = std::any_of(box->buttons.begin(), box->buttons.end(), [&](const Button& b) { return b.id == id; });
            // Esc (IDCANCEL) ends a box without a Cancel button only when OK is its one button.
            if (!known && id == IDCANCEL && (box->style & MB_TYPEMASK) == MB_OK) {
                id = IDOK;
                known = true;
            }
            // Other ids are swallowed: IDCANCEL on a Yes/No box, for instance, leaves it open.
            if (known) EndDialog(dlg, id);
            return TRUE;
        }
    }
    return FALSE;
}

// DT_CALCRECT draws nothing and only adjusts r to the wrapped text. DT_NOPREFIX matches the
// label's SS_NOPREFIX, so an ampersand is measured as the character it is shown as.
SIZE text_size(const std::string& text, int max_width) {
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    RECT r{0, 0, max_width, 0};
    DrawText(dc, text.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

int button_width(const Button& b) {
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    RECT r{0, 0, 1000, 0};
    // Without DT_NOPREFIX the ampersand marks the access key and adds no width. A label 60 pixels
    // wide gives 60 + 24 = 84; one of 20 gives 44 and is raised to 72.
    DrawText(dc, b.text, -1, &r, DT_CALCRECT | DT_SINGLELINE);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    return std::max(kMinButtonWidth, static_cast<int>(r.right) + 2 * kMargin);
}

// Builds the box as a dialog template in dialog units of the system font.
std::vector<std::uint8_t> box_template(const std::string& caption, const std::string& text, UINT style,
                                       const std::vector<Button>& buttons) {
    LONG units = GetDialogBaseUnits();
    int bx = LOWORD(units), by = HIWORD(units);
    // Both conversions round up, so a control never gets less room than was measured. With base
    // units of 8 by 16, 13 pixels across become (52 + 7) / 8 = 7 units, which is 14 pixels again.
    auto du_x = [&](int px) { return static_cast<std::int16_t>((px * 4 + bx - 1) / bx); };
    auto du_y = [&](int py) { return static_cast<std::int16_t>((py * 8 + by - 1) / by); };
    auto& cfg = machine_config();
    WORD icon = icon_of(style);
    int text_left = kMargin + (icon ? kIconSize + kMargin : 0);
    // Text wraps so that the box takes up to three quarters of the screen: on 640 pixels with an
    // icon, 480 - 56 - 12 = 412 are left for it.
    SIZE ts = text_size(text, cfg.screen_width * 3 / 4 - text_left - kMargin);
    int width_of_buttons = 0;
    std::vector<int> widths;
    for (auto& b : buttons) {
        widths.push_back(button_width(b));
        width_of_buttons += widths.back();
    }
    width_of_buttons += kButtonGap * static_cast<int>(buttons.size() - 1);
    // The row is as high as the taller of text and icon. Text of 16 pixels beside the icon is
    // centred below at 12 + (32 - 16) / 2 = 20.
    int body = std::max(static_cast<int>(ts.cy), icon ? kIconSize : 0);
    int cw = std::max(text_left + static_cast<int>(ts.cx) + kMargin, width_of_buttons + 2 * kMargin);
    int ch = kMargin + body + kMargin + kButtonHeight + kMargin;

    resfmt::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN |
              ((style & MB_SYSTEMMODAL) ? DS_SYSMODAL : 0);
    t.cx = du_x(cw);
    t.cy = du_y(ch);
    // DS_ABSALIGN makes these screen coordinates. A box larger than the screen starts at 0, so its
    // caption stays in reach.
    t.x = du_x(std::max(0, (cfg.screen_width - cw) / 2));
    t.y = du_y(std::max(0, (cfg.screen_height - ch) / 2));
    t.caption = caption;
    if (icon) {
        resfmt::DialogItem i;
        i.x = du_x(kMargin);
        i.y = du_y(kMargin);
        i.id = kMessageBoxIconId;
        i.style = WS_CHILD | WS_VISIBLE | SS_ICON;
        i.class_byte = resfmt::kClassStatic;
        i.text.is_ordinal = true;
        i.text.ordinal = icon;
        t.items.push_back(i);
    }
    resfmt::DialogItem label;
    label.x = du_x(text_left);
    label.y = du_y(kMargin + (body - ts.cy) / 2);
    label.cx = du_x(ts.cx + 1);
    label.cy = du_y(ts.cy);
    label.id = kMessageBoxTextId;
    label.style = WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX;
    label.class_byte = resfmt::kClassStatic;
    label.text.name = text;
    t.items.push_back(label);
    int x = (cw - width_of_buttons) / 2;
    int def = default_index(style, buttons.size());
    for (size_t k = 0; k < buttons.size(); ++k) {
        resfmt::DialogItem b;
        b.x = du_x(x);
        b.y = du_y(ch - kMargin - kButtonHeight);
        b.cx = du_x(widths[k]);
        b.cy = du_y(kButtonHeight);
        b.id = static_cast<std::uint16_t>(buttons[k].id);
        // Only the first button starts a group, so the arrow keys move among all of them. The
        // default style goes to the button whose id box_proc sends with DM_SETDEFID, as both use
        // default_index.
        b.style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (k == 0 ? WS_GROUP : 0) |
                  (static_cast<int>(k) == def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        b.class_byte = resfmt::kClassButton;
        b.text.name = buttons[k].text;
        t.items.push_back(b);
        x += widths[k] + kButtonGap;
    }
    return resfmt::encode_dialog(t);
}

// MB_TASKMODAL without an owner: every enabled top-level window of the
// task is disabled while the box shows.
std::vector<HWND> disable_task_windows() {
    std::vector<HWND> disabled;
    Task* self = current_task();
    // A copy, because EnableWindow sends messages whose handlers may change the desktop's list of
    // children.
    std::vector<HWND> tops = desktop_window()->children;
    for (HWND h : tops) {
        Window* w = find_window(h);
        // Windows already disabled are not listed, so MessageBox does not enable them afterwards.
        if (w && w->task == self && IsWindowEnabled(h) && IsWindowVisible(h)) {
            EnableWindow(h, FALSE);
            disabled.push_back(h);
        }
    }
    return disabled;
}

void record_beep(UINT type, bool from_box) {
    if (g_log) g_log->beeps.push_back(BeepRecord{type, from_box});
}

}  // namespace

void clear_message_box_log() {
    if (g_log) g_log->boxes.clear();
}

void clear_beep_log() {
    if (g_log) g_log->beeps.clear();
}

}  // namespace vtl::platform

using namespace vtl::platform;

int WINAPI MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT style) {
    if (!g_log) return 0;
    std::string t = text ? text : "", c = caption ? caption : "Error";
    BoxState box;
    box.style = style;
    box.buttons = buttons_of(style);
    // An index rather than a pointer, because another box logged while this one is open can make
    // the vector move its records.
    box.record = g_log->boxes.size();
    g_log->boxes.push_back(MessageBoxRecord{owner, c, t, style, 0, 0});
    record_beep(style & MB_ICONMASK, true);
    std::vector<std::uint8_t> bytes = box_template(c, t, style, box.buttons);
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
    if (void* p = GlobalLock(mem)) {
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(mem);
    }
    std::vector<HWND> disabled;
    if (!owner && (style & MB_TASKMODAL)) disabled = disable_task_windows();
    int result = DialogBoxIndirectParam(0, mem, owner, box_proc, reinterpret_cast<LPARAM>(&box));
    // A window may have been destroyed while the box was up.
    for (HWND h : disabled)
        if (IsWindow(h)) EnableWindow(h, TRUE);
    GlobalFree(mem);
    if (g_log && box.record < g_log->boxes.size()) g_log->boxes[box.record].result = result;
    return result;
}

void WINAPI MessageBeep(UINT type) { record_beep(type, false); }

namespace vtl::host {

using namespace vtl::platform;

const std::vector<MessageBoxRecord>& message_box_log() {
    static const std::vector<MessageBoxRecord> empty;
    return g_log ? g_log->boxes : empty;
}

std::vector<MessageBoxRecord> open_message_boxes() {
    std::vector<MessageBoxRecord> out;
    if (!g_log) return out;
    // A record's result stays 0 until its box returns, and its window is 0 until WM_INITDIALOG.
    for (auto& r : g_log->boxes)
        if (r.window && !r.result && IsWindow(r.window)) out.push_back(r);
    return out;
}

const std::vector<BeepRecord>& beep_log() {
    static const std::vector<BeepRecord> empty;
    return g_log ? g_log->beeps : empty;
}

// Answers queue up for boxes still to open; clearing the message box log does not remove them.
void script_message_box_answer(int id) {
    if (g_log) g_log->scripted.push_back(id);
}

}  // namespace vtl::host
