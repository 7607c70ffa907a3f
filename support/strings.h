// String, number and date helpers of the support library: white-space
// trimming, a re-entrant tokenizer, slash, case and character-set
// conversion, thousands separators, and a date and time formatter driven by
// the international settings of WIN.INI ("Intl").
//
// White space is exactly tab, line feed, carriage return and space.
#pragma once

#include "support/vtlapi.h"

#pragma pack(push, 1)
// The international settings, as GETLOCALEINFO reads them from the "Intl"
// section of WIN.INI (240 bytes, byte-packed; other modules pass records of
// this layout). The date pictures are stored converted into formatter
// formats ("M/d/yy" becomes "%m/%d/%y").
struct INTLINFO {
    SHORT iCountry;
    char sCountry[60];
    char sLanguage[10];
    char sList[4];
    SHORT iMeasure;
    SHORT iTime;
    char sTime[3];
    char s1159[5];
    char s2359[6];
    SHORT iTLZero;
    SHORT iDate;
    char sDate[40];
    char sShortDate[40];
    char sLongDate[40];
    char sCurrency[4];
    SHORT iCurrency;
    SHORT iCurrDigits;
    SHORT iNegCurr;
    char sThousand[4];
    char sDecimal[4];
    SHORT iDigits;
    SHORT iLzero;
};
#pragma pack(pop)
static_assert(sizeof(INTLINFO) == 240);
using LPINTLINFO = INTLINFO*;

// The time record of the formatter, nine 16-bit fields.
struct STRTIME {
    SHORT tm_sec;
    SHORT tm_min;
    SHORT tm_hour;   // 0 to 23
    SHORT tm_mday;   // day of the month
    SHORT tm_mon;    // 0 to 11
    SHORT tm_year;   // years since 1900
    SHORT tm_wday;   // 0 = Sunday
    SHORT tm_yday;   // day of the year, 0-based
    SHORT tm_isdst;  // not used
};
static_assert(sizeof(STRTIME) == 18);
using LPSTRTIME = STRTIME*;

// Formats a time (null: the all-zero time) into out, which holds size
// bytes, with the formatter's own directives (%A %a %B %b %H %I %M %S %U %W
// %X %x %Y %y %d %j %m %p %z %w %%). A directive with an empty expansion, an
// unknown letter, a "%" at the end of the format or a text that no longer
// fits ends the output there. Returns out.
VTLAPI LPSTR WINAPI _FSTRFTIME(LPSTR out, WORD size, LPCSTR format, const STRTIME* time);
// Fills a locale record from WIN.INI; 1.
VTLAPI BOOL WINAPI GETLOCALEINFO(LPINTLINFO info);
// Reloads the library's own locale record; 1.
VTLAPI BOOL WINAPI _FSETLOCALE();

// Inserts the locale's thousands separator into the integer part of a digit
// text (the part before the first "."), in place; returns the text.
VTLAPI LPSTR WINAPI COMMA(LPSTR digits);
// Writes an unsigned value in decimal with thousands separators; returns
// out. The size argument is not used.
VTLAPI LPSTR WINAPI LONGTOCOMMANUMB(DWORD value, LPSTR out, WORD size);

// Splits text at every single delimiter character: leading and doubled
// delimiters give empty tokens. Pass the text first, then 0 to continue;
// the position lives in *next, kept by the caller. Returns the token, or 0
// when there is none left.
VTLAPI LPSTR WINAPI STRTOK(LPSTR text, LPCSTR delimiters, LPSTR* next);

// Replaces every "/" by "\" in place; returns the text.
VTLAPI LPSTR WINAPI STRSLASHTOBACKSLASH(LPSTR text);
// The first white-space character of a text, or the text itself when it
// has none.
VTLAPI LPSTR WINAPI _FSTRFIRSTSPACE(LPSTR text);
// The first character that is not white space (the terminator of an
// all-white text); 0 for 0.
VTLAPI LPSTR WINAPI _FSTRFIRSTNONSPACE(LPSTR text);
// The last character of a text (the terminator of an empty one); 0 for 0.
VTLAPI LPSTR WINAPI _FSTRLASTCHR(LPSTR text);
// Cuts trailing white space in place; returns the text.
VTLAPI LPSTR WINAPI _FSTRSTRIP(LPSTR text);
// Removes leading and trailing white space in place; the new length.
VTLAPI int WINAPI STRDESPACE(LPSTR text);

// Copies converted with AnsiUpper, AnsiLower, OemToAnsi or AnsiToOem into
// the library's shared conversion buffer, which the next such call
// overwrites; texts longer than the buffer are cut.
VTLAPI LPSTR WINAPI STRANSIUPPER(LPCSTR text);
VTLAPI LPSTR WINAPI STRANSILOWER(LPCSTR text);
VTLAPI LPSTR WINAPI STROEMTOANSI(LPCSTR text);
VTLAPI LPSTR WINAPI STRANSITOOEM(LPCSTR text);
// Converts in place; returns the text.
VTLAPI LPSTR WINAPI STR_OEMTOANSI(LPSTR text);
VTLAPI LPSTR WINAPI STR_ANSITOOEM(LPSTR text);

namespace vtl::support {

// The library's own locale record, as last loaded by _FSETLOCALE.
const INTLINFO& library_locale();
// Loads a text of the library's string table into the library's 300-byte
// message buffer and returns the buffer (empty when there is no such text).
LPSTR load_library_text(UINT id);
// The size of the shared conversion buffer, terminator included.
constexpr int kConversionBufferSize = 1024;

}  // namespace vtl::support
