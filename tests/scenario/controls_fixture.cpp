/*
 * Starts the toolbar host, lets a test make toolbars and mini windows inside the host's task, and
 * reads back what the host recorded. boot_host has to come first: it leads to start_host, which
 * fetches the state pointer that the jobs and the event log go through. Jobs travel to the host's
 * main window as the address of a std::function. The makers use run, so their window handles are
 * ready on return.
 */
#include "controls/vtlctrl.h"
#include "scenario/controls_fixture.h"

namespace vtl::test {

// The final row differs from a separator, which also has id 0, by its null text and missing
// TBF_SEPARATOR.
const TOOLBARBUTTON kDialogToolbar[] = {
    {434, 0, ""},
    {416, TBF_DROPDOWN, "File History"},
    {435, 0, ""},
    {417, TBF_DROPDOWN, "Directory History"},
    {0, TBF_SEPARATOR, ""},
    {400, 0, "Delete File/Directory (Del)"},
    {401, 0, "Rename File/Directory (Ctrl+Ins)"},
    {402, 0, "Move File (Shift+Ins)"},
    {403, 0, "Copy File (Alt+Ins)"},
    {0, TBF_SEPARATOR, ""},
    {404, 0, "Create Directory (Ins)"},
    {4021, 0, "File/Directory Properties"},
    {0, TBF_SEPARATOR, ""},
    {4056, 0, "Configure this file dialog"},
    {436, TBF_DROPDOWN, "Configurations & Wizards"},
    {407, 0, "Find/Replace"},
    {437, TBF_DROPDOWN, ""},
    {0, TBF_SEPARATOR, ""},
    {412, 0, "Help"},
    {0, TBF_SEPARATOR, ""},
    {413, 0,
     "Sets the defaults for this dialog.\nTo accept the defaults, press Shift\nwhile clicking on this button."},
    {0, 0, nullptr},
};

void ControlsTest::boot_host(const std::function<void(host::MachineConfig&)>& adjust) {
    install_vantrel(c_drive());
    install_module(c_drive(), "TBHOST.EXE", "C:\\VTL");
    boot(adjust);
    start_host();
}

void ControlsTest::start_host() {
    ASSERT_GT(WinExec("C:\\VTL\\TBHOST.EXE", SW_SHOWNORMAL), 32u);
    host::run_until_idle();
    auto state = reinterpret_cast<TbHostStateFn>(GetProcAddress(GetModuleHandle("TBHOST"), "TBHOST_STATE"));
    ASSERT_TRUE(state);
    state_ = state();
    ASSERT_TRUE(state_->main);
}

void ControlsTest::run(std::function<void()> job) {
    // Sending waits for the answer, so the address of the parameter stays good while the job runs.
    host::send(state_->main, TBHOST_RUN, 0, reinterpret_cast<LPARAM>(&job));
    host::run_until_idle();
}

void ControlsTest::post(std::function<void()> job) {
    // The message is read later, so the job is kept in posted_. A deque's push_back leaves older
    // elements where they are, so addresses still queued remain good.
    posted_.push_back(std::move(job));
    host::post(state_->main, TBHOST_RUN, 0, reinterpret_cast<LPARAM>(&posted_.back()));
    host::run_until_idle();
}

HWND ControlsTest::make_toolbar(HWND parent, const TOOLBARBUTTON* table, DWORD style, int x, int y, int cx, int cy,
                                WORD id) {
    HWND toolbar = 0;
    run([&] {
        toolbar = ctl<decltype(&TOOLBAR_CREATE)>("TOOLBAR_CREATE")(style, instance(), parent ? parent : main(), id, x,
                                                                  y, cx, cy, "STRIP", table);
    });
    return toolbar;
}

HWND ControlsTest::make_mini(DWORD style, WORD flags, int x, int y, int cx, int cy, HWND owner, const char* name) {
    auto client = reinterpret_cast<WNDPROC>(GetProcAddress(GetModuleHandle("TBHOST"), "TBHOST_MINIPROC"));
    HWND mini = 0;
    run([&] {
        mini = ctl<decltype(&MINIWIN_CREATE)>("MINIWIN_CREATE")(name, style, flags, client, x, y, cx, cy, owner, 0,
                                                                instance(), nullptr);
    });
    return mini;
}

std::vector<std::pair<WORD, int>> ControlsTest::notifications() const {
    std::vector<std::pair<WORD, int>> out;
    // A low word of 0 in lParam marks a menu or accelerator command, which is left out.
    for (const auto& e : events(WM_COMMAND))
        if (LOWORD(e.lParam)) out.emplace_back(e.wParam, e.code);
    return out;
}

std::vector<TbHostEvent> ControlsTest::events(UINT msg) const {
    std::vector<TbHostEvent> out;
    for (int i = 0; i < state_->event_count; ++i)
        if (state_->events[i].msg == msg) out.push_back(state_->events[i]);
    return out;
}

RECT ControlsTest::button_on_screen(HWND toolbar, WORD id) const {
    RECT r{};
    ctl<decltype(&TOOLBAR_RECTFROMID)>("TOOLBAR_RECTFROMID")(toolbar, id, &r);
    // A RECT is laid out as two POINTs, so both corners go from the toolbar's client area to the
    // screen in one call.
    MapWindowPoints(toolbar, 0, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

POINT ControlsTest::button_centre(HWND toolbar, WORD id) const {
    RECT r = button_on_screen(toolbar, id);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace vtl::test
