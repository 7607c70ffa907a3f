// The line replace of one found file: the checks that the file is the one
// the search saw, and its rewrite through the file layer's safe replace,
// which leaves the file exactly as it was whenever anything fails.
#include <string>

#include "core/finder.h"
#include "core/globals.h"
#include "core/line_rewrite.h"
#include "core/message_box.h"
#include "core/replace.h"
#include "longnames/lfn.h"
#include "platform/dos.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"
#include "support/fileio.h"
#include "support/strings.h"

namespace vtl::core {

namespace {

// Yes/No question with the path; true for Yes.
bool ask(UINT id, LPCSTR path) { return message_box(id, MB_YESNO | MB_ICONQUESTION, path) == IDYES; }

void set_attributes(LPCSTR shortPath, unsigned attrib) {
    char oem[kPathSize];
    lstrcpyn(oem, shortPath, sizeof oem);
    STR_ANSITOOEM(oem);
    _dos_setfileattr(oem, attrib);
}

}  // namespace

ReplaceOutcome replace_in_file(const FoundFile& file, const RewriteOptions& options, bool prompt) {
    ItemStamp stamp;
    if (!parse_item_stamp(file.item, stamp))
        return ask(IDS_BADSTAMP, item_path(file.item).c_str()) ? ReplaceOutcome::Stop : ReplaceOutcome::Skipped;
    LPCSTR path = stamp.path.c_str();
    if (prompt) {
        int answer = message_box(IDS_OKTOREPLACE, MB_YESNOCANCEL | MB_ICONQUESTION, path);
        if (answer == IDNO) return ReplaceOutcome::Skipped;
        if (answer == IDCANCEL) return ReplaceOutcome::Stop;
    }
    // The long path is resolved once; everything after works on the DOS
    // path.
    char shortPath[kPathSize];
    lstrcpyn(shortPath, LFN_FINDSHORT(path), sizeof shortPath);
    if (!shortPath[0]) lstrcpyn(shortPath, path, sizeof shortPath);
    char oem[kPathSize];
    lstrcpyn(oem, shortPath, sizeof oem);
    STR_ANSITOOEM(oem);
    find_t found{};
    bool exists = _dos_findfirst(oem, _A_HIDDEN | _A_SYSTEM | _A_RDONLY, &found) == 0;
    if (exists && (found.attrib & _A_RDONLY))
        return ask(IDS_READONLYFILE, path) ? ReplaceOutcome::Stop : ReplaceOutcome::Skipped;
    if (!exists) return ask(IDS_FILENOTFOUND, path) ? ReplaceOutcome::Stop : ReplaceOutcome::Skipped;
    if (found.wr_time != stamp.time || found.wr_date != stamp.date || found.size != stamp.size)
        return ask(IDS_FILEMODIFIED, path) ? ReplaceOutcome::Stop : ReplaceOutcome::Skipped;
    const unsigned attrib = static_cast<unsigned char>(found.attrib);

    auto failed = [&]() { return ask(IDS_PROCESSERROR, path) ? ReplaceOutcome::Stop : ReplaceOutcome::Failed; };
    HANDLE output = 0, input = 0;
    vtl::support::run_guarded([&] { output = FILE_OPEN(shortPath, FILE_MODE_SAFE | FILE_MODE_DOSNAME); });
    if (!output) {
        message_box(IDS_NOTEMPFILE, MB_OK | MB_ICONEXCLAMATION, path);
        return failed();
    }
    vtl::support::run_guarded([&] { input = FILE_OPEN(shortPath, FILE_MODE_READ | FILE_MODE_DOSNAME); });
    if (!input) {
        vtl::support::run_guarded([&] { FILE_ABORT(output); });
        message_box(IDS_CANNOTREAD, MB_OK | MB_ICONEXCLAMATION, path);
        return failed();
    }
    WAIT_BEGIN();
    std::string contents, rewritten;
    LONG size = 0;
    int error = vtl::support::run_guarded([&] { size = FILE_GETSIZE(input); });
    if (!error && size > 0) {
        contents.resize(static_cast<size_t>(size));
        size_t got = 0;
        error = vtl::support::run_guarded([&] {
            while (got < contents.size()) {
                UINT n = FILE_READ(input, contents.data() + got, static_cast<UINT>(contents.size() - got));
                if (!n) break;
                got += n;
            }
        });
        if (!error && (got != contents.size() || FILE_ISERROR(input))) error = FILE_ERR_READ;
    }
    vtl::support::run_guarded([&] { FILE_CLOSE(input); });
    if (!error && !rewrite_lines(contents, file.lines, options, rewritten)) {
        vtl::support::run_guarded([&] { FILE_ABORT(output); });
        WAIT_END();
        message_box(IDS_OUTOFSEQUENCE, MB_OK, path);
        return failed();
    }
    if (!error)
        error = vtl::support::run_guarded([&] {
            for (size_t at = 0; at < rewritten.size();) {
                UINT n = static_cast<UINT>(std::min<size_t>(rewritten.size() - at, 32000));
                if (!FILE_WRITE(output, rewritten.data() + at, n)) break;
                at += n;
            }
        });
    if (!error) {
        error = vtl::support::run_guarded([&] { FILE_CLOSE(output); });
        // The new file takes the old one's hidden, system and archive
        // attributes.
        if (error == 0 && attrib & (_A_HIDDEN | _A_SYSTEM | _A_ARCH)) set_attributes(shortPath, attrib & ~_A_RDONLY);
    } else {
        vtl::support::run_guarded([&] { FILE_ABORT(output); });
    }
    WAIT_END();
    if (error) {
        message_box(error == FILE_ERR_WRITE ? IDS_WRITEERROR : IDS_READERROR, MB_OK, path);
        return failed();
    }
    return ReplaceOutcome::Rewritten;
}

}  // namespace vtl::core
