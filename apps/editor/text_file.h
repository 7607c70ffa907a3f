// Reading and writing the editor's files through DOS. Names are in the
// Windows (ANSI) character set; they go to DOS in OEM.
#pragma once

#include <string>

namespace editor {

// The largest text the editor holds (what its edit control takes).
constexpr size_t kMaxText = 65535;

enum class ReadResult { Read, Failed, TooLarge, NotText };

// Reads the whole file; line ends become CR LF, a Ctrl+Z that ends the file
// goes. On failure dos_error holds the DOS error.
ReadResult read_text_file(const std::string& path, std::string& text, unsigned& dos_error);

// Writes the text so that the file is either the old one or the new one,
// never a part of either: the text goes into a new file in the same
// directory, which then takes the place of the old file (keeping its
// attributes). A read-only file is not replaced (ERROR_ACCESS_DENIED). On
// failure the old file is as it was, and dos_error holds the DOS error.
bool write_text_file(const std::string& path, const std::string& text, unsigned& dos_error);

}  // namespace editor
