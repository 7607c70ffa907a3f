// What OK does with a file name the flags do not accept: the message in
// Windows 3.1's words, owned by the dialog, which stays open, and the
// user's files as they were. Also the errors of the call itself.
#include <cstring>
#include <filesystem>

#include "platform/dos.h"
#include "scenario/commdlg_fixture.h"

namespace vtl::test {
namespace {

using FileChecks = FileDialogTest;

// Types the name, expects the message, answers it and checks the dialog
// is still open.
void expect_refusal(HWND dialog, const std::string& typed, const std::string& text, const std::string& answer = "OK") {
    // The name has been entered or picked before this call; typed only labels a failure. A failed
    // ASSERT_TRUE leaves this helper alone, and the calling test goes on.
    SCOPED_TRACE(typed);
    auto box = current_message_box();
    ASSERT_TRUE(box) << "no message for " << typed;
    EXPECT_EQ(box->text, text);
    EXPECT_EQ(box->owner, dialog);
    EXPECT_TRUE(answer_message_box(answer));
    // Answering one box must not bring up a second one for the same name.
    EXPECT_FALSE(current_message_box());
    EXPECT_TRUE(IsWindow(dialog));
}

TEST_F(FileChecks, AFileThatMustExistAndDoesNotIsRefusedWithItsMessage) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open, [](OPENFILENAME& ofn) { ofn.Flags |= OFN_FILEMUSTEXIST; });
    HWND d = dialog();
    enter_name("nosuch.txt");
    expect_refusal(d, "nosuch.txt", "nosuch.txt\nFile not found.\nPlease verify the correct filename was given.");
    // The box is gone once it has been answered, so its caption and style come from the history,
    // where the last entry is the newest.
    auto box = message_box_history().back();
    EXPECT_EQ(box.caption, "Open");
    // MB_OK is zero, so the exact comparison also proves that no other button or modality bits are
    // set.
    EXPECT_EQ(box.style, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_FALSE(call_.returned);
    // The same dialog is used again: after a refusal it must still accept a good name.
    enter_name("notes.txt");
    ASSERT_TRUE(call_.returned);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\NOTES.TXT");
}

TEST_F(FileChecks, WithoutFileMustExistANewNameIsReturned) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open);
    enter_name("new.txt");
    ASSERT_TRUE(call_.returned);
    EXPECT_TRUE(call_.result);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\NEW.TXT");
    // The call hands back a name and leaves creating the file to the program.
    EXPECT_FALSE(std::filesystem::exists(host_path("DOCS/NEW.TXT")));
}

TEST_F(FileChecks, NamesAndPathsThatCannotBeAreRefused) {
    make_documents();
    boot_machine();
    // This flag is what has a missing directory refused, as in the "nodir" case below.
    start(FileDialogKind::Save, [](OPENFILENAME& ofn) { ofn.Flags |= OFN_PATHMUSTEXIST; });
    HWND d = dialog();
    const std::string invalid = "\nThis filename is not valid.";
    const std::string no_path = "\nPath not found.\nPlease verify the correct path was given.";
    struct Case {
        const char* typed;
        std::string message;
    };
    // The invalid names break the 8.3 rules one at a time: a forbidden character, a base of 11
    // characters, an extension of four, two dots, a space, a device name and a doubled backslash.
    // The next three are well formed but lead nowhere; four ".." steps, for instance, climb past
    // the root from C:\DOCS. Drive E: exists but cannot be read, so its message names the drive
    // and not the typed text.
    const Case cases[] = {
        {"a|b.txt", "a|b.txt" + invalid},
        {"toolongname.txt", "toolongname.txt" + invalid},
        {"memo.text", "memo.text" + invalid},
        {"a.b.c", "a.b.c" + invalid},
        {"two words.txt", "two words.txt" + invalid},
        {"con", "con" + invalid},
        {"letters\\\\x.txt", "letters\\\\x.txt" + invalid},
        {"nodir\\a.txt", "nodir\\a.txt" + no_path},
        {"..\\..\\..\\..\\a.txt", "..\\..\\..\\..\\a.txt" + no_path},
        {"q:\\a.txt", "q:\\a.txt" + no_path},
        {"e:\\a.txt", "Cannot read from drive E:."},
    };
    // One dialog takes the whole table, so a case that closed it would also spoil the cases after
    // it.
    for (const Case& c : cases) {
        enter_name(c.typed);
        expect_refusal(d, c.typed, c.message);
    }
    EXPECT_FALSE(call_.returned);
    EXPECT_FALSE(std::filesystem::exists(host_path("DOCS/A.TXT")));
}

