// Conversion of the date pictures of the international settings ("M/d/yy",
// "dddd, MMMM dd, yyyy") into formatter formats ("%m/%d/%y", "%A, %B %d,
// %Y").
#pragma once

namespace vtl::support::detail {

// Converts picture into out (size bytes, terminator included; the result is
// cut to fit). Tokens are matched ignoring the case of ASCII letters,
// longest first; text between double quotes is copied as it stands and the
// quotes dropped; other characters are copied.
void convert_date_picture(const char* picture, char* out, int size);

}  // namespace vtl::support::detail
