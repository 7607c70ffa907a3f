// The string, number and date helpers, with the international settings of
// WIN.INI.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/strings.h"
#include "support_fixture.h"

namespace {

// Checks the text helpers by writing WIN.INI keys, reloading the library's locale and comparing
// results with exact strings. The locale is shared state inside the library, so a test that
// depends on a separator, clock or picture writes it before it formats. Tests that call
// GETLOCALEINFO read the keys into a record of their own and need no reload.
class SupportStrings : public vtl::test::SupportTest {
protected:
    // Sets keys of the "Intl" section and reloads the library's locale.
    static void set_intl(std::initializer_list<std::pair<const char*, const char*>> keys) {
        for (auto& [key, value] : keys) WriteProfileString("Intl", key, value);
        _FSETLOCALE();
    }
    // The size handed to the formatter may be smaller than the real buffer, but must not exceed
    // its 128 bytes.
    static std::string format(const char* fmt, const STRTIME* t, WORD size = 128) {
        char out[128];
        // Without zeros in the buffer, the text can end only where the formatter wrote its
        // terminator.
        std::memset(out, 'x', sizeof out);
        EXPECT_EQ(_FSTRFTIME(out, size, fmt, t), out);
        return out;
    }
};

// 14:05:09 on Friday, 5 January 1996.
constexpr STRTIME kAfternoon{9, 5, 14, 5, 0, 96, 5, 4, 0};

TEST_F(SupportStrings, FormatterExpandsItsDirectives) {
    // The picture "M/d/yy" becomes "%m/%d/%y", and "%y" prints the full year here, so "%x" yields
    // 01/05/1996 and not 01/05/96.
    set_intl({{"sShortDate", "M/d/yy"}, {"iTime", "0"}, {"sTime", ":"}, {"s1159", "AM"}, {"s2359", "PM"}});
    STRTIME at = kAfternoon;
    STRTIME midnight = kAfternoon;
    midnight.tm_hour = 0;
    STRTIME noon = kAfternoon;
    noon.tm_hour = 12;
    STRTIME morning = kAfternoon;
    morning.tm_hour = 9;
    // Only the day of the year changes, so "%d.%m." still prints 05.01.; the fields are not
    // checked against each other. With weekday 5, the Sunday week is (45 + 7 - 5) / 7 = 6 and the
    // Monday week is (45 + 7 - 4) / 7 = 6.
    STRTIME day45 = kAfternoon;
    day45.tm_yday = 45;
    struct Case {
        const char* format;
        const STRTIME* time;
        const char* expected;
    } cases[] = {
        {"%x %X", &at, "01/05/1996 02:05PM"},
        {"%A %a %B %b", &at, "Friday Fri January Jan"},
        {"%H:%M:%S", &at, "14:05:09"},
        {"%y %Y", &at, "1996 1996"},
        {"%d.%m. day %j, week %U %W, weekday %w", &day45, "05.01. day 045, week 06 06, weekday 5"},
        {"%I", &midnight, "12"},
        {"%I", &noon, "12"},
        {"%I %p", &at, "02 PM"},
        {"%I %z", &morning, "09 AM"},
        {"100%%", &at, "100%"},
        {"%A %B %d %Y", nullptr, "Sunday January 00 1900"},
        {"%j", nullptr, "000"},
        // An unknown letter or a "%" at the end cuts the output.
        {"%Q and more", &at, ""},
        {"100%", &at, "100"},
        {"a%Qb", &at, "a"},
    };
    // A null time is formatted like a record of zeros: weekday 0 is Sunday, month 0 January, day
    // 00 and year 1900.
    for (const auto& c : cases) EXPECT_EQ(format(c.format, c.time), c.expected) << c.format;
}

TEST_F(SupportStrings, FormatterUsesTheLocaleClockAndCutsAtAnEmptyAmPmText) {
    // An iTime of 1 selects the 24-hour clock, where "%X" needs no AM or PM text. An explicit "%p"
    // still does, and the empty text ends the output there.
    set_intl({{"sShortDate", "M/d/yy"}, {"iTime", "1"}, {"sTime", ":"}, {"s1159", ""}, {"s2359", ""}});
    EXPECT_EQ(format("%x %X", &kAfternoon), "01/05/1996 14:05");
    EXPECT_EQ(format("a%pb", &kAfternoon), "a");
}

TEST_F(SupportStrings, FormatterStaysInsideTheBuffer) {
    // "1996" and its terminator need exactly 5 bytes. With 4 the year is dropped whole, while
    // plain text is cut character by character, as "abcdef" shows.
    EXPECT_EQ(format("%Y-%m", &kAfternoon, 5), "1996");
    EXPECT_EQ(format("%Y-%m", &kAfternoon, 4), "");
    EXPECT_EQ(format("abcdef", &kAfternoon, 4), "abc");
    char untouched[2] = {'x', 'y'};
    // With size 0 there is no room even for a terminator, so nothing may be written.
    _FSTRFTIME(untouched, 0, "abc", &kAfternoon);
    EXPECT_EQ(untouched[0], 'x');
}

TEST_F(SupportStrings, FormatterCutsAtNamesOutOfRangeAndDoesNotRecurseIntoTheLocaleFormats) {
    STRTIME bad = kAfternoon;
    // Weekdays run from 0 to 6 and months from 0 to 11, so these two values lie just outside
    // either end of a name table.
    bad.tm_wday = 7;
    bad.tm_mon = -1;
    EXPECT_EQ(format("a%Ab", &bad), "a");
    EXPECT_EQ(format("a%Bb", &bad), "a");
    // Quoted picture text is copied as it stands, which puts a "%x" inside the format that "%x"
    // itself expands to. The inner one has to end the output, or the expansion would never finish.
    set_intl({{"sShortDate", "\"%x\"d"}});
    EXPECT_EQ(format("[%x]", &kAfternoon), "[");
}

TEST_F(SupportStrings, DatePicturesBecomeFormatterFormats) {
    // Runs of letters are taken greedily: "yyy" is read as "yy" and a left-over "y", giving "%yy".
    // One "d" and two both become "%d", so the difference in leading zeros is lost.
    struct Case {
        const char* picture;
        const char* format;
    } cases[] = {
        {"M/d/yy", "%m/%d/%y"},
        {"dddd, MMMM dd, yyyy", "%A, %B %d, %Y"},
        {"d \"de\" MMMM \"de\" yyyy", "%d de %B de %Y"},
        {"yyy", "%yy"},
        {"ddd MMM", "%a %b"},
        {"dd.MM.yyyy", "%d.%m.%Y"},
    };
    for (const auto& c : cases) {
        WriteProfileString("Intl", "sLongDate", c.picture);
        INTLINFO info;
        EXPECT_TRUE(GETLOCALEINFO(&info));
        EXPECT_STREQ(info.sLongDate, c.format) << c.picture;
    }
    // A converted picture is cut at its field.
    WriteProfileString("Intl", "sDate", "d d d d d d d d d d d d d d d d d d d");
    INTLINFO info;
    GETLOCALEINFO(&info);
    // Each "d " of the picture grows to the three characters "%d ". The expected text is built
    // from whole groups for as long as another group and the terminator fit the field.
    std::string cut;
    while (cut.size() + 3 < sizeof info.sDate) cut += "%d ";
    EXPECT_EQ(std::string(info.sDate), cut);
}

TEST_F(SupportStrings, LocaleRecordReadsEveryKeyWithItsLimit) {
    WriteProfileString("Intl", "iCountry", "49");
    WriteProfileString("Intl", "sCountry", std::string(70, 'c').c_str());
    WriteProfileString("Intl", "sList", ";;");
    WriteProfileString("Intl", "s2359", "pm.x");
    WriteProfileString("Intl", "iLzero", "1");
    INTLINFO info;
    // The filler shows that fields without a key are written too, instead of keeping what the
    // caller's memory held.
    std::memset(&info, 0x55, sizeof info);
    GETLOCALEINFO(&info);
    EXPECT_EQ(info.iCountry, 49);
    EXPECT_EQ(std::string(info.sCountry), std::string(58, 'c'));
    EXPECT_STREQ(info.sList, ";");
    EXPECT_STREQ(info.s2359, "pm.");
    EXPECT_EQ(info.iLzero, 1);
    EXPECT_EQ(info.iDigits, 0) << "a missing number reads as 0";
    EXPECT_STREQ(info.sDecimal, "") << "a missing text reads as empty";
    EXPECT_STREQ(info.sThousand, " ") << "a missing separator becomes a space";
}

TEST_F(SupportStrings, ThousandsSeparatorsGoIntoTheIntegerPart) {
    set_intl({{"sThousand", ","}});
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"123", "123"},     {".5", ".5"},         {"1000", "1,000"},
        {"", ""},           {"123456", "123,456"}, {"1234567.891", "1,234,567.891"},
        {"12.3456", "12.3456"},
    };
    for (const auto& c : cases) {
        char text[64];
        lstrcpy(text, c.in);
        EXPECT_STREQ(COMMA(text), c.out) << c.in;
    }
    // A result that would not fit the work block leaves the text as it was.
    std::string long_digits(90, '9');
    // 90 digits would need 29 separators, 119 characters in all. The vector has room for that, so
    // the limit under test is the helper's own work block.
    std::vector<char> text(long_digits.begin(), long_digits.end());
    text.resize(200, '\0');
    COMMA(text.data());
    EXPECT_EQ(std::string(text.data()), long_digits);

    char out[32];
    // The largest 32-bit value must not turn negative. A size of 0 does not suppress the output.
    EXPECT_STREQ(LONGTOCOMMANUMB(4294967295u, out, 0), "4,294,967,295");
    EXPECT_STREQ(LONGTOCOMMANUMB(0, out, 0), "0");
}