TEST_F(FileChecks, NoValidateReturnsTheNameAsTyped) {
    make_documents();
    boot_machine();
    // The name entered next is one that validation refuses in the table above, so its return
    // without a message shows that the check was skipped.
    start(FileDialogKind::Save, [](OPENFILENAME& ofn) { ofn.Flags |= OFN_NOVALIDATE; });
    enter_name("a|b.txt");
    ASSERT_TRUE(call_.returned);
    EXPECT_TRUE(call_.result);
    EXPECT_TRUE(message_box_history().empty());
    // Only the first 8 characters, "C:\DOCS\", are compared: the directory is still put in front
    // of a name that was not validated.
    EXPECT_EQ(std::string(call_.file).substr(0, 8), "C:\\DOCS\\");
}

TEST_F(FileChecks, SaveAsOverAnExistingFileAsksAndNoKeepsTheFile) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Save, [](OPENFILENAME& ofn) { ofn.Flags |= OFN_OVERWRITEPROMPT; });
    HWND d = dialog();
    EXPECT_EQ(window_text(d), "Save As");
    // Item 1 is readme.txt; the click must copy it to the name field, because OK works from that
    // field.
    click_list_item(control(IDC_CD_FILE_LIST), 1);
    ASSERT_EQ(name_text(), "readme.txt");
    click_ok();
    auto box = current_message_box();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, "Save As");
    // The mask keeps the button bits and drops the icon, so only the Yes/No choice is compared.
    EXPECT_EQ(box->style & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    expect_refusal(d, "readme.txt", "C:\\DOCS\\README.TXT\nThis file already exists.\n\nReplace existing file?",
                   "No");
    EXPECT_FALSE(call_.returned);
    EXPECT_EQ(read_file("DOCS/README.TXT"), "read me");
    // The name is still in the field after No, so a second OK asks the same question again.
    click_ok();
    ASSERT_TRUE(answer_message_box("Yes"));
    ASSERT_TRUE(call_.returned);
    EXPECT_TRUE(call_.result);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\README.TXT");
    EXPECT_EQ(read_file("DOCS/README.TXT"), "read me") << "the dialog only names the file";
}

TEST_F(FileChecks, CreatePromptAsksBeforeANewFileIsReturned) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Open, [](OPENFILENAME& ofn) { ofn.Flags |= OFN_CREATEPROMPT; });
    HWND d = dialog();
    enter_name("new.txt");
    expect_refusal(d, "new.txt", "C:\\DOCS\\NEW.TXT\nThis file does not exist.\n\nCreate the file?", "No");
    EXPECT_FALSE(call_.returned);
    // The name is entered afresh after No, and this time Yes lets the call return. Even then the
    // file is not created, as the last check shows.
    enter_name("new.txt");
    ASSERT_TRUE(answer_message_box("Yes"));
    ASSERT_TRUE(call_.returned);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\NEW.TXT");
    EXPECT_FALSE(std::filesystem::exists(host_path("DOCS/NEW.TXT")));
}

TEST_F(FileChecks, SaveAsOnADriveThatTakesNoWritesIsRefused) {
    make_documents();
    boot_machine();
    start(FileDialogKind::Save);
    HWND d = dialog();
    // No flag is set here, so a Save dialog tests for write protection without being asked to.
    enter_name("f:\\new.txt");
    expect_refusal(d, "f:\\new.txt",
                   "F:\\NEW.TXT\nThe file cannot be created.\nMake sure the path and filename are correct and the disk "
                   "is not write-protected.");
    EXPECT_FALSE(call_.returned);
    // A name on a writable disk is tried and left as it was.
    enter_name("c:\\docs\\new.txt");
    ASSERT_TRUE(call_.returned);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\NEW.TXT");
    EXPECT_FALSE(std::filesystem::exists(host_path("DOCS/NEW.TXT")));
}

