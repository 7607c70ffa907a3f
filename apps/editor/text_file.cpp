/*
 * Turns a file into text for the edit control and writes such text back. Reading collects the
 * bytes, rejects those that are not text and then completes the line ends. Writing fills a
 * temporary file and brings it into place by renaming, with each failing step undoing the earlier
 * ones; the temporary file is in the target's directory because a DOS rename cannot cross drives.
 * Both entry functions convert the ANSI path to OEM, and the helpers below them work with OEM
 * names.
 */
#include "text_file.h"

#include <vector>

#include "platform/dosrt.h"
#include "platform/win.h"

namespace editor {
namespace {

std::string oem(const std::string& ansi) {
    std::vector<char> buffer(ansi.size() + 1);
    AnsiToOem(ansi.c_str(), buffer.data());
    return buffer.data();
}

std::string directory_of(const std::string& path) {
    size_t slash = path.find_last_of("\\:");
    if (slash == std::string::npos) return "";
    return path.substr(0, slash + 1);  // keeps "C:\\" and "C:"
}

// Any DOS error counts as absent, so in a bad directory unused_name accepts its first name, and
// the error is left for creating the file to report.
bool exists(const std::string& oem_path) {
    unsigned attrib = 0;
    return _dos_getfileattr(oem_path.c_str(), &attrib) == 0;
}

// A name in directory that no file has: "~ED0001.TMP", "~ED0002.BAK" ...
bool unused_name(const std::string& directory, const char* extension, std::string& out) {
    char name[16];
    for (int n = 1; n < 10000; ++n) {
        wsprintf(name, "~ED%04d.%s", n, extension);
        out = directory + name;
        if (!exists(out)) return true;
    }
    return false;
}

// The fallback serves failures for which DOS left no code, so that a failure does not reach the
// caller as error 0.
unsigned last_error(unsigned fallback) {
    unsigned e = dos_doserrno();
    return e ? e : fallback;
}

// The text into a new file; false (with the file removed) when any of it
// could not be written.
bool write_new_file(const std::string& oem_path, const std::string& text, unsigned& dos_error) {
    DOSFILE* f = dos_fopen(oem_path.c_str(), "wb");
    if (!f) {
        dos_error = last_error(ERROR_CANNOT_MAKE);
        return false;
    }
    // Empty text skips the write and still makes a valid file of zero bytes.
    size_t written = text.empty() ? 0 : dos_fwrite(text.data(), 1, text.size(), f);
    // The flush sends buffered bytes to DOS now, so that a full disk shows up before the file is
    // renamed into place.
    bool ok = written == text.size() && dos_fflush(f) == 0 && !dos_ferror(f);
    // DOS reports a full disk as a short count without an error code, so a short write is always
    // given as disk full.
    if (!ok) dos_error = written == text.size() ? last_error(ERROR_HANDLE_DISK_FULL) : ERROR_HANDLE_DISK_FULL;
    // The file is closed even after a failure, as it must be before the delete; an error of the
    // close is kept only if none came earlier.
    if (dos_fclose(f) != 0 && ok) {
        ok = false;
        dos_error = last_error(ERROR_HANDLE_DISK_FULL);
    }
    if (!ok) _dos_delete(oem_path.c_str());
    return ok;
}

}  // namespace

ReadResult read_text_file(const std::string& path, std::string& text, unsigned& dos_error) {
    text.clear();
    dos_error = 0;
    // Other programs may read the file meanwhile but not write to it.
    DOSFILE* f = dos_fsopen(oem(path).c_str(), "rb", SH_DENYWR);
    if (!f) {
        dos_error = last_error(ERROR_FILE_NOT_FOUND);
        return ReadResult::Failed;
    }
    std::string bytes;
    char chunk[4096];
    size_t n = 0;
    while ((n = dos_fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() <= kMaxText) bytes.append(chunk, n);
    // The error state belongs to the open file, so it is read before the close.
    bool failed = dos_ferror(f) != 0;
    if (failed) dos_error = last_error(ERROR_INVALID_FUNCTION);
    dos_fclose(f);
    if (failed) return ReadResult::Failed;
    if (!bytes.empty() && bytes.back() == 0x1A) bytes.pop_back();
    // The edit control takes text that ends at the first zero byte, so such a file would be cut
    // short.
    if (bytes.find('\0') != std::string::npos) return ReadResult::NotText;
    for (size_t i = 0; i < bytes.size(); ++i) {
        // A LF gets a CR only where none precedes it: "A\nB" becomes "A\r\nB", while "A\r\nB"
        // stays as it is.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) text.push_back('\r');
        text.push_back(bytes[i]);
    }
    // Measured after the line ends have grown: 60000 bytes with 6000 bare LFs make 66000
    // characters and are too large.
    if (text.size() > kMaxText) {
        text.clear();
        return ReadResult::TooLarge;
    }
    return ReadResult::Read;
}

bool write_text_file(const std::string& path, const std::string& text, unsigned& dos_error) {
    dos_error = 0;
    std::string target = oem(path);
    std::string directory = directory_of(target);
    unsigned attrib = 0;
    bool replacing = _dos_getfileattr(target.c_str(), &attrib) == 0;
    // Tested before anything is created, so a refusal leaves the directory untouched.
    if (replacing && (attrib & (_A_RDONLY | _A_SUBDIR))) {
        dos_error = ERROR_ACCESS_DENIED;
        return false;
    }
    std::string temp, backup;
    if (!unused_name(directory, "TMP", temp)) {
        dos_error = ERROR_CANNOT_MAKE;
        return false;
    }
    if (!write_new_file(temp, text, dos_error)) return false;
    if (!replacing) {
        if (unsigned e = _dos_rename(temp.c_str(), target.c_str())) {
            dos_error = e;
            _dos_delete(temp.c_str());
            return false;
        }
        return true;
    }
    // The old file steps aside under a name of its own until the new one
    // has its place, so that one of them always has the name.
    unsigned e = ERROR_CANNOT_MAKE;
    // Without a free backup name e keeps ERROR_CANNOT_MAKE, and the old file has not been moved.
    if (unused_name(directory, "BAK", backup)) e = _dos_rename(target.c_str(), backup.c_str());
    if (e == 0) {
        e = _dos_rename(temp.c_str(), target.c_str());
        // The new file could not take the name, so the old one gets it back; e still holds the
        // first error.
        if (e) _dos_rename(backup.c_str(), target.c_str());
    }
    if (e) {
        dos_error = e;
        _dos_delete(temp.c_str());
        return false;
    }
    _dos_delete(backup.c_str());
    // The new file was created with plain attributes. Hidden and system are carried over,
    // read-only was ruled out above, and the archive bit marks the file as changed.
    _dos_setfileattr(target.c_str(), (attrib & (_A_HIDDEN | _A_SYSTEM)) | _A_ARCH);
    return true;
}

}  // namespace editor
