// The file dialog test machine and its program.
#include "scenario/commdlg_fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dosrt.h"

namespace vtl::test {
namespace {

// Sets up the drives, runs a small program that opens a file dialog, and works that dialog from
// the test's side. A test writes its documents, boots, then calls start(), whose task fills call_
// and waits inside the dialog call while control goes back to the test. The control helpers look
// the dialog up afresh by enumerating windows, so they keep no handle from an earlier dialog. What
// the program got back is read from call_ once its returned flag is set.
BOOL CALLBACK find_file_dialog(HWND hwnd, LPARAM out) {
    char cls[16] = "";
    GetClassName(hwnd, cls, sizeof cls);
    // Message boxes can share the dialog class, so the file-name control is what tells a file
    // dialog apart.
    if (lstrcmp(cls, "#32770") == 0 && IsWindowVisible(hwnd) && GetDlgItem(hwnd, IDC_CD_FILE_NAME)) {
        *reinterpret_cast<HWND*>(out) = hwnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

void FileDialogTest::SetUp() {
    MachineTest::SetUp();
    other_drives_ = std::make_unique<TempDir>();
}

void FileDialogTest::TearDown() {
    // Handlers may capture locals of a test body that has already ended, so they go before the
    // machine is torn down.
    clear_test_handlers();
    MachineTest::TearDown();
    // The host directories behind D: and F: must outlast the machine that uses them.
    other_drives_.reset();
}

void FileDialogTest::write_file(const std::string& relative, const std::string& content) {
    std::filesystem::path p = host_path(relative);
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of the statement, so the content is written out on
    // return.
    std::ofstream(p, std::ios::binary) << content;
}

std::string FileDialogTest::read_file(const std::string& relative) const {
    std::ifstream in(host_path(relative), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void FileDialogTest::make_documents() {
    write_file("DOCS/README.TXT", "read me");
    write_file("DOCS/NOTES.TXT", "notes");
    write_file("DOCS/LETTER.DOC", "letter");
    write_file("DOCS/LETTERS/MAY.TXT", "may");
    std::filesystem::create_directories(host_path("DOCS/LETTERS/OLD"));
    std::filesystem::create_directories(host_path("DOCS/WORK"));
}

void FileDialogTest::boot_machine() {
    std::filesystem::path archive = other_drives_->path() / "ARCHIVE";
    std::filesystem::create_directories(archive / "BACKUP");
    std::ofstream(archive / "OLD.TXT") << "old";
    std::filesystem::path cdrom = other_drives_->path() / "CDROM";
    std::filesystem::create_directories(cdrom);
    std::ofstream(cdrom / "SETUP.TXT") << "setup";
    boot([&](host::MachineConfig& c) {
        c.drives.push_back(host::DriveConfig{'D', archive.string(), host::DriveType::Fixed});
        // The directory MISSING is never created, which is what makes E: not ready.
        c.drives.push_back(host::DriveConfig{'E', (other_drives_->path() / "MISSING").string(), host::DriveType::Remote});
        c.drives.push_back(host::DriveConfig{'F', cdrom.string(), host::DriveType::CdRom});
    });
}

void FileDialogTest::start(FileDialogKind kind, std::function<void(OPENFILENAME&)> prepare) {
    // The lambda copies kind and prepare because the task goes on after start() has returned.
    task_ = host::start_task("C:\\APP.EXE", [this, kind, prepare](HINSTANCE instance, HINSTANCE) {
        instance_ = instance;
        owner_ = create_test_window("Owner", owner_handler_, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 0, 0, 600, 400);
        OPENFILENAME& ofn = call_.ofn;
        ofn.lStructSize = OPENFILENAME_SIZE_WIN16;
        ofn.hwndOwner = owner_;
        ofn.lpstrFilter = kTextFilter;
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = call_.file;
        ofn.nMaxFile = sizeof call_.file;
        ofn.lpstrFileTitle = call_.file_title;
        ofn.nMaxFileTitle = sizeof call_.file_title;
        ofn.lpstrInitialDir = "C:\\DOCS";
        ofn.Flags = OFN_HIDEREADONLY;
        // Running after the defaults lets a test override whichever it likes.
        if (prepare) prepare(ofn);
        call_.result = kind == FileDialogKind::Open ? GetOpenFileName(&ofn) : GetSaveFileName(&ofn);
        call_.error = CommDlgExtendedError();
        char cwd[80] = "";
        _getcwd(cwd, sizeof cwd);
        call_.directory_after = cwd;
        // Set last, so a true value means the result, error and directory are filled in.
        call_.returned = true;
        // Keeps the program and its owner window alive for checks after the dialog closes.
        return run_message_loop();
    });
    host::run_until_idle();
}

HWND FileDialogTest::dialog() const {
    HWND found = 0;
    EnumWindows(find_file_dialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

HWND FileDialogTest::control(int id) const { return GetDlgItem(dialog(), id); }

void FileDialogTest::enter_name(const std::string& text) {
    click(control(IDC_CD_FILE_NAME));
    // Home and then Shift+End select the whole text, so typing replaces it.
    press_keys("Home");
    press_keys("Shift+End");
    type_text(text);
    press_keys("Enter");
}

void FileDialogTest::click_ok() { click(control(IDOK)); }

std::vector<std::string> FileDialogTest::files() const { return list_items(control(IDC_CD_FILE_LIST)); }
std::vector<std::string> FileDialogTest::directories() const { return list_items(control(IDC_CD_DIRECTORY_LIST)); }
std::string FileDialogTest::directory_text() const { return window_text(control(IDC_CD_DIRECTORY_TEXT)); }
std::string FileDialogTest::name_text() const { return window_text(control(IDC_CD_FILE_NAME)); }

}  // namespace vtl::test
