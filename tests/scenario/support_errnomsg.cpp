// The file error message box of the support library, as an application
// that calls it shows it.
#include <algorithm>
#include <string>
#include <vector>

#include "harness/machine_fixture.h"
#include "support/errors.h"

namespace vtl::test {
namespace {

using SupportFileErrorBox = MachineTest;

// Walks the direct children from the top of the window order down; text beyond 1023 characters is
// cut off.
std::vector<std::string> child_texts(HWND parent) {
    std::vector<std::string> texts;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char text[1024];
        GetWindowText(c, text, sizeof text);
        texts.push_back(text);
    }
    return texts;
}

TEST_F(SupportFileErrorBox, ShowsTheErrorsTextWithTheFileNameAndNothingForOtherNumbers) {
    install_module(c_drive(), "VTLLIBS.DLL", "C:\\WINDOWS\\SYSTEM");
    boot();
    HTASK task = host::start_task("C:\\APP.EXE", [](HINSTANCE, HINSTANCE) {
        HINSTANCE library = LoadLibrary("VTLLIBS.DLL");
        auto errno_message = reinterpret_cast<decltype(&_ERRNOMSG)>(GetProcAddress(library, "_ERRNOMSG"));
        // Leaving with 1 sets a missing export apart from a full run, which ends with 0 and is
        // checked at the end.
        if (!errno_message) return 1;
        errno_message(5, "C:\\X.TXT");  // an I/O error: no box
        // This call holds the task until the box is closed. Had the call before opened a box, the
        // task would wait there and the text for error 2 would not be found.
        errno_message(2, "C:\\X.TXT");
        FreeLibrary(library);
        return 0;
    });
    host::run_until_idle();
    HWND box = FindWindow(nullptr, "File Error");
    ASSERT_TRUE(box);
    EXPECT_EQ(GetParent(box), 0) << "the box has no owner";
    std::vector<std::string> texts = child_texts(box);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "The file or directory below does not exist...\nC:\\X.TXT"),
              texts.end());
    // Closing the box lets the task go on to free the library and end.
    host::send(box, WM_COMMAND, IDOK, 0);
    host::run_until_idle();
    EXPECT_FALSE(host::task_alive(task));
    EXPECT_EQ(host::task_exit_code(task), 0);
}

}  // namespace
}  // namespace vtl::test
