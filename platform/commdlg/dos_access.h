// What the file dialogs ask of DOS, in the Windows (ANSI) character set:
// names cross to DOS in OEM here and nowhere else. Critical errors fail
// quietly while the dialog looks at drives, as they do in Windows 3.1's
// dialogs, and become the dialog's own "not ready" message.
#pragma once

#include <string>
#include <vector>

#include "platform/win.h"

namespace vtl::platform::commdlg {

std::string to_oem(const std::string& ansi);
std::string to_ansi(const std::string& oem);
// A name in a directory ("C:\\" + "A" is "C:\\A", "C:\\DOCS" + "A" is
// "C:\\DOCS\\A").
std::string join_path(const std::string& directory, const std::string& name);

// Keeps SEM_FAILCRITICALERRORS set for the task while it lives.
class QuietCriticalErrors {
public:
    QuietCriticalErrors();
    ~QuietCriticalErrors();
    QuietCriticalErrors(const QuietCriticalErrors&) = delete;
    QuietCriticalErrors& operator=(const QuietCriticalErrors&) = delete;

private:
    UINT previous_;
};

// The task's current drive letter ('C') and directory ("C:\\DOCS").
char current_drive();
std::string current_directory();
// The current directory of a drive of the task; empty when it cannot be had.
std::string current_directory_of(char drive);

// Makes the drive current for the task. 0, or the DOS error
// (ERROR_INVALID_DRIVE, ERROR_NOT_READY).
unsigned select_drive(char drive);
// Goes to a directory, which may name another drive (which then becomes
// current). 0 or the DOS error.
unsigned enter_directory(const std::string& path);

// The full DOS path ("C:\\DOCS\\A.TXT", upper case) of a name relative to
// the task's drive and directory; false when it names no drive or would
// leave the drive's root.
bool full_path(const std::string& name, std::string& out);

// 0 and the attributes, or the DOS error.
unsigned attributes_of(const std::string& path, unsigned& attrib);
bool is_directory(const std::string& path);
// Whether the drive's contents can be read now.
bool drive_ready(char drive);

// The mapped drive letters, from A: on.
std::vector<char> mapped_drives();
// The volume label of a drive, or empty.
std::string volume_label(char drive);

// The names (8.3, as DOS gives them, in ANSI) of the entries matching a
// pattern in the current directory: the files (attributes read-only and
// archive at most), or the subdirectories without "." and "..".
std::vector<std::string> matching_files(const std::string& pattern);
std::vector<std::string> subdirectories();

}  // namespace vtl::platform::commdlg
