// Reading and writing a directory's description file. The file layer's
// errors are caught here, under frames of our own, so that a failing disk
// ends the read or write and nothing else.
#include <string>
#include <unordered_set>

#include "longnames/store.h"
#include "longnames/store_lines.h"
#include "support/errors.h"
#include "support/strlist.h"

namespace vtl::lfn {
namespace {

constexpr WORD kReadMode = FILE_MODE_READ | FILE_MODE_DOSNAME;
constexpr WORD kWriteMode = FILE_MODE_UPDATE | FILE_MODE_CREATE | FILE_MODE_SAFE | FILE_MODE_DOSNAME;

// What the guarded parts work on, reached through a pointer so that it is
// in memory when a raise jumps back to the frame; nothing in the guarded
// parts has a destructor, since a raise unwinds past them.
struct FileJob {
    LPCSTR path;
    char* bytes;
    UINT size;
    UINT done;
    bool ok;
    HANDLE file;
};

// A raise ends the guarded part; the file is closed before the frame is
// released, while further raises are ignored.
void guarded_read(FileJob* job) {
    CATCHBUF frame;
    if (EXCEPT_CATCH(&frame) == 0) {
        job->file = FILE_OPEN(job->path, kReadMode);
        if (job->file) {
            job->done = job->size ? FILE_READ(job->file, job->bytes, job->size) : 0;
            job->ok = !FILE_ISERROR(job->file);
            HANDLE closing = job->file;
            job->file = 0;
            FILE_CLOSE(closing);
        }
        EXCEPT_RELEASECATCHBUF();
    } else {
        FILE_CLOSE(job->file);
        job->file = 0;
        EXCEPT_RELEASECATCHBUF();
        job->ok = false;
    }
}

// The new contents take the file's place only when all of them were
// written; otherwise they are discarded and the old file stays.
void guarded_write(FileJob* job) {
    CATCHBUF frame;
    if (EXCEPT_CATCH(&frame) == 0) {
        job->file = FILE_OPEN(job->path, kWriteMode);
        if (job->file) {
            bool written = FILE_WRITE(job->file, job->bytes, job->size);
            HANDLE closing = job->file;
            job->file = 0;
            job->ok = written ? FILE_CLOSE(closing) : (FILE_ABORT(closing), false);
        }
        EXCEPT_RELEASECATCHBUF();
    } else {
        FILE_ABORT(job->file);
        job->file = 0;
        EXCEPT_RELEASECATCHBUF();
        job->ok = false;
    }
}

// Takes the lines of a file into the directory: entries the directory has
// not got are added; lines it does not understand are kept in place.
class LineReader {
public:
    explicit LineReader(DirectoryRecord& dir) : dir_(dir) {}
    void operator()(std::string_view text) {
        DescriptionLine line = parse_description_line(text);
        if (line.kind == DescriptionLine::Kind::Empty) return;
        if (line.kind == DescriptionLine::Kind::Opaque) {
            kept_.append(text).append("\r\n");
            return;
        }
        Entry* entry = find_short(dir_, line.shortName.c_str());
        // Removed here since the file was last written: the removal stands.
        if (!entry && dir_.dropped.count(line.shortName)) return;
        if (!seen_.insert(line.shortName).second) {
            // Twice in one file: the first line counts, the file is
            // written again without the second.
            dir_.changed = 1;
        } else if (entry) {
            // The entry in memory wins; the file is written again only
            // when it says something else.
            if (lstrcmp(entry->record.longName ? entry->record.longName : "", line.description.c_str()) != 0 ||
                lstrcmp(entry->record.data ? entry->record.data : "", line.data.c_str()) != 0)
                dir_.changed = 1;
        } else {
            entry = add_read_entry(dir_, line.shortName.c_str(), line.description.c_str(), line.data.c_str());
            if (!entry) complete_ = false;
        }
        if (entry && !kept_.empty()) {
            entry->precedingLines.append(kept_);
            kept_.clear();
        }
    }
    void finish() { dir_.trailingLines.append(kept_); }
    // False when an entry could not be kept in memory.
    bool complete() const { return complete_; }

private:
    DirectoryRecord& dir_;
    bool complete_ = true;
    std::string kept_;
    std::unordered_set<std::string> seen_;
};

void clear_kept_lines(DirectoryRecord& dir) {
    for (LPSTR item = MSTR_FIRST(dir.shortNames); item; item = MSTR_NEXT(item))
        reinterpret_cast<Entry*>(MSTR_GETDATA(item))->precedingLines.clear();
    dir.trailingLines.clear();
}

bool has_entry_line(const Entry& entry) {
    return (entry.record.longName && *entry.record.longName) || (entry.record.data && *entry.record.data);
}

std::string written_form(DirectoryRecord& dir) {
    std::string text;
    for (LPSTR item = MSTR_FIRST(dir.shortNames); item; item = MSTR_NEXT(item)) {
        const Entry& entry = *reinterpret_cast<Entry*>(MSTR_GETDATA(item));
        text.append(entry.precedingLines);
        if (has_entry_line(entry))
            append_entry_line(text, entry.record.shortName, entry.record.longName ? entry.record.longName : "",
                              entry.record.data ? entry.record.data : "");
    }
    text.append(dir.trailingLines);
    return text;
}

void set_attributes(LPCSTR path, unsigned attributes) {
    char oem[kPathSize];
    lstrcpyn(oem, path, sizeof oem);
    AnsiToOem(oem, oem);
    _dos_setfileattr(oem, attributes);
}

}  // namespace

void join_path(LPCSTR directory, LPCSTR name, LPSTR out) {
    lstrcpyn(out, directory, kPathSize);
    int length = lstrlen(out);
    if (length > 0 && out[length - 1] != '\\' && out[length - 1] != '/' && length < kPathSize - 1) {
        out[length++] = '\\';
        out[length] = '\0';
    }
    lstrcpyn(out + length, name, kPathSize - length);
}

namespace {

enum class Load { NoFile, Current, Read, Failed };

// Larger files are not taken for description files.
constexpr LONG kMaxDescriptionFileSize = 1L << 20;

// Reads the directory's description file when it is not the one last
// read: DESCRIPT.ION, else _LFN.
Load load_file(DirectoryRecord& dir) {
    char path[kPathSize];
    join_path(dir.path, kDescriptionFile, path);
    bool alternate = !FILE_EXISTSDOS(path);
    if (alternate) join_path(dir.path, kAlternateFile, path);
    FILESTAT state{};
    if (!FILE_STATEDOS(path, &state)) {
        dir.hasDescriptions = import_long_names(dir) ? 1 : 0;
        return Load::NoFile;
    }
    dir.hasDescriptions = 1;
    if (dir.read && state.mtime == dir.state.mtime && alternate == dir.readAlternate) return Load::Current;
    if (state.size > kMaxDescriptionFileSize) return Load::Failed;
    std::string bytes(static_cast<size_t>(state.size > 0 ? state.size : 0), '\0');
    FileJob job{path, bytes.data(), static_cast<UINT>(bytes.size()), 0, false, 0};
    guarded_read(&job);
    if (!job.ok) return Load::Failed;
    dir.state = state;
    dir.read = 1;
    dir.readAlternate = alternate;
    clear_kept_lines(dir);
    LineReader reader(dir);
    DescriptionLineSplitter splitter;
    splitter.feed(bytes.data(), job.done, reader);
    splitter.finish(reader);
    reader.finish();
    import_long_names(dir);
    return reader.complete() ? Load::Read : Load::Failed;
}

// Before a description file is replaced, what another program wrote to it
// since it was last read is taken in, and a file that could not be read
// is not replaced at all: its lines would be lost.
bool take_in_file(DirectoryRecord& dir, LPCSTR path) {
    FILESTAT state{};
    if (!FILE_STATEDOS(path, &state)) return true;
    if (dir.read && !dir.readAlternate && state.mtime == dir.state.mtime) return true;
    return load_file(dir) != Load::Failed;
}

}  // namespace

void read_directory(DirectoryRecord& dir) {
    if (dir.changed) write_directory(dir);
    dir.stale = 0;
    load_file(dir);
}

bool write_directory(DirectoryRecord& dir) {
    if (store().style & LFN_STYLE_NOWRITE) return true;
    if (!find_short(dir, kDescriptionFile)) {
        char text[kPathSize];
        load_module_text(2, text, sizeof text);
        add_read_entry(dir, kDescriptionFile, text, nullptr);
        dir.changed = 1;
    }
    if (!dir.changed) return true;
    char path[kPathSize];
    join_path(dir.path, kDescriptionFile, path);
    if (!take_in_file(dir, path)) return false;
    if (MSTR_GETCOUNT(dir.shortNames) == 1 && dir.trailingLines.empty() &&
        find_short(dir, kDescriptionFile)->precedingLines.empty()) {
        if (FILE_EXISTSDOS(path) && !FILE_REMOVEDOS(path)) return false;
        dir.changed = 0;
        dir.dropped.clear();
        dir.hasDescriptions = 0;
        dir.read = 0;
        dir.state = FILESTAT{};
        return true;
    }
    std::string text = written_form(dir);
    FileJob job{path, text.data(), static_cast<UINT>(text.size()), 0, false, 0};
    guarded_write(&job);
    if (!job.ok) return false;
    set_attributes(path, store().hide ? (_A_HIDDEN | _A_ARCH) : _A_ARCH);
    // What is on disk now is what the record holds.
    FILE_STATEDOS(path, &dir.state);
    dir.read = 1;
    dir.readAlternate = false;
    dir.hasDescriptions = 1;
    dir.changed = 0;
    dir.dropped.clear();
    return true;
}

}  // namespace vtl::lfn
