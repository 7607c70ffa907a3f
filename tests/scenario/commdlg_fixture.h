// Scenario tests of the common file dialogs: a machine with documents on
// C:, a labelled drive D: and a drive E: that is not ready, and a program
// of its own that calls GetOpenFileName or GetSaveFileName while the test
// uses the dialog as a person would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "harness/machine_fixture.h"
#include "harness/test_windows.h"
#include "harness/user_actions.h"
#include "platform/commdlg.h"

namespace vtl::test {

// Two filters, as an editor gives them (the literal ends the list with its
// own terminator).
inline constexpr char kTextFilter[] = "Text Files (*.txt)\0*.txt\0All Files (*.*)\0*.*\0";

enum class FileDialogKind { Open, Save };

// What the program passed and got back.
struct FileDialogCall {
    OPENFILENAME ofn{};
    char file[260] = "";
    char file_title[32] = "";
    BOOL result = FALSE;
    DWORD error = 0;
    bool returned = false;
    std::string directory_after;  // the program's current directory after the call
};

class FileDialogTest : public MachineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // C:\DOCS with README.TXT, NOTES.TXT, LETTER.DOC and the directories
    // LETTERS (with OLD) and WORK.
    void make_documents();
    void write_file(const std::string& relative, const std::string& content = "x");
    std::string read_file(const std::string& relative) const;
    // Boots with D: (volume "ARCHIVE"), E: (missing, so not ready) and the
    // CD-ROM drive F: (volume "CDROM", with SETUP.TXT).
    void boot_machine();

    // Starts the program. It fills the structure as an editor would
    // (kTextFilter, lpstrFile and lpstrFileTitle, lpstrInitialDir
    // "C:\\DOCS", OFN_HIDEREADONLY), lets `prepare` change it, and calls
    // the dialog; this returns once the machine is idle.
    void start(FileDialogKind kind, std::function<void(OPENFILENAME&)> prepare = nullptr);

    // The file dialog showing now, or 0.
    HWND dialog() const;
    HWND control(int id) const;
    // Replaces the file-name edit's text by typing, then presses Enter.
    void enter_name(const std::string& text);
    void click_ok();

    std::vector<std::string> files() const;        // the file list's items
    std::vector<std::string> directories() const;  // the directory list's items
    std::string directory_text() const;            // 1088
    std::string name_text() const;                 // 1152

    FileDialogCall call_;
    Handler owner_handler_;  // the owner window's behaviour, if set before start()
    HWND owner_ = 0;
    HINSTANCE instance_ = 0;  // the program's
    HTASK task_ = 0;
    std::unique_ptr<TempDir> other_drives_;
};

}  // namespace vtl::test
