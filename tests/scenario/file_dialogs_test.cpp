// The file functions' own dialogs inside an attached File Open dialog,
// run through their exported procedures as the popup menu's commands run
// them: Make Directory, the delete confirmation and File Properties.
#include <filesystem>
#include <cstring>
#include <ctime>

#include <utime.h>

#include "platform/dos.h"

#include "core/vtllib.h"
#include "resources/vtllib.h"
#include "scenario/core_dialog_fixture.h"

namespace vtl::test {
namespace {

// Opens the core's Make Directory and File Properties dialogs over a File Open dialog that is
// already up, and checks what they show, return and leave on the disk. Each test boots, opens File
// Open in C:\DOCS and posts a modal dialog call into the application. The test then works the
// dialog from outside while that call waits, so result_ stays empty until the dialog closes.
// Effects are read from the host's files, from DOS calls or from the stored configuration, after
// File Open is cancelled and uninit() has returned 1 where they have to outlast the session.
class FileDialogs : public CoreDialogTest {
protected:
    // LETTER.TXT is the plain file of the tests; the empty KEEP.TXT is there for its directory,
    // C:\DOCS\OLD, which File Properties is later opened on.
    void SetUp() override {
        CoreDialogTest::SetUp();
        write_host_file("C:\\DOCS\\LETTER.TXT", "dear");
        write_host_file("C:\\DOCS\\OLD\\KEEP.TXT", "");
    }
    // Boots and opens File Open in C:\DOCS; the dialog.
    HWND open_in_docs() {
        start();
        prepare(run_);
        // The filter is a list of description and pattern pairs ended by two NULs: the one written
        // last here and the one the compiler adds to the literal.
        run_.ofn.lpstrFilter = "All Files (*.*)\0*.*\0";
        run_.ofn.lpstrInitialDir = "C:\\DOCS";
        return open(run_);
    }
    // Runs one of the core's dialogs in the application, owned by the file
    // dialog, as a command of its menu would; the dialog that came up.
    HWND run_core_dialog(HWND dialog, int id, const char* procedure, LPARAM parameter, const char* caption) {
        auto proc = core<DLGPROC>(procedure);
        // Forgets the previous dialog's result, so that a test checking has_value() cannot be
        // satisfied by an earlier run.
        result_.reset();
        // Posted rather than run, because DialogBoxParam returns only when the dialog ends. The
        // lambda runs after this function's locals may be gone, hence the captures by value.
        app_->post([this, dialog, id, proc, parameter] {
            result_ = DialogBoxParam(GetModuleHandle("VTLLIB"), MAKEINTRESOURCE(id), dialog, proc, parameter);
        });
        return find_top_window("#32770", caption);
    }
    bool host_dir(const std::string& dos) const { return std::filesystem::is_directory(host(dos)); }

