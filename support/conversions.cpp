// Slash, case and character-set conversions.
#include "support/strings.h"

namespace {

// One buffer serves the conversions that take an LPCSTR, so a result holds only until the next of
// them runs; a caller needing two results at once must copy the first.
char g_conversion[vtl::support::kConversionBufferSize];

// A copy of text in the shared conversion buffer (cut to fit).
LPSTR to_buffer(LPCSTR text) {
    // Null text gives an empty string, so these conversions never return null.
    lstrcpyn(g_conversion, text ? text : "", sizeof g_conversion);
    return g_conversion;
}

}  // namespace

WINEXPORT LPSTR WINAPI STRSLASHTOBACKSLASH(LPSTR text) {
    if (!text) return text;
    for (LPSTR p = text; *p; ++p)
        if (*p == '/') *p = '\\';
    return text;
}

WINEXPORT LPSTR WINAPI STRANSIUPPER(LPCSTR text) { return AnsiUpper(to_buffer(text)); }

WINEXPORT LPSTR WINAPI STRANSILOWER(LPCSTR text) { return AnsiLower(to_buffer(text)); }

WINEXPORT LPSTR WINAPI STROEMTOANSI(LPCSTR text) {
    LPSTR buffer = to_buffer(text);
    OemToAnsi(buffer, buffer);
    return buffer;
}

WINEXPORT LPSTR WINAPI STRANSITOOEM(LPCSTR text) {
    LPSTR buffer = to_buffer(text);
    AnsiToOem(buffer, buffer);
    return buffer;
}

// Converts in the caller's own memory, which must be writable; unlike STROEMTOANSI it cuts
// nothing.
WINEXPORT LPSTR WINAPI STR_OEMTOANSI(LPSTR text) {
    if (text) OemToAnsi(text, text);
    return text;
}

WINEXPORT LPSTR WINAPI STR_ANSITOOEM(LPSTR text) {
    if (text) AnsiToOem(text, text);
    return text;
}
