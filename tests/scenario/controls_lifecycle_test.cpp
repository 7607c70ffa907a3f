// The control library's life: its classes exist while it is loaded and
// go with it, extra starts and stops pair up, and a toolbar in a mini
// window made and destroyed many times leaves nothing behind.
#include "platform/host_counts.h"
#include "scenario/controls_fixture.h"

namespace vtl::test {
namespace {

class ControlsLifecycle : public ControlsTest {};

bool class_exists(const char* name) {
    WNDCLASS wc{};
    return GetClassInfo(GetModuleHandle("VTLCTRL"), name, &wc) != 0;
}

TEST_F(ControlsLifecycle, TheClassesLiveAsLongAsTheLibraryAndExtraStartsPairUp) {
    boot_host();
    EXPECT_TRUE(class_exists("VTLToolBarClass"));
    EXPECT_TRUE(class_exists("VTLMiniWindowClass"));
    auto create = ctl<decltype(&VTLCTRL_CREATE)>("VTLCTRL_CREATE");
    auto destroy = ctl<decltype(&VTLCTRL_DESTROY)>("VTLCTRL_DESTROY");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(create(0), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(destroy(), 1);
    EXPECT_TRUE(class_exists("VTLToolBarClass"));
    EXPECT_TRUE(class_exists("VTLMiniWindowClass"));
    // A window of the global class made by any program, without the
    // library's help, behaves as a plain window.
    HWND stray = 0;
    run([&] { stray = CreateWindow("VTLMiniWindowClass", "Stray", WS_POPUP | WS_VISIBLE | WS_BORDER, 10, 10, 60, 40, 0, 0, instance(), nullptr); });
    ASSERT_TRUE(stray);
    EXPECT_EQ(host::send(stray, WM_NCHITTEST, 0, MAKELONG(30, 30)), 0);
    run([&] { DestroyWindow(stray); });

    HTASK task = GetWindowTask(main());
    run([&] { DestroyWindow(main()); });
    ASSERT_FALSE(host::task_alive(task));
    EXPECT_EQ(GetModuleHandle("VTLCTRL"), 0);
    WNDCLASS wc{};
    EXPECT_FALSE(GetClassInfo(0, "VTLToolBarClass", &wc));
    EXPECT_FALSE(GetClassInfo(0, "VTLMiniWindowClass", &wc));
    EXPECT_FALSE(GetClassInfo(0, "VTL_HelpPopupClass", &wc));

    // Loaded again in the same boot, tips work with a class of its own.
    start_host();
    const TOOLBARBUTTON table[] = {{1, 0, "Again"}, {0, 0, nullptr}};
    HWND toolbar = make_toolbar(main(), table);
    ctl<decltype(&TOOLBAR_ENABLETOOLTIPS)>("TOOLBAR_ENABLETOOLTIPS")(toolbar, TRUE);
    move_mouse(button_centre(toolbar, 1));
    host::advance_clock(500);
    HWND tip = FindWindow("VTL_HelpPopupClass", nullptr);
    ASSERT_TRUE(tip);
    EXPECT_EQ(window_text(tip), "Again");
}

TEST_F(ControlsLifecycle, AThousandToolbarsInMiniWindowsLeaveTheCountsWhereTheyStarted) {
    boot_host();
    auto client = reinterpret_cast<WNDPROC>(GetProcAddress(GetModuleHandle("TBHOST"), "TBHOST_MINIPROC"));
    auto mini_create = ctl<decltype(&MINIWIN_CREATE)>("MINIWIN_CREATE");
    auto toolbar_create = ctl<decltype(&TOOLBAR_CREATE)>("TOOLBAR_CREATE");
    auto tips = ctl<decltype(&TOOLBAR_ENABLETOOLTIPS)>("TOOLBAR_ENABLETOOLTIPS");
    auto round = [&] {
        HWND mini = mini_create("Tool Bar", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_VISIBLE, 31, client,
                                50, 50, 300, 60, main(), 0, instance(), nullptr);
        HWND toolbar = toolbar_create(WS_CHILD | WS_VISIBLE, instance(), mini, 4064, 0, 0, 290, 40, "STRIP",
                                      kDialogToolbar);
        tips(toolbar, TRUE);
        UpdateWindow(mini);
        DestroyWindow(mini);
    };
    run(round);
    const host::ObjectCounts library = host::object_counts_of("VTLCTRL.DLL");
    const host::ObjectCounts program = host::object_counts_of("TBHOST.EXE");
    run([&] {
        for (int i = 0; i < 1000; ++i) round();
    });
    EXPECT_EQ(host::object_counts_of("VTLCTRL.DLL"), library);
    EXPECT_EQ(host::object_counts_of("TBHOST.EXE"), program);
    // A tip shown and a toolbar destroyed under it leave nothing either.
    run([&] {
        HWND mini = mini_create("Tool Bar", WS_POPUP | WS_CAPTION | WS_VISIBLE, 31, client, 50, 50, 300, 60, main(), 0,
                                instance(), nullptr);
        HWND toolbar = toolbar_create(WS_CHILD | WS_VISIBLE, instance(), mini, 4064, 0, 0, 290, 40, "STRIP",
                                      kDialogToolbar);
        tips(toolbar, TRUE);
    });
    HWND toolbar = FindWindow("VTLMiniWindowClass", "Tool Bar");
    ASSERT_TRUE(toolbar);
    HWND inner = GetWindow(toolbar, GW_CHILD);
    move_mouse(button_centre(inner, 400));
    host::advance_clock(500);
    ASSERT_TRUE(FindWindow("VTL_HelpPopupClass", nullptr));
    run([&] { DestroyWindow(toolbar); });
    EXPECT_FALSE(FindWindow("VTL_HelpPopupClass", nullptr));
    EXPECT_EQ(host::object_counts_of("VTLCTRL.DLL"), library);
    EXPECT_EQ(host::object_counts_of("TBHOST.EXE"), program);
}

}  // namespace
}  // namespace vtl::test