TEST_F(FileChecks, NoReadOnlyReturnRefusesAReadOnlyFile) {
    make_documents();
    boot_machine();
    // The attribute must really be set, or the refusal below would have nothing to act on; hence
    // the assertion that the call returned 0.
    ASSERT_EQ(_dos_setfileattr("C:\\DOCS\\NOTES.TXT", _A_RDONLY), 0u);
    start(FileDialogKind::Save, [](OPENFILENAME& ofn) { ofn.Flags |= OFN_NOREADONLYRETURN; });
    HWND d = dialog();
    enter_name("notes.txt");
    expect_refusal(d, "notes.txt",
                   "C:\\DOCS\\NOTES.TXT\nThis file exists with Read Only attribute.\nPlease use a different filename.");
    EXPECT_FALSE(call_.returned);
}

TEST_F(FileChecks, AFileAnotherProgramHoldsIsInUseUnlessTheCallerIsShareAware) {
    make_documents();
    boot_machine();
    host::start_task("C:\\HOLDER.EXE", [](HINSTANCE, HINSTANCE) {
        int handle = -1;
        // SH_DENYRW shuts out other opens for reading and writing while this handle is open.
        _dos_open("C:\\DOCS\\NOTES.TXT", DOS_O_RDWR | SH_DENYRW, &handle);
        // The message loop keeps the task alive. If it ended, its handles would be closed and the
        // file would be free again.
        return run_message_loop();
    });
    // Lets the holder run as far as its loop, so the file is already open when the dialog tries
    // it.
    host::run_until_idle();
    start(FileDialogKind::Open);
    HWND d = dialog();
    enter_name("notes.txt");
    expect_refusal(d, "notes.txt",
                   "C:\\DOCS\\NOTES.TXT\nThis file is already in use.\nSelect a new name or close the file in use by "
                   "another application.");
    EXPECT_FALSE(call_.returned);
    // Cancel ends the first call, as the file stays in use and its name cannot be accepted.
    click(control(IDCANCEL));
    ASSERT_TRUE(call_.returned);

    // Clears the result of the cancelled call; otherwise its returned flag would satisfy the
    // assertion below before the second call had finished.
    call_ = FileDialogCall{};
    start(FileDialogKind::Open, [](OPENFILENAME& ofn) { ofn.Flags |= OFN_SHAREAWARE; });
    enter_name("notes.txt");
    ASSERT_TRUE(call_.returned);
    EXPECT_TRUE(call_.result);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\NOTES.TXT");
}

