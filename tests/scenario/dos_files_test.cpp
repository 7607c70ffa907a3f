// Handles, sharing between tasks, read-only files, renames and deletes as
// DOS gives them.
#include <sys/stat.h>

#include "dos_fixture.h"
#include "harness/test_windows.h"
#include "platform/win/kernel_files.h"

namespace vtl::test {
namespace {

namespace fs = std::filesystem;
using DosFiles = DosTest;

// A program that opens a file with a mode and holds it until its window
// is told (WM_USER) to let go.
struct Holder {
    // The task's lambdas keep a reference to this object, so it must outlive the task. The fields
    // hold their starting values until the task has run.
    HTASK task = 0;
    HWND window = 0;
    // Valid only when result is 0, and only inside the holder task, because handle numbers belong
    // to a task's own table.
    int handle = -1;
    unsigned result = 0;
};

// Callers run the machine until idle before they read result or post to window. The path is
// captured as a bare pointer, so it must stay valid until the task has opened it; the tests pass
// literals.
void hold(Holder& h, const char* path, unsigned mode) {
    h.task = host::start_task("C:\\HOLDER.EXE", [&h, path, mode](HINSTANCE, HINSTANCE) {
        // The open happens inside the new task so that the handle, and the sharing lock with it,
        // belongs to that task and not to the test's.
        h.result = _dos_open(path, mode, &h.handle);
        h.window = create_test_window("Holder", [&h](HWND, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (msg != WM_USER) return {};
            // A failed open leaves no handle to close. The quit message then ends the message
            // loop, and the task with it.
            if (h.result == 0) _dos_close(h.handle);
            PostQuitMessage(0);
            return 0;
        });
        // The loop keeps the task alive, and so keeps the file open, until WM_USER arrives.
        return run_message_loop();
    });
}

TEST_F(DosFiles, AFileHeldExclusivelyByOneTaskIsClosedToTheOthers) {
    put_host_file("LOCKED.DOC", "data");
    boot();
    Holder h;
    hold(h, "C:\\LOCKED.DOC", DOS_O_RDWR | SH_DENYRW);
    host::run_until_idle();
    ASSERT_EQ(h.result, 0u);
    int other = -1;
    // The same lock gives two different errors: an open that names a sharing mode gets access
    // denied, while the next one, which names none and so is in compatibility mode, gets a sharing
    // violation.
    EXPECT_EQ(_dos_open("C:\\LOCKED.DOC", DOS_O_RDONLY | SH_DENYNO, &other), unsigned(ERROR_ACCESS_DENIED));
    EXPECT_EQ(_dos_open("C:\\LOCKED.DOC", DOS_O_RDONLY, &other), unsigned(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(_dos_rename("C:\\LOCKED.DOC", "C:\\MOVED.DOC"), unsigned(ERROR_ACCESS_DENIED));
    EXPECT_EQ(_dos_delete("C:\\LOCKED.DOC"), unsigned(ERROR_ACCESS_DENIED));
    // A create that got through would empty the file, so the content is checked right after it.
    EXPECT_EQ(_lcreat("C:\\LOCKED.DOC", 0), HFILE_ERROR);
    EXPECT_EQ(host_file("LOCKED.DOC"), "data");
    // The handle number means nothing in this task.
    char c;
    unsigned n = 0;
    EXPECT_EQ(_dos_read(h.handle, &c, 1, &n), unsigned(ERROR_INVALID_HANDLE));
    // Once the holder lets go, the same rename that was refused above succeeds.
    PostMessage(h.window, WM_USER, 0, 0);
    host::run_until_idle();
    EXPECT_FALSE(host::task_alive(h.task));
    EXPECT_EQ(_dos_rename("C:\\LOCKED.DOC", "C:\\MOVED.DOC"), 0u);
}

// Each case opens one file twice from the same task, so the rules apply between two handles and
// not just between two tasks.
TEST_F(DosFiles, ShareModesCombineAsDosAllows) {
    put_host_file("S.DAT", "s");
    boot();
    struct Case {
        unsigned first, second, expected;
    };
    // The first open's deny mode is weighed against the access the second asks for. After
    // SH_DENYWR a read-only open passes, but DOS_O_RDWR wants to write and is refused.
    // Compatibility opens go together with each other but not with SH_DENYNO, and the error
    // depends on which came second.
    const Case cases[] = {
        {DOS_O_RDONLY | SH_DENYWR, DOS_O_RDONLY | SH_DENYNO, 0},
        {DOS_O_RDONLY | SH_DENYWR, DOS_O_RDWR | SH_DENYNO, ERROR_ACCESS_DENIED},
        {DOS_O_RDWR | SH_DENYNO, DOS_O_RDWR | SH_DENYNO, 0},
        {DOS_O_RDONLY | SH_DENYRD, DOS_O_WRONLY | SH_DENYNO, 0},
        {DOS_O_RDONLY | SH_DENYRD, DOS_O_RDONLY | SH_DENYNO, ERROR_ACCESS_DENIED},
        {DOS_O_RDWR | SH_COMPAT, DOS_O_RDWR | SH_COMPAT, 0},
        {DOS_O_RDWR | SH_COMPAT, DOS_O_RDONLY | SH_DENYNO, ERROR_ACCESS_DENIED},
        {DOS_O_RDONLY | SH_DENYNO, DOS_O_RDONLY | SH_COMPAT, ERROR_SHARING_VIOLATION},
    };
    for (const Case& c : cases) {
        int a = -1, b = -1;
        ASSERT_EQ(_dos_open("C:\\S.DAT", c.first, &a), 0u);
        EXPECT_EQ(_dos_open("C:\\S.DAT", c.second, &b), c.expected) << std::hex << c.first << " then " << c.second;
        // The second handle exists only where success was expected. Closing both leaves the file
        // unshared for the next case.
        if (c.expected == 0) _dos_close(b);
        _dos_close(a);
    }
}

TEST_F(DosFiles, AReadOnlyFileIsRefusedForWriting) {
    put_host_file("RO.TXT", "keep");
    put_host_file("RW.TXT", "free");
    // The write bits are removed on the host before booting, so the read-only attribute DOS
    // reports below comes from the host's permissions.
    fs::permissions(host_path("RO.TXT"), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    boot();
    unsigned attrib = 0;
    ASSERT_EQ(_dos_getfileattr("C:\\RO.TXT", &attrib), 0u);
    EXPECT_EQ(attrib, unsigned(_A_RDONLY | _A_ARCH));
    int h = -1;
    EXPECT_EQ(_dos_open("C:\\RO.TXT", DOS_O_WRONLY, &h), unsigned(ERROR_ACCESS_DENIED));
    EXPECT_EQ(_dos_creat("C:\\RO.TXT", _A_NORMAL, &h), unsigned(ERROR_ACCESS_DENIED));
    EXPECT_EQ(_dos_delete("C:\\RO.TXT"), unsigned(ERROR_ACCESS_DENIED));
    // Mode 2 asks for write access. The runtime call returns -1 and leaves the reason in
    // dos_errno, unlike the _dos_ calls, which return the DOS error itself.
    EXPECT_EQ(dos_access("C:\\RO.TXT", 2), -1);
    EXPECT_EQ(dos_errno(), DOS_EACCES);
    EXPECT_EQ(host_file("RO.TXT"), "keep");
    // Setting read-only takes the host's write permission away, and back.
    ASSERT_EQ(_dos_setfileattr("C:\\RW.TXT", _A_RDONLY), 0u);
    EXPECT_EQ(fs::status(host_path("RW.TXT")).permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(_dos_open("C:\\RW.TXT", DOS_O_RDWR, &h), unsigned(ERROR_ACCESS_DENIED));
    ASSERT_EQ(_dos_setfileattr("C:\\RW.TXT", _A_NORMAL), 0u);
    EXPECT_EQ(_dos_open("C:\\RW.TXT", DOS_O_RDWR, &h), 0u);
    _dos_close(h);
    // The directory attribute cannot be given to a file through this call.
    EXPECT_EQ(_dos_setfileattr("C:\\RW.TXT", _A_SUBDIR), unsigned(ERROR_ACCESS_DENIED));
}

TEST_F(DosFiles, TheHandleLimitIsTwentyUntilSetHandleCountRaisesIt) {
    put_host_file("F.TXT");
    boot();
    // The limit is tested inside a task of its own, which starts with a fresh handle table. The
    // handles are deliberately left open, so that the task's end has to release them.
    host::start_task("C:\\MANY.EXE", [&](HINSTANCE, HINSTANCE) {
        std::vector<int> handles;
        int h = -1;
        while (_dos_open("C:\\F.TXT", DOS_O_RDONLY, &h) == 0) handles.push_back(h);
        // The loop stops at the first refused open. With a limit of 20 and numbers 0 to 4 already
        // taken, 20 - 5 = 15 opens succeed.
        EXPECT_EQ(handles.size(), 15u);  // handles 5 to 19
        EXPECT_EQ(handles.front(), 5);
        EXPECT_EQ(dos_doserrno(), unsigned(ERROR_TOO_MANY_OPEN_FILES));
        EXPECT_EQ(dos_fopen("C:\\F.TXT", "r"), nullptr);
        EXPECT_EQ(dos_errno(), DOS_EMFILE);
        EXPECT_EQ(SetHandleCount(100), 100u);
        DOSFILE* f = dos_fopen("C:\\F.TXT", "r");
        EXPECT_NE(f, nullptr);
        dos_fclose(f);
        // Requests are held between 20 and 255: 1000 gives 255, and 5 gives 20.
        EXPECT_EQ(SetHandleCount(1000), 255u);
        EXPECT_EQ(SetHandleCount(5), 20u);  // the handles in use stay
        return 0;
    });
    host::run_until_idle();
    // The ended task's handles went with it: the file can be renamed.
    EXPECT_EQ(_dos_rename("C:\\F.TXT", "C:\\G.TXT"), 0u);
}

TEST_F(DosFiles, ReadWriteSeekAndAZeroByteWriteSetsTheSize) {
    boot();
    int h = -1;
    ASSERT_EQ(_dos_creatnew("C:\\NEW.BIN", _A_NORMAL, &h), 0u);
    unsigned n = 0;
    ASSERT_EQ(_dos_write(h, "0123456789", 10, &n), 0u);
    unsigned long at = 0;
    // A write of no bytes makes the current position the end of the file, so seeking to 4 first
    // cuts the ten bytes down to "0123".
    ASSERT_EQ(_dos_seek(h, 4, 0, &at), 0u);
    ASSERT_EQ(_dos_write(h, nullptr, 0, &n), 0u);  // cuts at 4
    EXPECT_EQ(fs::file_size(host_path("NEW.BIN")), 4u);
    ASSERT_EQ(_dos_setsize(h, 8), 0u);  // extends with zeros
    EXPECT_EQ(host_file("NEW.BIN"), std::string("0123\0\0\0\0", 8));
    // Origin 2 counts from the end: 8 - 2 = 6.
    ASSERT_EQ(_dos_seek(h, -2, 2, &at), 0u);
    EXPECT_EQ(at, 6u);
    // Origin 1 counts from the current position, and 6 - 100 would fall before the start of the
    // file.
    EXPECT_EQ(_dos_seek(h, -100, 1, &at), unsigned(ERROR_INVALID_FUNCTION));
    char buf[8];
    ASSERT_EQ(_dos_seek(h, 0, 0, &at), 0u);
    ASSERT_EQ(_dos_read(h, buf, sizeof buf + 0, &n), 0u);
    EXPECT_EQ(n, 8u);
    ASSERT_EQ(_dos_read(h, buf, sizeof buf, &n), 0u);  // at the end: nothing, no error
    EXPECT_EQ(n, 0u);
    _dos_close(h);
    // A second close of the same number fails because the first one freed its table entry.
    EXPECT_EQ(_dos_close(h), unsigned(ERROR_INVALID_HANDLE));
    EXPECT_EQ(_dos_creatnew("C:\\NEW.BIN", _A_NORMAL, &h), unsigned(ERROR_FILE_EXISTS));
    EXPECT_EQ(_dos_open("C:\\WINDOWS", DOS_O_RDONLY, &h), unsigned(ERROR_ACCESS_DENIED));
    // A missing last name and a missing directory before it give different errors.
    EXPECT_EQ(_dos_open("C:\\MISSING.TXT", DOS_O_RDONLY, &h), unsigned(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(_dos_open("C:\\NO\\MISSING.TXT", DOS_O_RDONLY, &h), unsigned(ERROR_PATH_NOT_FOUND));
    // The low bits of the mode select read, write or both with 0, 1 and 2; 7 is none of these.
    EXPECT_EQ(_dos_open("C:\\NEW.BIN", 0x07, &h), unsigned(ERROR_INVALID_ACCESS));
}

TEST_F(DosFiles, RenameNeverReplacesAndStaysOnItsDrive) {
    put_host_file("A.TXT", "a");
    put_host_file("B.TXT", "b");
    put_host_file("DIR/C.TXT", "c");
    TempDir d;
    boot([&](host::MachineConfig& c) { c.drives.push_back({'D', d.path().string(), host::DriveType::Fixed}); });
    // The refusal must leave both files as they were; B.TXT's content is checked further down.
    EXPECT_EQ(_dos_rename("C:\\A.TXT", "C:\\B.TXT"), unsigned(ERROR_ACCESS_DENIED));
    EXPECT_EQ(_dos_rename("C:\\A.TXT", "D:\\A.TXT"), unsigned(ERROR_NOT_SAME_DEVICE));
    EXPECT_EQ(dos_rename("C:\\A.TXT", "D:\\A.TXT"), -1);
    EXPECT_EQ(dos_errno(), DOS_EXDEV);
    EXPECT_EQ(_dos_rename("C:\\MISSING.TXT", "C:\\X.TXT"), unsigned(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(_dos_rename("C:\\A.TXT", "C:\\DIR\\A2.TXT"), 0u);  // files may move
    EXPECT_EQ(host_file("DIR/A2.TXT"), "a");
    EXPECT_EQ(host_file("B.TXT"), "b");
    EXPECT_EQ(_dos_rename("C:\\DIR", "C:\\WINDOWS\\DIR"), unsigned(ERROR_ACCESS_DENIED));  // directories may not
    // A directory may take a new name within the same parent, and its files then answer under the
    // new path.
    EXPECT_EQ(_dos_rename("C:\\DIR", "C:\\FOLDER"), 0u);
    EXPECT_EQ(read_dos_file("C:\\FOLDER\\C.TXT"), "c");
    EXPECT_EQ(_dos_rmdir("C:\\FOLDER"), unsigned(ERROR_ACCESS_DENIED));  // not empty
    EXPECT_TRUE(fs::exists(host_path("FOLDER/C.TXT")));
}

// A release procedure that closes the handle it is asked about and counts.
void close_when_asked(unsigned, int handle, void* user) {
    // The user pointer is the one given to _dos_createpsp. Handle numbers mean something only in
    // their own table, so this close relies on the block being current when the procedure is
    // called.
    ++*static_cast<int*>(user);
    _dos_close(handle);
}

// A block made by _dos_createpsp has a handle table of its own. Whichever block is current decides
// where an open puts its handle and what a number refers to, so each switch to the block is paired
// with a switch back.
TEST_F(DosFiles, ALibrarysOwnBlockKeepsItsFilesAcrossTasksAndGivesThemUpWhenNeeded) {
    put_host_file("KEPT.DAT", "kept");
    put_host_file("MINE.DAT", "mine");
    boot();
    int asked = 0;
    unsigned block = _dos_createpsp(close_when_asked, &asked);
    ASSERT_NE(block, 0u);
    int kept = -1, mine = -1;
    host::start_task("C:\\OPENER.EXE", [&](HINSTANCE, HINSTANCE) {
        unsigned own = _dos_getpsp();
        // The file opened while the block is current goes into the block's table, which is why it
        // outlives this task.
        EXPECT_EQ(_dos_setpsp(block), 0u);
        EXPECT_EQ(_dos_open("C:\\KEPT.DAT", DOS_O_RDONLY, &kept), 0u);
        EXPECT_EQ(_dos_setpsp(own), 0u);
        // The task's own table does not have the block's handle; its first
        // file gets the same number.
        char c;
        unsigned n = 0;
        EXPECT_EQ(_dos_read(kept, &c, 1, &n), unsigned(ERROR_INVALID_HANDLE));
        EXPECT_EQ(_dos_open("C:\\MINE.DAT", DOS_O_RDONLY, &mine), 0u);
        // Both tables hand out the same first free number, so equal numbers here name different
        // files.
        EXPECT_EQ(mine, kept);
        return 0;
    });
    host::run_until_idle();
    // The opener has ended; its file went with it, the block's stays.
    EXPECT_EQ(_dos_rename("C:\\MINE.DAT", "C:\\MINE2.DAT"), 0u);
    unsigned own = _dos_getpsp();
    // This code runs in a different context from the opener, yet the handle works again once the
    // block is current.
    ASSERT_EQ(_dos_setpsp(block), 0u);
    char text[4];
    unsigned n = 0;
    EXPECT_EQ(_dos_read(kept, text, 4, &n), 0u);
    EXPECT_EQ(std::string(text, n), "kept");
    ASSERT_EQ(_dos_setpsp(own), 0u);
    // Renaming the file asks the block to let go first.
    EXPECT_EQ(_dos_rename("C:\\KEPT.DAT", "C:\\KEPT2.DAT"), 0u);
    // One call means the procedure closed the only handle in the way, and the rename went through
    // without asking again.
    EXPECT_EQ(asked, 1);

    // A block without a release procedure holds its files as a task does,
    // until it is freed.
    unsigned holding = _dos_createpsp(nullptr, nullptr);
    ASSERT_EQ(_dos_setpsp(holding), 0u);
    int h = -1;
    ASSERT_EQ(_dos_open("C:\\KEPT2.DAT", DOS_O_RDONLY, &h), 0u);
    ASSERT_EQ(_dos_setpsp(own), 0u);
    // With no procedure to ask, the open handle simply blocks the delete.
    EXPECT_EQ(_dos_delete("C:\\KEPT2.DAT"), unsigned(ERROR_ACCESS_DENIED));
    _dos_freepsp(holding);
    EXPECT_EQ(_dos_delete("C:\\KEPT2.DAT"), 0u);
    // A freed block can no longer be made current, and the failed switch leaves the caller's own
    // block in place.
    EXPECT_EQ(_dos_setpsp(holding), unsigned(ERROR_INVALID_HANDLE));
    EXPECT_EQ(_dos_getpsp(), own);
    _dos_freepsp(block);
}

TEST_F(DosFiles, EachHandleHasItsOwnFilePointerAndTheEndIsTheFilesEndNow) {
    boot();
    int w = -1, r = -1;
    ASSERT_EQ(_dos_creatnew("C:\\TWO.BIN", _A_NORMAL, &w), 0u);
    unsigned n = 0;
    ASSERT_EQ(_dos_write(w, "abcdef", 6, &n), 0u);
    // This second open gets its own pointer at 0, although the writer's stands at 6.
    ASSERT_EQ(_dos_open("C:\\TWO.BIN", DOS_O_RDONLY, &r), 0u);
    char buf[4];
    ASSERT_EQ(_dos_read(r, buf, 2, &n), 0u);
    EXPECT_EQ(std::string(buf, n), "ab");
    unsigned long at = 0;
    // The writer overwrites bytes 2 and 3, making the file "abCDef". The reader stopped at 2, so
    // its next three bytes are "CDe".
    ASSERT_EQ(_dos_seek(w, 2, 0, &at), 0u);
    ASSERT_EQ(_dos_write(w, "CD", 2, &n), 0u);
    ASSERT_EQ(_dos_read(r, buf, 3, &n), 0u);
    EXPECT_EQ(std::string(buf, n), "CDe") << "the reader goes on where it was and sees the write";
    ASSERT_EQ(_dos_seek(w, 0, 2, &at), 0u);
    ASSERT_EQ(_dos_write(w, "gh", 2, &n), 0u);
    // The writer has added two bytes since the reader opened the file, so the end is now 8 and one
    // back from it is 7. The read then asks for four bytes and gets the single one left.
    ASSERT_EQ(_dos_seek(r, -1, 2, &at), 0u);
    EXPECT_EQ(at, 7u);
    ASSERT_EQ(_dos_read(r, buf, 4, &n), 0u);
    EXPECT_EQ(std::string(buf, n), "h");
    _dos_close(r);
    _dos_close(w);
}

}  // namespace
}  // namespace vtl::test
