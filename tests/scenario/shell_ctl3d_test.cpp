// CTL3D.DLL as a program binds it: loaded from the system directory, its
// entry points fetched by name, registrations counted per instance, its
// calls recorded.
#include "ctl3d/ctl3d.h"
#include "dialogs_fixture.h"
#include "harness/machine_fixture.h"
#include "harness/screen_probe.h"
#include "harness/test_windows.h"

namespace vtl::test {
namespace {

// Binds CTL3D.DLL at run time, as a program would, and checks its registration counts, its
// subclassing and the edges it draws. SetUp installs the library in the system directory before
// the machine boots; each test then loads it by its bare name, fetches functions through proc and
// frees it at the end. Besides the usual entry points the tests use the library's VtlCtl3d
// functions to read its call log, its counts and which windows it has subclassed. Function
// pointers are good only while the library is loaded, so FreeLibrary comes after the last call.
class ShellCtl3d : public MachineTest {
protected:
    void SetUp() override {
        MachineTest::SetUp();
        install_module(c_drive(), "CTL3D.DLL", "C:\\WINDOWS\\SYSTEM");
        boot();
    }
};

// The cast is not checked: the type asked for has to match the exported function. A name that is
// not exported gives a null pointer, which must not be called.
template <typename T>
T proc(HINSTANCE lib, const char* name) {
    return reinterpret_cast<T>(GetProcAddress(lib, name));
}

// Copies the log out as strings, oldest call first, so that it can be compared as a whole. It
// calls into the library and so has to run before FreeLibrary.
std::vector<std::string> call_log(HINSTANCE lib) {
    auto count = proc<VTLCTL3DLOGCOUNTPROC>(lib, "VtlCtl3dLogCount");
    auto entry = proc<VTLCTL3DLOGENTRYPROC>(lib, "VtlCtl3dLogEntry");
    std::vector<std::string> out;
    for (int i = 0; i < count(); ++i) {
        char buf[80];
        entry(i, buf, sizeof buf);
        out.push_back(buf);
    }
    return out;
}

TEST_F(ShellCtl3d, ExportsTheEntryPointsAndCountsRegistrationsPerInstance) {
    HINSTANCE lib = LoadLibrary("CTL3D.DLL");
    // Values up to 32 are not accepted as a module handle; small results of LoadLibrary are error
    // codes.
    ASSERT_GT(lib, 32);
    char path[260];
    GetModuleFileName(lib, path, sizeof path);
    EXPECT_STREQ(path, "C:\\WINDOWS\\SYSTEM\\CTL3D.DLL");
    for (const char* name : {"Ctl3dRegister", "Ctl3dUnregister", "Ctl3dCtlColorEx", "Ctl3dAutoSubclass",
                             "Ctl3dSubclassDlg", "Ctl3dSubclassDlgEx", "Ctl3dSubclassCtl", "Ctl3dGetVer",
                             "Ctl3dEnabled"})
        EXPECT_TRUE(GetProcAddress(lib, name)) << name;

    auto reg = proc<CTL3DREGISTERPROC>(lib, "Ctl3dRegister");
    auto unreg = proc<CTL3DREGISTERPROC>(lib, "Ctl3dUnregister");
    auto registrations = proc<VTLCTL3DREGISTRATIONSPROC>(lib, "VtlCtl3dRegistrations");
    EXPECT_TRUE(reg(0x1230));
    EXPECT_TRUE(reg(0x1230));
    EXPECT_TRUE(reg(0x4560));
    // Counts are kept apart by instance value: 0x1230 has registered twice and 0x4560 once. One
    // unregister takes 0x1230 down to 1 and leaves 0x4560 alone.
    EXPECT_EQ(registrations(0x1230), 2);
    EXPECT_TRUE(unreg(0x1230));
    EXPECT_EQ(registrations(0x1230), 1);
    EXPECT_EQ(registrations(0x4560), 1);
    // The registration count was queried before the unregister, yet only the four register and
    // unregister calls appear, so such queries are not logged.
    EXPECT_EQ(call_log(lib), (std::vector<std::string>{"Ctl3dRegister 0x1230", "Ctl3dRegister 0x1230",
                                                        "Ctl3dRegister 0x4560", "Ctl3dUnregister 0x1230"}));
    FreeLibrary(lib);
    // One load is matched by one free, so the module must be gone.
    EXPECT_EQ(GetModuleHandle("CTL3D"), 0);
}

TEST_F(ShellCtl3d, SubclassesTheChosenControlsAndColoursDialogs) {
    HINSTANCE lib = LoadLibrary("CTL3D.DLL");
    ASSERT_GT(lib, 32);
    auto subclassed = proc<VTLCTL3DISSUBCLASSEDPROC>(lib, "VtlCtl3dIsSubclassed");
    bool done = false;
    // The body runs only in run_until_idle below, and done shows that it reached its end. It needs
    // a task of its own because automatic subclassing works on a task's dialogs.
    host::start_task("C:\\VTL\\VTL.EXE", [&](HINSTANCE instance, HINSTANCE) {
        proc<CTL3DREGISTERPROC>(lib, "Ctl3dRegister")(instance);
        HWND dlg = create_test_window("Dialog", nullptr);
        HWND button = CreateWindow("Button", "OK", WS_CHILD, 0, 0, 40, 20, dlg, 1, instance, nullptr);
        HWND edit = CreateWindow("Edit", "", WS_CHILD, 0, 30, 40, 20, dlg, 2, instance, nullptr);
        EXPECT_TRUE(button && edit);
        // The flag picks the kinds of control to take: the button is subclassed, while the edit
        // and the dialog window itself are not.
        EXPECT_TRUE(proc<CTL3DSUBCLASSDLGPROC>(lib, "Ctl3dSubclassDlg")(dlg, CTL3D_BUTTONS));
        EXPECT_TRUE(subclassed(button));
        EXPECT_FALSE(subclassed(edit));
        EXPECT_FALSE(subclassed(dlg));
        SetWindowText(button, "Cancel");
        char text[16];
        GetWindowText(button, text, sizeof text);
        EXPECT_STREQ(text, "Cancel") << "a subclassed control still works";
        EXPECT_TRUE(proc<CTL3DSUBCLASSCTLPROC>(lib, "Ctl3dSubclassCtl")(edit));
        EXPECT_TRUE(subclassed(edit));

        auto color = proc<CTL3DCTLCOLOREXPROC>(lib, "Ctl3dCtlColorEx");
        HDC dc = GetDC(dlg);
        // The low word carries the window and the high word the kind of control. A result other
        // than 0 is the brush for the background, and the call also sets the text background in
        // the device context; 0 means the colours are left alone.
        EXPECT_NE(color(WM_CTLCOLOR, dc, MAKELPARAM(dlg, CTLCOLOR_DLG)), 0);
        EXPECT_EQ(GetBkColor(dc), GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(color(WM_CTLCOLOR, dc, MAKELPARAM(edit, CTLCOLOR_EDIT)), 0) << "edits keep their colours";
        ReleaseDC(dlg, dc);

        // With automatic subclassing every dialog of the task is taken, and
        // its controls when it initialises.
        EXPECT_TRUE(proc<CTL3DREGISTERPROC>(lib, "Ctl3dAutoSubclass")(instance));
        HWND auto_dlg = CreateWindow("#32770", "Auto", WS_POPUP, 0, 0, 100, 80, 0, 0, instance, nullptr);
        EXPECT_TRUE(subclassed(auto_dlg));
        // The button is created after its dialog was taken and stays plain until WM_INITDIALOG,
        // when the dialog's controls are subclassed.
        HWND auto_button = CreateWindow("Button", "OK", WS_CHILD, 0, 0, 40, 20, auto_dlg, 1, instance, nullptr);
        EXPECT_FALSE(subclassed(auto_button));
        SendMessage(auto_dlg, WM_INITDIALOG, 0, 0);
        EXPECT_TRUE(subclassed(auto_button));
        DestroyWindow(auto_dlg);
        EXPECT_FALSE(subclassed(auto_dlg)) << "forgotten when the window goes";
        // This matches the single Ctl3dRegister at the top, so the instance's count falls to 0.
        proc<CTL3DREGISTERPROC>(lib, "Ctl3dUnregister")(instance);
        HWND after = CreateWindow("#32770", "After", WS_POPUP, 0, 0, 100, 80, 0, 0, instance, nullptr);
        EXPECT_FALSE(subclassed(after)) << "the last unregister ends automatic subclassing";
        done = true;
        return 0;
    });
    host::run_until_idle();
    EXPECT_TRUE(done);
    FreeLibrary(lib);
}

TEST_F(ShellCtl3d, SubclassedDialogsShowTheGrayFaceAndSunkenEdges) {
    HINSTANCE lib = LoadLibrary("CTL3D.DLL");
    ASSERT_GT(lib, 32);
    DialogBuilder d("3-D", 160, 90, WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    d.edit(10, 0, 10, 10).list(11, 0, 10, 30, 80, 40);
    HWND dlg = create_dialog(d, 0, [](HWND, UINT, WPARAM, LPARAM) { return std::optional<BOOL>{}; });
    ASSERT_TRUE(dlg);
    // The dialog is subclassed while still hidden, so that its first showing already has the new
    // look.
    ASSERT_TRUE(proc<CTL3DSUBCLASSDLGEXPROC>(lib, "Ctl3dSubclassDlgEx")(dlg, CTL3D_ALL));
    ShowWindow(dlg, SW_SHOW);
    host::run_until_idle();
    host::update_screen();

    RECT client;
    GetClientRect(dlg, &client);
    // A point 8 pixels in from the bottom right corner, clear of both controls, so only the
    // dialog's own background is read.
    POINT face{client.right - 8, client.bottom - 8};
    ClientToScreen(dlg, &face);
    EXPECT_EQ(screen_at(face.x, face.y), GetSysColor(COLOR_BTNFACE)) << "the dialog's face";
    for (int id : {10, 11}) {
        RECT r;
        GetWindowRect(GetDlgItem(dlg, id), &r);
        // Shadow on the left and top with highlight on the right and bottom makes an edge look
        // sunken. The samples keep 2 pixels away from the corners, where two edges meet, and the 1
        // is taken off because right and bottom lie just outside the window.
        EXPECT_EQ(screen_at(r.left, r.top + 2), GetSysColor(COLOR_BTNSHADOW)) << "control " << id;
        EXPECT_EQ(screen_at(r.left + 2, r.top), GetSysColor(COLOR_BTNSHADOW)) << "control " << id;
        EXPECT_EQ(screen_at(r.right - 1, r.bottom - 3), GetSysColor(COLOR_BTNHIGHLIGHT)) << "control " << id;
        EXPECT_EQ(screen_at(r.left + 2, r.bottom - 1), GetSysColor(COLOR_BTNHIGHLIGHT)) << "control " << id;
    }
    host::save_screenshot(screenshot_path("ctl3d_dialog.png"));
    DestroyWindow(dlg);
    FreeLibrary(lib);
}

}  // namespace
}  // namespace vtl::test
