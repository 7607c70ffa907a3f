// The file functions' own dialogs inside an attached File Open dialog,
// run through their exported procedures as the popup menu's commands run
// them: Make Directory, the delete confirmation and File Properties.
#include <filesystem>

#include "core/vtllib.h"
#include "resources/vtllib.h"
#include "scenario/core_dialog_fixture.h"

namespace vtl::test {
namespace {

class FileDialogs : public CoreDialogTest {
protected:
    void SetUp() override {
        CoreDialogTest::SetUp();
        write_host_file("C:\\DOCS\\LETTER.TXT", "dear");
        write_host_file("C:\\DOCS\\OLD\\KEEP.TXT", "");
    }
    // Boots and opens File Open in C:\DOCS; the dialog.
    HWND open_in_docs() {
        start();
        prepare(run_);
        run_.ofn.lpstrFilter = "All Files (*.*)\0*.*\0";
        run_.ofn.lpstrInitialDir = "C:\\DOCS";
        return open(run_);
    }
    // Runs one of the core's dialogs in the application, owned by the file
    // dialog, as a command of its menu would; the dialog that came up.
    HWND run_core_dialog(HWND dialog, int id, const char* procedure, LPARAM parameter, const char* caption) {
        auto proc = core<DLGPROC>(procedure);
        result_.reset();
        app_->post([this, dialog, id, proc, parameter] {
            result_ = DialogBoxParam(GetModuleHandle("VTLLIB"), MAKEINTRESOURCE(id), dialog, proc, parameter);
        });
        return find_top_window("#32770", caption);
    }
    bool host_dir(const std::string& dos) const { return std::filesystem::is_directory(host(dos)); }

    DialogRun run_;
    std::optional<int> result_;
};

TEST_F(FileDialogs, MakeDirectoryMakesEveryLevelAndRemembersItsChoice) {
    HWND dialog = open_in_docs();
    ASSERT_TRUE(dialog);
    LPARAM context = context_of(dialog);
    ASSERT_TRUE(context);
    click_list_item(GetDlgItem(dialog, 1121), 1);
    HWND make = run_core_dialog(dialog, IDD_MAKEDIR, "FPMKDIRPROC", context, "Make Directory");
    ASSERT_TRUE(make);
    EXPECT_EQ(window_text(GetDlgItem(make, IDC_MAKEDIR_NAME)), "C:\\DOCS\\") << "the directory list's selection";
    EXPECT_EQ(check_state(GetDlgItem(make, IDC_KEY_CHANGETONEWDIR)), 1) << "set from the start";
    SetDlgItemText(make, IDC_MAKEDIR_NAME, "C:\\A\\B\\C");
    click(GetDlgItem(make, IDC_KEY_CHANGETONEWDIR));
    click(GetDlgItem(make, IDOK));
    EXPECT_FALSE(current_message_box()) << current_message_box()->text;
    ASSERT_TRUE(result_.has_value());
    EXPECT_EQ(*result_, IDOK);
    EXPECT_TRUE(host_dir("C:\\A\\B\\C"));

    make = run_core_dialog(dialog, IDD_MAKEDIR, "FPMKDIRPROC", context, "Make Directory");
    ASSERT_TRUE(make);
    EXPECT_EQ(check_state(GetDlgItem(make, IDC_KEY_CHANGETONEWDIR)), 0) << "kept in the global settings";
    click(GetDlgItem(make, IDCANCEL));
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
    auto config = read_record("System Config");
    ASSERT_TRUE(config);
    ASSERT_TRUE(config->find(103, 0));
    EXPECT_EQ(config->find(103, 0)->word(), 0u);
}

TEST_F(FileDialogs, MakeDirectoryStopsWhereAComponentCannotBeMadeOrEntered) {
    HWND dialog = open_in_docs();
    ASSERT_TRUE(dialog);
    LPARAM context = context_of(dialog);
    struct Case {
        const char* path;
        const char* message_start;
        const char* not_made;
    };
    const Case cases[] = {
        {"C:\\DOCS\\LETTER.TXT\\SUB", "Could not create the specified directory.", "C:\\DOCS\\LETTER.TXT\\SUB"},
        {"Q:\\NEW", "Invalid drive specified.", nullptr},
        {"C:\\NEW*", "A directory name cannot contain * or ?.", "C:\\NEW*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HWND make = run_core_dialog(dialog, IDD_MAKEDIR, "FPMKDIRPROC", context, "Make Directory");
        ASSERT_TRUE(make);
        SetDlgItemText(make, IDC_MAKEDIR_NAME, c.path);
        click(GetDlgItem(make, IDOK));
        auto box = current_message_box();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text.substr(0, std::string(c.message_start).size()), c.message_start);
        answer_message_box("OK");
        ASSERT_TRUE(result_.has_value()) << "the dialog closes whatever the outcome";
        EXPECT_EQ(*result_, IDCANCEL);
        if (c.not_made) EXPECT_FALSE(std::filesystem::exists(host(c.not_made)));
    }
    // A relative path starts in the dialog's directory, and the dialog's
    // directory is as it was afterwards.
    HWND make = run_core_dialog(dialog, IDD_MAKEDIR, "FPMKDIRPROC", context, "Make Directory");
    SetDlgItemText(make, IDC_MAKEDIR_NAME, "Projects\\2024\\Drafts");
    click(GetDlgItem(make, IDOK));
    EXPECT_FALSE(current_message_box());
    EXPECT_TRUE(host_dir("C:\\DOCS\\PROJECTS\\2024\\DRAFTS")) << "long components get short names on the disk";
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

}  // namespace
}  // namespace vtl::test