TEST_F(FileChecks, TheDefaultExtensionIsAddedToANameWithoutOne) {
    make_documents();
    boot_machine();
    // extension is the expected nFileExtension, an offset into the returned path, and different
    // tells whether OFN_EXTENSIONDIFFERENT must be set.
    struct Case {
        const char* typed;
        const char* file;
        UINT extension;
        bool different;
    };
    // "C:\DOCS\" takes offsets 0 to 7, MEMO 8 to 11 and the dot 12, so an extension starts at 13.
    // A trailing dot asks for no extension: the dot is dropped, the offset 12 points at the
    // terminating null, and the result counts as different from the default. The last case shows
    // that letter case makes no difference.
    const Case cases[] = {
        {"memo", "C:\\DOCS\\MEMO.TXT", 13, false},
        {"memo.", "C:\\DOCS\\MEMO", 12, true},
        {"memo.doc", "C:\\DOCS\\MEMO.DOC", 13, true},
        {"memo.TXT", "C:\\DOCS\\MEMO.TXT", 13, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        call_ = FileDialogCall{};
        // Only the first three characters of the default count, so "txtx" adds ".TXT" and matches
        // it too.
        start(FileDialogKind::Save, [](OPENFILENAME& ofn) { ofn.lpstrDefExt = "txtx"; });
        enter_name(c.typed);
        ASSERT_TRUE(call_.returned);
        EXPECT_STREQ(call_.file, c.file);
        EXPECT_EQ(call_.ofn.nFileExtension, c.extension);
        EXPECT_EQ((call_.ofn.Flags & OFN_EXTENSIONDIFFERENT) != 0, c.different);
    }
}

TEST_F(FileChecks, AResultLongerThanTheBufferFailsWithTheSizeNeeded) {
    make_documents();
    boot_machine();
    // Ten bytes hold the initial empty name but not the full path, so the failure comes only after
    // a name is accepted.
    start(FileDialogKind::Open, [](OPENFILENAME& ofn) { ofn.nMaxFile = 10; });
    enter_name("readme.txt");
    ASSERT_TRUE(call_.returned);
    EXPECT_FALSE(call_.result);
    EXPECT_EQ(call_.error, static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    WORD needed = 0;
    // On this error the first two bytes of the buffer hold the required size instead of text. The
    // path has 18 characters, and with its null the size is 19, which is what sizeof gives for the
    // literal.
    std::memcpy(&needed, call_.file, sizeof needed);
    EXPECT_EQ(needed, sizeof "C:\\DOCS\\README.TXT");
    EXPECT_FALSE(dialog());
}

TEST_F(FileChecks, AStructureTheDialogCannotUseFailsAtOnceWithItsError) {
    make_documents();
    boot_machine();
    // prepare spoils a structure that start() has otherwise filled in, and is a std::function
    // because two cases capture the fixture to get at instance_.
    struct Case {
        const char* what;
        std::function<void(OPENFILENAME&)> prepare;
        DWORD error;
    };
    // The three template cases follow the order of the checks. With neither instance nor name the
    // missing instance is reported; with an instance the missing name is; with both, the resource
    // lookup fails.
    const Case cases[] = {
        {"size", [](OPENFILENAME& o) { o.lStructSize = 40; }, CDERR_STRUCTSIZE},
        {"no file buffer", [](OPENFILENAME& o) { o.lpstrFile = nullptr; }, CDERR_INITIALIZATION},
        {"invalid initial name", [](OPENFILENAME& o) { lstrcpy(o.lpstrFile, "a|b.txt"); }, FNERR_INVALIDFILENAME},
        {"hook flag without hook", [](OPENFILENAME& o) { o.Flags |= OFN_ENABLEHOOK; }, CDERR_NOHOOK},
        {"template without instance", [](OPENFILENAME& o) { o.Flags |= OFN_ENABLETEMPLATE; }, CDERR_NOHINSTANCE},
        {"template without name",
         [this](OPENFILENAME& o) {
             o.Flags |= OFN_ENABLETEMPLATE;
             o.hInstance = instance_;
         },
         CDERR_NOTEMPLATE},
        {"template not found",
         [this](OPENFILENAME& o) {
             o.Flags |= OFN_ENABLETEMPLATE;
             o.hInstance = instance_;
             o.lpTemplateName = "NOSUCH";
         },
         CDERR_FINDRESFAILURE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        call_ = FileDialogCall{};
        start(FileDialogKind::Open, c.prepare);
        // Nothing is typed or clicked before this, so the call must have failed without waiting
        // for the user.
        ASSERT_TRUE(call_.returned);
        EXPECT_FALSE(call_.result);
        EXPECT_EQ(call_.error, c.error);
    }
    // A structure of the host's own size is as good as a 16-bit one, and
    // an initial name that is valid opens the dialog with it.
    call_ = FileDialogCall{};
    start(FileDialogKind::Open, [](OPENFILENAME& o) {
        o.lStructSize = sizeof(OPENFILENAME);
        lstrcpy(o.lpstrFile, "letters\\may.txt");
    });
    ASSERT_TRUE(dialog());
    EXPECT_EQ(name_text(), "letters\\may.txt");
    // The name is relative, so accepting it unchanged resolves it against C:\DOCS.
    press_keys("Enter");
    ASSERT_TRUE(call_.returned);
    EXPECT_STREQ(call_.file, "C:\\DOCS\\LETTERS\\MAY.TXT");
}

}  // namespace
}  // namespace vtl::test
