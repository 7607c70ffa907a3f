// Rename, copy and move of a file as the popup menu asks for them: a
// request posted to the running launcher, the transfer dialog it opens,
// and the files on drives C: and D: behind it.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/vtllib.h"
#include "resources/vtllib.h"
#include "scenario/launcher_fixture.h"

namespace vtl::test {

class FileTransferTest : public LauncherTest {
protected:
    // Boots with a drive D: (free_d bytes free, negative for the host's)
    // and starts the launcher.
    void start(host::WindowsVersion version = host::WindowsVersion::Win31, long long free_d = -1) {
        boot([&](host::MachineConfig& c) {
            c.version = version;
            host::DriveConfig d{'D', d_.path().string(), host::DriveType::Fixed};
            d.free_bytes = free_d;
            c.drives.push_back(d);
        });
        launcher_ = start_launcher();
        ASSERT_TRUE(launcher_);
    }

    std::filesystem::path host_of(const std::string& dos_path) const {
        std::string rest = dos_path.substr(3);
        for (char& c : rest)
            if (c == '\\') c = '/';
        return (dos_path[0] == 'D' ? d_.path() : c_drive()) / rest;
    }
    void put(const std::string& dos_path, const std::string& content) {
        std::filesystem::create_directories(host_of(dos_path).parent_path());
        std::ofstream(host_of(dos_path), std::ios::binary | std::ios::trunc) << content;
    }
    bool exists(const std::string& dos_path) const { return std::filesystem::exists(host_of(dos_path)); }
    std::string content(const std::string& dos_path) const {
        std::ifstream in(host_of(dos_path), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Makes a file read-only as DOS sees it (the host's write permission).
    void make_read_only(const std::string& dos_path) {
        std::filesystem::permissions(host_of(dos_path), std::filesystem::perms::owner_write |
                                                            std::filesystem::perms::group_write |
                                                            std::filesystem::perms::others_write,
                                     std::filesystem::perm_options::remove);
    }

    // Posts a request for the operation on name to the launcher, as the
    // popup menu does; the transfer dialog that opens, or 0.
    HWND request(WORD operation, const std::string& name, const char* caption) {
        auto create = module_export<LPVOID(WINAPI*)()>("VTLLIB", "FILEFUNC_CREATE");
        auto list = module_export<HANDLE(WINAPI*)(LPCSTR)>("VTLLIBS", "MSTR_CREATE");
        auto* r = static_cast<FILEFUNCREQUEST*>(create());
        r->owner = launcher_;
        r->names = list(name.c_str());
        r->flags = REQUEST_FREE;
        r->operation = operation;
        PostMessage(launcher_, VTLM_FILEFUNC, 0, reinterpret_cast<LPARAM>(r));
        host::run_until_idle();
        return find_top_window("#32770", caption);
    }
    // Types into the Name (and the DOS name when given) and presses OK.
    void fill_and_ok(HWND dialog, const std::string& name, const char* dos_name = nullptr) {
        SetDlgItemText(dialog, IDC_TO_NAME, name.c_str());
        if (dos_name) SetDlgItemText(dialog, IDC_DOSNAME, dos_name);
        click(GetDlgItem(dialog, IDOK));
    }
    // The message box showing now: its text, answered with the button.
    std::string answer(const std::string& button = "OK") {
        auto box = current_message_box();
        if (!box) return "(no message box)";
        std::string text = box->text;
        answer_message_box(button);
        return text;
    }
    static bool starts_with(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
    static std::string text(HWND dialog, int id) { return window_text(GetDlgItem(dialog, id)); }
    static int focused_id(HWND dialog) {
        HWND focus = GetFocus();
        return focus && GetParent(focus) == dialog ? GetDlgCtrlID(focus) : -1;
    }

    TempDir d_;
    HWND launcher_ = 0;
};

}  // namespace vtl::test
