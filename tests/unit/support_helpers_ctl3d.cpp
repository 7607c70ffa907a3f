// The binding to CTL3D.DLL: loaded for the outermost registration, every
// call passed on while it is loaded, and a quiet fallback without it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ctl3d/ctl3d.h"
#include "support_helpers_fixture.h"

namespace vtl::test {
namespace {

// A marker colour put into the context before a call, so that a text or background colour the call
// left alone can be told from one it set.
constexpr COLORREF kRed = RGB(255, 0, 0);

// Reads the call log back through two functions that the loaded library exports itself. It works
// only while CTL3D is loaded, and an absent library gives an empty list. GetModuleHandle adds no
// reference, so nothing has to be freed here.
std::vector<std::string> ctl3d_calls() {
    HINSTANCE lib = GetModuleHandle("CTL3D");
    if (!lib) return {};
    auto count = reinterpret_cast<VTLCTL3DLOGCOUNTPROC>(GetProcAddress(lib, "VtlCtl3dLogCount"));
    auto entry = reinterpret_cast<VTLCTL3DLOGENTRYPROC>(GetProcAddress(lib, "VtlCtl3dLogEntry"));
    std::vector<std::string> out;
    for (int i = 0; i < count(); ++i) {
        char text[80];
        entry(i, text, sizeof text);
        out.push_back(text);
    }
    return out;
}

class SupportCtl3dBinding : public SupportHelpersTest {
protected:
    void SetUp() override {
        SupportHelpersTest::SetUp();
        // Both modules go to the system directory before any test runs. HOOKLIB.DLL serves the
        // fallback tests as a library that is found but is of no use to the binding.
        install_module(c_drive(), "CTL3D.DLL", "C:\\WINDOWS\\SYSTEM");
        install_module(c_drive(), "HOOKLIB.DLL", "C:\\WINDOWS\\SYSTEM");
    }
};

TEST_F(SupportCtl3dBinding, LoadsForTheOutermostRegistrationAndPassesEveryCallOn) {
    EXPECT_TRUE(CTL3DREGISTER(0x1230));
    ASSERT_TRUE(GetModuleHandle("CTL3D"));
    // This second registration nests inside the first: the unregistration further down takes the
    // depth from two to one and the library stays, and the last one takes it to zero.
    EXPECT_TRUE(CTL3DREGISTER(0x1230));
    HWND dialog = create_test_window("dialog", nullptr);
    HWND button = control("button", BS_PUSHBUTTON, 1, "OK", RECT{0, 0, 40, 20}, dialog);
    EXPECT_TRUE(CTL3DSUBCLASSDLGEX(dialog, CTL3D_ALLCONTROLS));
    EXPECT_TRUE(CTL3DSUBCLASSCTL(button));
    EXPECT_TRUE(CTL3DAUTOSUBCLASS(0x1230));
    HDC dc = GetDC(dialog);
    EXPECT_NE(CTL3DCTLCOLOREX(WM_CTLCOLOR, dc, MAKELPARAM(dialog, CTLCOLOR_DLG)), 0);
    ReleaseDC(dialog, dc);
    EXPECT_TRUE(CTL3DUNREGISTER(0x1230));
    EXPECT_TRUE(GetModuleHandle("CTL3D")) << "an outer registration is still open";
    // The log lives in the library, so it is copied out before the last unregistration unloads it.
    std::vector<std::string> calls = ctl3d_calls();
    // Six calls: two registrations, the dialog, the control, the automatic subclassing and the
    // colour request. The inner unregistration leaves no entry.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], "Ctl3dRegister 0x1230");
    EXPECT_EQ(calls[1], "Ctl3dRegister 0x1230");
    // rfind with position 0 is a prefix test. The arguments that follow contain handles that
    // differ from run to run, so only the function name is compared.
    EXPECT_EQ(calls[2].rfind("Ctl3dSubclassDlgEx ", 0), 0u);
    EXPECT_NE(calls[2].find(" 0xFFFF"), std::string::npos) << calls[2];
    EXPECT_EQ(calls[3].rfind("Ctl3dSubclassCtl ", 0), 0u);
    EXPECT_EQ(calls[4], "Ctl3dAutoSubclass 0x1230");
    EXPECT_EQ(calls[5].rfind("Ctl3dCtlColorEx ", 0), 0u) << "a nested unregistration is not passed on";
    DestroyWindow(dialog);  // its window procedure lives in the library
    EXPECT_TRUE(CTL3DUNREGISTER(0x1230));
    EXPECT_FALSE(GetModuleHandle("CTL3D")) << "freed with the last registration";
}

// A library that is missing, or lacks the entry points, is done without;
// an unbalanced unregistration changes nothing.
class SupportCtl3dWithout : public SupportCtl3dBinding, public ::testing::WithParamInterface<const char*> {};

TEST_P(SupportCtl3dWithout, EveryWrapperSucceedsAndColoursFallBackToLightGrey) {
    // The name has to be set before the registration, because that is when the library is loaded.
    CTL3DSETLIBNAME(GetParam());
    // Each round unregisters once more than it registers. The second round shows that the surplus
    // call did not upset the count and that registering again still succeeds.
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(CTL3DREGISTER(0x1230));
        EXPECT_FALSE(GetModuleHandle("HOOKLIB")) << "an incomplete library is freed again";
        EXPECT_TRUE(CTL3DUNREGISTER(0x1230));
        EXPECT_TRUE(CTL3DUNREGISTER(0x1230));
    }
    HWND dialog = create_test_window("dialog", nullptr);
    // A CBS_DROPDOWN combo box has an edit control as a child, while the plain list box below has
    // none. The CTLCOLOR_LISTBOX checks depend on that difference.
    HWND combo = control("combobox", CBS_DROPDOWN, 1137, "", RECT{0, 0, 80, 80}, dialog);
    HWND list = control("listbox", 0, 1120, "", RECT{0, 0, 80, 80}, dialog);
    EXPECT_TRUE(CTL3DSUBCLASSDLG(dialog, 0xFFFF));
    EXPECT_TRUE(CTL3DSUBCLASSDLGEX(dialog, CTL3D_ALLCONTROLS));
    EXPECT_TRUE(CTL3DSUBCLASSCTL(list));
    EXPECT_TRUE(CTL3DAUTOSUBCLASS(0x1230));