TEST_F(SupportStrings, TokenizerKeepsEmptyTokensAndItsStateWithTheCaller) {
    auto tokens = [](const char* text, const char* delimiters) {
        // Tokens are ended in place, so the literal has to be copied to writable memory first.
        std::string copy = text;
        std::vector<std::string> out;
        LPSTR next = nullptr;
        // The first call passes the text, later ones null with the same state pointer, until null
        // comes back.
        for (LPSTR t = STRTOK(copy.data(), delimiters, &next); t; t = STRTOK(nullptr, delimiters, &next))
            out.push_back(t);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(tokens("a,,b", ","), (V{"a", "", "b"}));
    EXPECT_EQ(tokens("", ","), (V{""}));
    EXPECT_EQ(tokens(",a;b,", ",;"), (V{"", "a", "b", ""}));

    // Two texts tokenized at once.
    char first[] = "1 2";
    char second[] = "x y";
    LPSTR n1 = nullptr, n2 = nullptr;
    EXPECT_STREQ(STRTOK(first, " ", &n1), "1");
    EXPECT_STREQ(STRTOK(second, " ", &n2), "x");
    EXPECT_STREQ(STRTOK(nullptr, " ", &n1), "2");
    EXPECT_STREQ(STRTOK(nullptr, " ", &n2), "y");
    EXPECT_EQ(STRTOK(nullptr, " ", &n1), nullptr);
}

TEST_F(SupportStrings, WhiteSpaceIsTabLineFeedCarriageReturnAndSpaceOnly) {
    struct Case {
        const char* in;
        const char* despaced;
        const char* stripped;
    } cases[] = {
        {"  a b \t\r\n", "a b", "  a b"},
        {"   ", "", ""},
        {"", "", ""},
        {"\va\f", "\va\f", "\va\f"},
        {"\tx", "x", "\tx"},
    };
    for (const auto& c : cases) {
        char a[32], b[32];
        lstrcpy(a, c.in);
        lstrcpy(b, c.in);
        // The return value is the new length. Despacing trims both ends and keeps inner blanks;
        // stripping trims the end alone.
        EXPECT_EQ(STRDESPACE(a), lstrlen(c.despaced)) << c.in;
        EXPECT_STREQ(a, c.despaced);
        EXPECT_STREQ(_FSTRSTRIP(b), c.stripped);
    }
    char abc[] = "abc", spaced[] = "ab c", white[] = " \t ", empty[] = "";
    // Without any white space the result is the start of the text, not null, so it looks the same
    // as a space in first position.
    EXPECT_EQ(_FSTRFIRSTSPACE(abc), abc);
    EXPECT_EQ(_FSTRFIRSTSPACE(spaced), spaced + 2);
    // A text of white space alone yields its terminator.
    EXPECT_EQ(_FSTRFIRSTNONSPACE(white), white + 3);
    EXPECT_EQ(_FSTRFIRSTNONSPACE(spaced), spaced);
    EXPECT_EQ(_FSTRFIRSTNONSPACE(nullptr), nullptr);
    EXPECT_EQ(_FSTRLASTCHR(abc), abc + 2);
    EXPECT_EQ(_FSTRLASTCHR(empty), empty);
    EXPECT_EQ(_FSTRLASTCHR(nullptr), nullptr);
}

TEST_F(SupportStrings, ConversionsUseTheSharedBufferOrWorkInPlace) {
    // The literal is split because a hex escape would otherwise take in the "bc" behind it.
    LPSTR upper = STRANSIUPPER("\xe4" "bc/d");
    EXPECT_STREQ(upper, "\xc4" "BC/D");
    // The next conversion overwrites the previous result, so a caller must copy a text it wants to
    // keep.
    EXPECT_EQ(STRANSILOWER("XY"), upper) << "one shared buffer";
    EXPECT_STREQ(upper, "xy");
    EXPECT_STREQ(STRANSITOOEM("\xc4"), "\x8e");
    EXPECT_STREQ(STROEMTOANSI("\x8e"), "\xc4");

    char text[] = "\xc4/b/c";
    EXPECT_STREQ(STR_ANSITOOEM(text), "\x8e/b/c");
    EXPECT_STREQ(STR_OEMTOANSI(text), "\xc4/b/c");
    EXPECT_STREQ(STRSLASHTOBACKSLASH(text), "\xc4\\b\\c");

    // Input longer than the shared buffer is cut, with the last byte left for the terminator.
    std::string very_long(5000, 'a');
    EXPECT_EQ(std::string(STRANSIUPPER(very_long.c_str())), std::string(vtl::support::kConversionBufferSize - 1, 'A'));
}

// A German machine: the locale is read when the library starts.
class SupportGermanLocale : public SupportStrings {
protected:
    // The settings are placed in the constructor because gtest runs it before SetUp.
    SupportGermanLocale() {
        win_ini_ =
            "[windows]\r\n"
            "[Intl]\r\n"
            "iCountry=49\r\nsCountry=Deutschland\r\nsLanguage=deu\r\nsList=;\r\n"
            "iTime=1\r\nsTime=:\r\ns1159=\r\ns2359=\r\niDate=1\r\nsDate=.\r\n"
            "sShortDate=dd.MM.yyyy\r\nsLongDate=dddd, d. MMMM yyyy\r\n"
            "sCurrency=DM\r\nsThousand=.\r\nsDecimal=,\r\n";
    }
};

TEST_F(SupportGermanLocale, NumbersAndDatesFollowTheIntlSection) {
    const INTLINFO& locale = vtl::support::library_locale();
    EXPECT_EQ(locale.iCountry, 49);
    EXPECT_STREQ(locale.sShortDate, "%d.%m.%Y");
    EXPECT_STREQ(locale.sLongDate, "%A, %d. %B %Y");
    char number[32];
    EXPECT_STREQ(LONGTOCOMMANUMB(1234567, number, sizeof number), "1.234.567");
    EXPECT_EQ(format("%x %X", &kAfternoon), "05.01.1996 14:05");
    // A single "d" still prints two digits, and the names stay English whatever sLanguage says.
    EXPECT_EQ(format(locale.sLongDate, &kAfternoon), "Friday, 05. January 1996");
}

}  // namespace
