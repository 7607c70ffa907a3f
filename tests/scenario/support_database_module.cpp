// The file layer, the record database and the settings store as programs
// of the machine reach them: exported by name from VTLLIBS.DLL, and a
// record allocated and committed through the module found again after the
// database is opened anew.
#include <string>
#include <vector>

#include "harness/machine_fixture.h"
#include "support/database.h"

namespace vtl::test {
namespace {

using SupportDatabaseModule = MachineTest;

TEST_F(SupportDatabaseModule, ExportsEveryCallByNameAndWritesThroughTheModule) {
    // The library goes into the system directory so that the task can load it by its bare name.
    install_module(c_drive(), "VTLLIBS.DLL", "C:\\WINDOWS\\SYSTEM");
    boot();
    std::vector<std::string> missing;
    // The start values match no expected result, so the checks at the end also fail when the
    // database part is skipped.
    LONG found_at = -1, found_size = 0;
    host::start_task("C:\\APP.EXE", [&](HINSTANCE, HINSTANCE) {
        HINSTANCE library = LoadLibrary("VTLLIBS.DLL");
        // Every name is tried and the absent ones are collected, so one gap does not hide the
        // state of the others or stop the task.
        for (const char* name :
             {"FILE_CREATEHEAP", "FILE_DESTROYHEAP", "FILE_OPEN", "FILE_BUFOPEN", "FILE_CLOSE", "FILE_ABORT",
              "FILE_READ", "FILE_WRITE", "FILE_READWORD", "FILE_READDWORD", "FILE_WRITEWORD", "FILE_WRITEDWORD",
              "FILE_GETS", "FILE_PUTS", "FILE_SEEK", "FILE_TELL", "FILE_GETSIZE", "FILE_SETSIZE", "FILE_FLUSH",
              "FILE_SETBUFFER", "FILE_ISEOF", "FILE_ISERROR", "FILE_EXISTS", "FILE_EXISTSDOS", "FILE_ACCESSDOS",
              "FILE_ISREADONLY", "FILE_DELETE", "FILE_REMOVEDOS", "FILE_RENAME", "FILE_RENAMEEX", "FILE_RENAMEDOS",
              "FILE_STAT", "FILE_STATEDOS", "FILE_ISDIR", "FILE_FULLPATHDOS", "DIR_MAKE", "DIR_REMOVE", "DIR_CHANGE",
              "DIR_MKDIRDOS", "DIR_RMDIRDOS", "DIR_CHDIRDOS", "FILE_ISVALID", "FILE_ISASSOCIATED", "FILE_ENABLELFN",
              "FILE_ISLFNENABLED", "FILE_SETLONGNAMES", "FILE_FIRST", "FILE_NEXT", "FILE_MATCH", "FILE_ENUMFILES",
              "FILE_ENUMLIST", "ENUMLIST_FNENUMPROC", "MSTR_SERIALIZE", "DB_CREATE", "DB_DESTROY", "DB_COMMIT",
              "DB_ALLOC", "DB_FREE", "DB_RENAME", "DB_GETPOS", "DB_GETSECTIONS", "DB_GETDBFILE", "DB_RELEASEDBFILE",
              "DB_GETFILES", "INDEX_CREATE", "INDEX_DESTROY", "INDEX_CLEAR", "PARAM_CREATE", "PARAM_DESTROY",
              "PARAM_READ", "PARAM_WRITE", "PARAM_SETDEFAULT", "PARAM_SETSTRUCT", "PARAM_SETDB", "PARAM_SETSECTION",
              "PARAM_GETSECTION", "PARAM_GETPREFIX", "PARAM_REMOVESECTION", "PARAM_RENAMESECTION", "PARAM_CLEAR",
              "PARAM_GETCOUNT", "PARAM_SETDIALOG", "PARAM_SETDIALOGITEM", "PARAM_GETDIALOG", "PARAM_GETDIALOGEX",
              "PARAM_GETDIALOGITEM", "PARAM_GETDIALOGITEMEX"})
            if (!GetProcAddress(library, name)) missing.push_back(name);
        // The types come from the header's declarations while the addresses come from the module,
        // so the calls below run through the exports and not through functions linked into the
        // test.
        auto create = reinterpret_cast<decltype(&DB_CREATE)>(GetProcAddress(library, "DB_CREATE"));
        auto destroy = reinterpret_cast<decltype(&DB_DESTROY)>(GetProcAddress(library, "DB_DESTROY"));
        auto commit = reinterpret_cast<decltype(&DB_COMMIT)>(GetProcAddress(library, "DB_COMMIT"));
        auto alloc = reinterpret_cast<decltype(&DB_ALLOC)>(GetProcAddress(library, "DB_ALLOC"));
        auto get_pos = reinterpret_cast<decltype(&DB_GETPOS)>(GetProcAddress(library, "DB_GETPOS"));
        if (create && destroy && commit && alloc && get_pos) {
            // The first handle is committed and destroyed before the same two files are opened
            // again, so what the second handle finds has come from the files and not from memory.
            HANDLE db = create("C:\\VTLDB.IDX", "C:\\VTLDB.DB", 0, 0);
            alloc(db, "System Config", 100);
            alloc(db, "DB.Notepad", 300);
            commit(db);
            destroy(db);
            db = create("C:\\VTLDB.IDX", "C:\\VTLDB.DB", 0, 0);
            LONG size = 0;
            // The record was allocated as DB.Notepad; asking in lower case shows that names match
            // without regard to case.
            found_at = get_pos(db, "db.notepad", &size);
            found_size = size;
            destroy(db);
        }
        // The function pointers lead into the library, so it is freed only after the last call
        // through them.
        FreeLibrary(library);
        return 0;
    });
    host::run_until_idle();
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(missing.empty()) << missing.front();
    // Both numbers fit space given out in steps of 128 bytes: the 100 bytes of the first record
    // take 128, so the second starts at 128, and its 300 bytes take 3 times 128, which is 384.
    EXPECT_EQ(found_at, 128);
    EXPECT_EQ(found_size, 384);
}

}  // namespace
}  // namespace vtl::test
