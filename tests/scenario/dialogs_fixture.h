// Dialog templates built in memory, and dialog procedures given as
// functions, for the scenario tests of dialogs, controls and message boxes.
#pragma once

#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "harness/machine_fixture.h"
#include "harness/test_windows.h"
#include "harness/user_actions.h"
#include "kernel/resource_format.h"

namespace vtl::test {

// A DLGTEMPLATE as a resource script would give it; positions and sizes in
// dialog units.
class DialogBuilder {
public:
    explicit DialogBuilder(const char* caption, int cx = 200, int cy = 120,
                           DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, bool with_font = true) {
        t_.style = style | (with_font ? DS_SETFONT : 0);
        t_.x = 10;
        t_.y = 10;
        t_.cx = static_cast<std::int16_t>(cx);
        t_.cy = static_cast<std::int16_t>(cy);
        t_.caption = caption;
        if (with_font) {
            t_.point_size = 8;
            t_.face_name = "MS Sans Serif";
        }
    }
    DialogBuilder& add(std::uint8_t cls, const char* text, WORD id, DWORD style, int x, int y, int cx, int cy) {
        resfmt::DialogItem item;
        item.x = static_cast<std::int16_t>(x);
        item.y = static_cast<std::int16_t>(y);
        item.cx = static_cast<std::int16_t>(cx);
        item.cy = static_cast<std::int16_t>(cy);
        item.id = id;
        item.style = style | WS_CHILD | WS_VISIBLE;
        item.class_byte = cls;
        item.text.name = text ? text : "";
        t_.items.push_back(std::move(item));
        return *this;
    }
    DialogBuilder& icon(WORD icon_id, WORD id, int x, int y) {
        add(resfmt::kClassStatic, "", id, SS_ICON, x, y, 0, 0);
        t_.items.back().text = resfmt::NameOrOrdinal{true, icon_id, {}};
        return *this;
    }
    DialogBuilder& button(const char* text, WORD id, DWORD style, int x, int y, int cx = 40, int cy = 14) {
        return add(resfmt::kClassButton, text, id, style, x, y, cx, cy);
    }
    DialogBuilder& edit(WORD id, DWORD style, int x, int y, int cx = 80, int cy = 12) {
        return add(resfmt::kClassEdit, "", id, style | WS_BORDER, x, y, cx, cy);
    }
    DialogBuilder& label(const char* text, WORD id, int x, int y, int cx = 60, int cy = 10) {
        return add(resfmt::kClassStatic, text, id, SS_LEFT, x, y, cx, cy);
    }
    DialogBuilder& list(WORD id, DWORD style, int x, int y, int cx = 80, int cy = 60) {
        return add(resfmt::kClassListBox, "", id, style | WS_BORDER | WS_VSCROLL, x, y, cx, cy);
    }
    DialogBuilder& combo(WORD id, DWORD style, int x, int y, int cx = 80, int cy = 60) {
        return add(resfmt::kClassComboBox, "", id, style, x, y, cx, cy);
    }
    // The template in global memory, for DialogBoxIndirectParam (freed by
    // the caller).
    HGLOBAL global() const {
        auto bytes = resfmt::encode_dialog(t_);
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes.size()));
        std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
        GlobalUnlock(h);
        return h;
    }
    std::vector<std::uint8_t> bytes() const { return resfmt::encode_dialog(t_); }

private:
    resfmt::DialogTemplate t_;
};

// A dialog procedure given as a function: the answer, or nothing for FALSE.
using DialogHandler = std::function<std::optional<BOOL>(HWND, UINT, WPARAM, LPARAM)>;

namespace detail {
inline std::map<HWND, DialogHandler>& dialog_handlers() {
    static std::map<HWND, DialogHandler> h;
    return h;
}
inline DialogHandler& pending_dialog_handler() {
    static DialogHandler h;
    return h;
}
inline BOOL CALLBACK dialog_trampoline(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& hs = dialog_handlers();
    auto it = hs.find(h);
    if (it == hs.end() && pending_dialog_handler()) {
        it = hs.emplace(h, pending_dialog_handler()).first;
        pending_dialog_handler() = nullptr;
    }
    if (it == hs.end()) return FALSE;
    DialogHandler handler = it->second;
    if (msg == WM_NCDESTROY) hs.erase(h);
    std::optional<BOOL> r = handler(h, msg, wParam, lParam);
    return r ? *r : FALSE;
}
}  // namespace detail

// Runs DialogBoxIndirectParam with the handler as the dialog procedure.
inline int run_dialog(const DialogBuilder& d, HWND owner, DialogHandler handler, LPARAM init = 0) {
    detail::pending_dialog_handler() = std::move(handler);
    HGLOBAL mem = d.global();
    int r = DialogBoxIndirectParam(0, mem, owner, detail::dialog_trampoline, init);
    GlobalFree(mem);
    detail::pending_dialog_handler() = nullptr;
    return r;
}

// A modeless dialog with the handler as the dialog procedure.
inline HWND create_dialog(const DialogBuilder& d, HWND owner, DialogHandler handler, LPARAM init = 0) {
    detail::pending_dialog_handler() = std::move(handler);
    auto bytes = d.bytes();
    HWND h = CreateDialogIndirectParam(0, bytes.data(), owner, detail::dialog_trampoline, init);
    detail::pending_dialog_handler() = nullptr;
    return h;
}

// The fixture of dialog and control tests: a machine, and the handlers
// forgotten before it shuts down.
class DialogTest : public MachineTest {
public:
    // The handlers refer to the test body's locals: they go before the
    // machine shuts down (which still sends the dialogs their last messages).
    void TearDown() override {
        detail::dialog_handlers().clear();
        detail::pending_dialog_handler() = nullptr;
        MachineTest::TearDown();
    }

    // Starts a task that opens a modal dialog owned by a window of its own
    // ("Owner"), records the result, and then waits in a message loop.
    HTASK start_dialog_task(const DialogBuilder& d, DialogHandler handler, int* result, HWND* owner = nullptr,
                            LPARAM init = 0) {
        return host::start_task("C:\\DLGTEST.EXE", [=, this](HINSTANCE, HINSTANCE) {
            HWND o = create_test_window("Owner", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 0, 0, 600, 400);
            if (owner) *owner = o;
            *result = run_dialog(d, o, handler, init);
            return run_message_loop();
        });
    }
};

// The dialog a task shows now (the active window of class "#32770").
inline HWND active_dialog() {
    HWND a = GetActiveWindow();
    char cls[16] = "";
    GetClassName(a, cls, sizeof cls);
    return lstrcmp(cls, "#32770") == 0 ? a : 0;
}

}  // namespace vtl::test