    // A member because the File Open dialog is still up when open_in_docs() returns, and the
    // OPENFILENAME in it has to last as long.
    DialogRun run_;
    // Empty while the dialog is up, then what DialogBoxParam returned.
    std::optional<int> result_;
};

TEST_F(FileDialogs, MakeDirectoryMakesEveryLevelAndRemembersItsChoice) {
    HWND dialog = open_in_docs();
    ASSERT_TRUE(dialog);
    LPARAM context = context_of(dialog);
    ASSERT_TRUE(context);
    // Index 1 is the docs entry, below the root; the name offered in Make Directory comes from
    // this selection.
    click_list_item(GetDlgItem(dialog, 1121), 1);
    HWND make = run_core_dialog(dialog, IDD_MAKEDIR, "FPMKDIRPROC", context, "Make Directory");
    ASSERT_TRUE(make);
    EXPECT_EQ(window_text(GetDlgItem(make, IDC_MAKEDIR_NAME)), "C:\\DOCS\\") << "the directory list's selection";
    EXPECT_EQ(check_state(GetDlgItem(make, IDC_KEY_CHANGETONEWDIR)), 1) << "set from the start";
    // Neither C:\A nor C:\A\B exists yet, so a single OK has to make three directories.
    SetDlgItemText(make, IDC_MAKEDIR_NAME, "C:\\A\\B\\C");
    // The box starts checked, so one click clears it. The second dialog and the stored record
    // below must both show the cleared state.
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
    // The zero is the cleared check box, read from the record after the core has shut down.
    EXPECT_EQ(config->find(103, 0)->word(), 0u);
}

TEST_F(FileDialogs, MakeDirectoryStopsWhereAComponentCannotBeMadeOrEntered) {
    HWND dialog = open_in_docs();
    ASSERT_TRUE(dialog);
    LPARAM context = context_of(dialog);
    // not_made is null where there is no path to look for afterwards, as with the missing drive
    // Q:.
    struct Case {
        const char* path;
        const char* message_start;
        const char* not_made;
    };
    // The first case fails because LETTER.TXT is a file and can hold no directory, the second at
    // the drive and the third on the wildcard in the name.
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
        // Only the start is compared; what follows it in the message is left open.
        EXPECT_EQ(box->text.substr(0, std::string(c.message_start).size()), c.message_start);
        answer_message_box("OK");
        ASSERT_TRUE(result_.has_value()) << "the dialog closes whatever the outcome";
        EXPECT_EQ(*result_, IDCANCEL);
        if (c.not_made) {
            EXPECT_FALSE(std::filesystem::exists(host(c.not_made)));
        }
    }
    // A relative path starts in the dialog's directory, and the dialog's
    // directory is as it was afterwards.
    HWND make = run_core_dialog(dialog, IDD_MAKEDIR, "FPMKDIRPROC", context, "Make Directory");
    // This comes after three failed runs on the same File Open dialog, so it also shows that a
    // failure does not move the directory a relative path starts from.
    SetDlgItemText(make, IDC_MAKEDIR_NAME, "Projects\\2024\\Drafts");
    click(GetDlgItem(make, IDOK));
    EXPECT_FALSE(current_message_box());
    EXPECT_TRUE(host_dir("C:\\DOCS\\PROJECTS\\2024\\DRAFTS")) << "long components get short names on the disk";
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

// Adds the means to give a file an exact age by the machine's own clock, and to read that age back
// from the dialog.
class FileProperties : public FileDialogs {
protected:
    // The machine's time now, in seconds since 1970, at an even second (a
    // DOS file time has two-second steps).
    long long machine_now() {
        // At an odd second such as 10:15:07 the clock is moved on by one second and read again, so
        // 10:15:08 is returned. An odd time would be rounded when stored as a DOS time and show up
        // as a second of age.
        for (;;) {
            dosdate_t date{};
            dostime_t time{};
            app_->run([&] {
                _dos_getdate(&date);
                _dos_gettime(&time);
            });
            if (time.second % 2 == 0) {
                std::tm tm{};
                // DOS gives the full year and months from 1; tm counts years from 1900 and months
                // from 0.
                tm.tm_year = date.year - 1900;
                tm.tm_mon = date.month - 1;
                tm.tm_mday = date.day;
                tm.tm_hour = time.hour;
                tm.tm_min = time.minute;
                tm.tm_sec = time.second;
                // A negative value lets mktime work out whether daylight saving time applies on
                // that date.
                tm.tm_isdst = -1;
                return std::mktime(&tm);
            }
            host::advance_clock(1000);
        }
    }
    void set_modified(const std::string& dos, long long when) {
        utimbuf times{static_cast<time_t>(when), static_cast<time_t>(when)};
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_EQ(utime(host(dos).c_str(), &times), 0);
    }
    // The seven age fields as text, from years down to seconds.
    std::vector<std::string> age(HWND p) {
        std::vector<std::string> out;
        for (int id : {IDC_PROP_YEARS, IDC_PROP_MONTHS, IDC_PROP_WEEKS, IDC_PROP_DAYS, IDC_PROP_HOURS,
                       IDC_PROP_MINUTES, IDC_PROP_SECONDS})
            out.push_back(window_text(GetDlgItem(p, id)));
        return out;
    }
    // The path travels as a bare pointer in the dialog's parameter, so it must stay valid while
    // the dialog is up. The callers pass string literals, which do.
    HWND properties(HWND dialog, const char* path) {
        return run_core_dialog(dialog, IDD_FILEPROPERTIES, "FNFILEPROC", reinterpret_cast<LPARAM>(path),
                               "File Properties");
    }
};

TEST_F(FileProperties, NamesSizeAndAgeOfAFileModifiedFourHundredDaysAgo) {
    write_host_file("C:\\DOCS\\QUARTE~1.DOC", std::string(1234567, 'q'));
    write_host_file("C:\\DOCS\\DESCRIPT.ION", "QUARTE~1.DOC Quarterly report.doc\r\n");
    HWND dialog = open_in_docs();
    ASSERT_TRUE(dialog);
    // The date and number formats of the machine's [intl] section.
    app_->run([] {
        // Fixed before the dialog opens, since the expected texts depend on it: sThousand gives
        // the commas in 1,234,567, and iTime 0 selects the 12-hour clock with AM and PM.
        WriteProfileString("intl", "sShortDate", "dd/MM/yyyy");
        WriteProfileString("intl", "sThousand", ",");
        WriteProfileString("intl", "iTime", "0");
        WriteProfileString("intl", "sTime", ":");
        WriteProfileString("intl", "s1159", "AM");
        WriteProfileString("intl", "s2359", "PM");
    });
    time_t modified = static_cast<time_t>(machine_now() - 400LL * 86400);
    set_modified("C:\\DOCS\\QUARTE~1.DOC", modified);
    set_modified("C:\\DOCS\\LETTER.TXT", machine_now() + 86400);
    HWND p = properties(dialog, "C:\\DOCS\\QUARTE~1.DOC");
    ASSERT_TRUE(p);
    EXPECT_EQ(window_text(GetDlgItem(p, IDC_PROP_NAME)), "Quarterly report.doc");
    EXPECT_EQ(window_text(GetDlgItem(p, IDC_PROP_DOSNAME)), "QUARTE~1.DOC");
    EXPECT_EQ(window_text(GetDlgItem(p, IDC_PROP_DIRECTORY)), "C:\\DOCS");
    EXPECT_EQ(window_text(GetDlgItem(p, IDC_PROP_SIZE)), "1,234,567 bytes");
    // The units nest by whole weeks: a month is 28 days and a year twelve of those, 336 days. So
    // 400 days are 336 + 2 * 28 + 7 + 1. The three zeros need a clock that stands still between
    // machine_now() and the dialog.
    EXPECT_EQ(age(p), (std::vector<std::string>{"1", "2", "1", "1", "0", "0", "0"}));
    char expected[64];
    // Built from the same local time that machine_now() converted, in the day-first format set
    // above.
    std::strftime(expected, sizeof expected, "%d/%m/%Y %I:%M%p", std::localtime(&modified));
    EXPECT_EQ(window_text(GetDlgItem(p, IDC_PROP_MODIFIED)), expected);
    click(GetDlgItem(p, IDCANCEL));

    // A file without a long name, a file from the future, a directory.
    p = properties(dialog, "C:\\DOCS\\LETTER.TXT");
    ASSERT_TRUE(p);
    // LETTER.TXT has no line in DESCRIPT.ION, so the name field shows a placeholder.
    EXPECT_EQ(window_text(GetDlgItem(p, IDC_PROP_NAME)), "(Description not defined)");
    // The file is dated one day ahead; its age is shown as zero in all seven fields rather than as
    // a negative one.
    EXPECT_EQ(age(p), (std::vector<std::string>(7, "0")));
    click(GetDlgItem(p, IDCANCEL));
    p = properties(dialog, "C:\\DOCS\\OLD");
    ASSERT_TRUE(p);
    EXPECT_EQ(window_text(GetDlgItem(p, IDC_PROP_SIZE)), "(Directory)");
    click(GetDlgItem(p, IDCANCEL));
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);
}

TEST_F(FileProperties, UpdateSetsTheAttributesAndAsksOnceBeforeHidingAFile) {
    HWND dialog = open_in_docs();
    ASSERT_TRUE(dialog);
    HWND p = properties(dialog, "C:\\DOCS\\LETTER.TXT");
    ASSERT_TRUE(p);
    // Reads the host file's permission anew at each call: the owner's write permission is how the
    // read-only attribute shows on the host.
    auto writable = [&] {
        return (std::filesystem::status(host("C:\\DOCS\\LETTER.TXT")).permissions() &
                std::filesystem::perms::owner_write) != std::filesystem::perms::none;
    };
    // OK applies the boxes and leaves the dialog open, so the same window serves for the whole
    // test and each step builds on the attributes set before.
    click(GetDlgItem(p, IDC_PROP_READONLY));
    click(GetDlgItem(p, IDOK));
    EXPECT_FALSE(current_message_box()) << "read-only alone is not asked about";
    EXPECT_FALSE(writable());
    click(GetDlgItem(p, IDC_PROP_READONLY));
    click(GetDlgItem(p, IDC_PROP_HIDDEN));
    click(GetDlgItem(p, IDOK));
    auto box = current_message_box();
    ASSERT_TRUE(box);
    // 53 is the length of the expected text, so the two must change together.
    EXPECT_EQ(box->text.substr(0, 53), "You are about to make the selected file Hidden and/or");
    answer_message_box("&No");
    EXPECT_TRUE(IsWindow(p)) << "No leaves the dialog open";
    EXPECT_FALSE(writable()) << "and changes nothing";
    // The boxes still hold the refused change, so OK asks again; Yes then clears read-only and
    // sets Hidden together.
    click(GetDlgItem(p, IDOK));
    answer_message_box("&Yes");
    EXPECT_TRUE(writable());
    // Two clicks bring System back to where it was. Hidden is already set on the file, so this OK
    // hides nothing new and must not ask.
    click(GetDlgItem(p, IDC_PROP_SYSTEM));
    click(GetDlgItem(p, IDC_PROP_SYSTEM));
    click(GetDlgItem(p, IDOK));
    EXPECT_FALSE(current_message_box()) << "the Hidden state set is the one compared with";
    click(GetDlgItem(p, IDC_PROP_ARCHIVE));
    click(GetDlgItem(p, IDC_PROP_SYSTEM));
    click(GetDlgItem(p, IDOK));
    answer_message_box("&Yes");
    click(GetDlgItem(p, IDCANCEL));
    ASSERT_TRUE(result_.has_value());
    // Although the dialog was closed with Cancel, the result tells the caller that an earlier OK
    // changed the file.
    EXPECT_EQ(*result_, IDOK) << "something changed";
    unsigned before = 0;
    app_->run([&] { _dos_getfileattr("C:\\DOCS\\LETTER.TXT", &before); });
    // Archive was toggled too but is masked out, since its starting state is not fixed here.
    // Read-only is in the mask to show that it stayed cleared.
    EXPECT_EQ(before & (_A_HIDDEN | _A_SYSTEM | _A_RDONLY), unsigned(_A_HIDDEN | _A_SYSTEM));
    cancel(dialog);
    EXPECT_EQ(uninit(), 1);

    // The attributes stay with the file across a reboot.
    reboot();
    unsigned after = 0;
    launcher_->run([&] { _dos_getfileattr("C:\\DOCS\\LETTER.TXT", &after); });
    // Compares the whole value, including the archive bit left out above.
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace vtl::test