    auto grey = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    HDC dc = GetDC(dialog);
    for (WORD type : {CTLCOLOR_BTN, CTLCOLOR_STATIC}) {
        SetTextColor(dc, kRed);
        SetBkColor(dc, kRed);
        EXPECT_EQ(CTL3DCTLCOLOREX(WM_CTLCOLOR, dc, MAKELPARAM(dialog, type)), grey) << type;
        EXPECT_EQ(GetTextColor(dc), GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_EQ(GetBkColor(dc), RGB(192, 192, 192));
    }
    // The loop left light grey behind, so red is set again. The last check can then prove that the
    // dialog, list and edit requests did not touch the background colour.
    SetBkColor(dc, kRed);
    EXPECT_EQ(CTL3DCTLCOLOREX(WM_CTLCOLOR, dc, MAKELPARAM(dialog, CTLCOLOR_DLG)), grey);
    EXPECT_EQ(CTL3DCTLCOLOREX(WM_CTLCOLOR, dc, MAKELPARAM(combo, CTLCOLOR_LISTBOX)), grey) << "it has children";
    EXPECT_EQ(CTL3DCTLCOLOREX(WM_CTLCOLOR, dc, MAKELPARAM(list, CTLCOLOR_LISTBOX)), 0);
    EXPECT_EQ(CTL3DCTLCOLOREX(WM_CTLCOLOR, dc, MAKELPARAM(combo, CTLCOLOR_EDIT)), 0);
    EXPECT_EQ(GetBkColor(dc), kRed) << "only buttons and statics are coloured";
    ReleaseDC(dialog, dc);
}

INSTANTIATE_TEST_SUITE_P(Library, SupportCtl3dWithout, ::testing::Values("NOSUCH.DLL", "HOOKLIB.DLL"));

}  // namespace
}  // namespace vtl::test
