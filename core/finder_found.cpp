// The finder's found list in memory (a string list of item texts, each
// with a string list of its lines) and in the found-list file.
#include <string>

#include "core/finder.h"
#include "core/globals.h"
#include "core/message_box.h"
#include "resources/vtllib.h"
#include "support/fileio.h"
#include "support/strlist.h"

namespace vtl::core {

void free_found_lines(HANDLE found) {
    for (LPSTR item = MSTR_FIRST(found); item; item = MSTR_NEXT(item)) {
        auto lines = static_cast<HANDLE>(MSTR_GETDATA(item));
        if (lines) MSTR_DESTROY(lines);
        MSTR_SETDATA(item, 0);
    }
}

std::vector<FoundFile> found_files(HANDLE found) {
    std::vector<FoundFile> files;
    for (LPSTR item = MSTR_FIRST(found); item; item = MSTR_NEXT(item)) {
        FoundFile file;
        file.item = item;
        auto lines = static_cast<HANDLE>(MSTR_GETDATA(item));
        for (LPSTR line = lines ? MSTR_FIRST(lines) : nullptr; line; line = MSTR_NEXT(line))
            file.lines.push_back(FoundLine{static_cast<DWORD>(MSTR_GETDATA(line)), line});
        file.hasLines = !file.lines.empty();
        files.push_back(std::move(file));
    }
    return files;
}

void add_found_file(HANDLE found, const FoundFile& file) {
    LPSTR item = MSTR_ADD(found, file.item.c_str());
    if (!item || !file.hasLines) return;
    HANDLE lines = MSTR_CREATE(nullptr);
    if (!lines) return;
    for (const FoundLine& line : file.lines) {
        LPSTR added = MSTR_ADD(lines, line.text.c_str());
        if (added) MSTR_SETDATA(added, static_cast<LPARAM>(line.number));
    }
    MSTR_SETDATA(item, static_cast<LPARAM>(lines));
}

void read_list_file(LPFINDER f) {
    std::string bytes;
    HANDLE file = 0;
    vtl::support::run_guarded([&] { file = FILE_OPEN(f->listFile, FILE_MODE_READ | FILE_MODE_DOSNAME); });
    if (!file) return;
    LONG size = 0;
    vtl::support::run_guarded([&] { size = FILE_GETSIZE(file); });
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        UINT got = 0;
        vtl::support::run_guarded([&] {
            char* data = bytes.data();
            while (got < bytes.size()) {
                UINT n = FILE_READ(file, data + got, static_cast<UINT>(std::min<size_t>(bytes.size() - got, 32000)));
                if (!n) break;
                got += n;
            }
        });
        bytes.resize(got);
    }
    vtl::support::run_guarded([&] { FILE_CLOSE(file); });
    bool hasLines = false;
    // The list in memory is in lower case; the file writes file names in
    // upper case.
    for (FoundFile& found : parse_found_list(bytes, hasLines)) {
        if (!found.item.empty()) AnsiLowerBuff(found.item.data(), static_cast<UINT>(found.item.size()));
        add_found_file(f->found, found);
    }
    if (hasLines) f->hasLines = 1;
}

bool write_list_file(LPFINDER f) {
    char header[1024] = "";
    LoadString(g.instance, IDS_FOUNDHEADER, header, sizeof header);
    const std::string bytes = format_found_list(header, found_files(f->found));
    HANDLE file = 0;
    vtl::support::run_guarded(
        [&] { file = FILE_OPEN(f->listFile, FILE_MODE_SAFE | FILE_MODE_CREATE | FILE_MODE_DOSNAME); });
    if (!file) {
        message_box(IDS_CANNOTSAVEFOUND, MB_OK);
        return false;
    }
    int error = vtl::support::run_guarded([&] {
        for (size_t at = 0; at < bytes.size();) {
            UINT n = static_cast<UINT>(std::min<size_t>(bytes.size() - at, 32000));
            if (!FILE_WRITE(file, bytes.data() + at, n)) break;
            at += n;
        }
    });
    bool failed = error != 0 || FILE_ISERROR(file);
    if (failed) {
        vtl::support::run_guarded([&] { FILE_ABORT(file); });
        message_box(IDS_FOUNDWRITEERROR, MB_OK | MB_ICONSTOP);
        return false;
    }
    if (vtl::support::run_guarded([&] { FILE_CLOSE(file); }) != 0) {
        message_box(IDS_FOUNDWRITEERROR, MB_OK | MB_ICONSTOP);
        return false;
    }
    return true;
}

}  // namespace vtl::core
