// The property table of VTLLIBS.DLL, shared by every task that loads it:
// one task marks another task's dialog, and the marks go with the task.
#include <memory>

#include "harness/machine_fixture.h"
#include "support/dialogs.h"
#include "support_task_agent.h"

namespace vtl::test {
namespace {


class SupportProps : public MachineTest {};

TEST_F(SupportProps, MarksOfOneTaskAreReadInAnotherAndGoWithTheMarkedTask) {
    install_module(c_drive(), "VTLLIBS.DLL", "C:\\WINDOWS\\SYSTEM");
    boot();
    TaskAgent core("C:\\VTL\\VTL.EXE");
    auto app = std::make_unique<TaskAgent>("C:\\APPS\\EDITOR.EXE");
    for (TaskAgent* t : {&core, app.get()}) t->run([] { LoadLibrary("VTLLIBS.DLL"); });
    auto set = module_export<decltype(&PROP_SET)>("VTLLIBS", "PROP_SET");
    auto get = module_export<decltype(&PROP_GET)>("VTLLIBS", "PROP_GET");
    auto count = module_export<decltype(&PROP_GETPROPCOUNT)>("VTLLIBS", "PROP_GETPROPCOUNT");
    ASSERT_TRUE(set && get && count);

    HWND dialog = 0;
    app->run([&] { dialog = create_test_window("Open", nullptr); });
    core.run([&] {
        EXPECT_TRUE(set(dialog, "VTL_CommonDialog", 1));
        EXPECT_TRUE(set(core.window(), "VTL_CommonDialog", 2));
    });
    app->run([&] { EXPECT_EQ(get(dialog, "vtl_commondialog"), 1); });
    core.run([&] { EXPECT_EQ(count(), 2); });

    // The application quits; its window goes and so does its mark.
    HTASK task = app->task();
    app->post([] { PostQuitMessage(0); });
    ASSERT_FALSE(host::task_alive(task));
    core.run([&] {
        EXPECT_EQ(count(), 1);
        EXPECT_EQ(get(core.window(), "VTL_CommonDialog"), 2);
    });
}

}  // namespace
}  // namespace vtl::test
