// A booted machine with the support library started and the dialog and
// window helpers' tables fresh, and a parent window for controls.
#pragma once

#include "harness/test_windows.h"
#include "support/detail/dialogs_impl.h"
#include "support/dialogs.h"
#include "support_fixture.h"

namespace vtl::test {

class SupportHelpersTest : public SupportTest {
protected:
    void SetUp() override {
        SupportTest::SetUp();
        vtl::support::reset_dialog_helpers();
        parent_ = create_test_window("parent", nullptr, WS_OVERLAPPEDWINDOW, 0, 0, 20, 20, 300, 200);
    }
    HWND control(const char* class_name, DWORD style, int id = 0, const char* text = "", RECT at = {0, 0, 80, 20},
                 HWND parent = 0) {
        return CreateWindow(class_name, text, WS_CHILD | WS_VISIBLE | style, at.left, at.top, at.right - at.left,
                            at.bottom - at.top, parent ? parent : parent_, static_cast<HMENU>(id), 0, nullptr);
    }
    HWND parent_ = 0;
};

}  // namespace vtl::test
