// The international settings: reading the "Intl" section of WIN.INI into a
// locale record, and the library's own record.
#include <cstddef>
#include <cstring>
#include <iterator>

#include "support/detail/date_picture.h"
#include "support/strings.h"

namespace {

// One key of the section: where it goes in the record, whether it is text
// and, for a text, the read limit (the profile call gets one less).
struct IntlKey {
    size_t offset;
    bool text;
    const char* name;
    int limit;
};

#define INTL_INT(field) {offsetof(INTLINFO, field), false, #field, 0}
#define INTL_TEXT(field, limit) {offsetof(INTLINFO, field), true, #field, limit}
constexpr IntlKey kIntlKeys[] = {
    INTL_INT(iCountry),         INTL_TEXT(sCountry, 60),   INTL_TEXT(sLanguage, 10), INTL_TEXT(sList, 3),
    INTL_INT(iMeasure),         INTL_INT(iTime),           INTL_TEXT(sTime, 3),      INTL_TEXT(s1159, 5),
    INTL_TEXT(s2359, 5),        INTL_INT(iTLZero),         INTL_INT(iDate),          INTL_TEXT(sDate, 40),
    INTL_TEXT(sShortDate, 40),  INTL_TEXT(sLongDate, 40),  INTL_TEXT(sCurrency, 4),  INTL_INT(iCurrency),
    INTL_INT(iCurrDigits),      INTL_INT(iNegCurr),        INTL_TEXT(sThousand, 4),  INTL_TEXT(sDecimal, 4),
    INTL_INT(iDigits),          INTL_INT(iLzero),
};
#undef INTL_INT
#undef INTL_TEXT
static_assert(std::size(kIntlKeys) == 22);

constexpr char kIntl[] = "Intl";

// Rebuilds a date picture field as a formatter format.
template <size_t N>
void convert_field(char (&field)[N]) {
    char picture[N];
    std::memcpy(picture, field, N);
    vtl::support::detail::convert_date_picture(picture, field, static_cast<int>(N));
}

INTLINFO g_library_locale{};

}  // namespace

WINEXPORT BOOL WINAPI GETLOCALEINFO(LPINTLINFO info) {
    if (!info) return FALSE;
    auto* record = reinterpret_cast<BYTE*>(info);
    for (const auto& key : kIntlKeys) {
        BYTE* field = record + key.offset;
        if (key.text) {
            GetProfileString(kIntl, key.name, "", reinterpret_cast<LPSTR>(field), key.limit - 1);
        } else {
            auto value = static_cast<SHORT>(GetProfileInt(kIntl, key.name, 0));
            std::memcpy(field, &value, sizeof value);
        }
    }
    if (!info->sThousand[0]) lstrcpy(info->sThousand, " ");
    convert_field(info->sDate);
    convert_field(info->sShortDate);
    convert_field(info->sLongDate);
    return TRUE;
}

WINEXPORT BOOL WINAPI _FSETLOCALE() {
    GETLOCALEINFO(&g_library_locale);
    return TRUE;
}

namespace vtl::support {

const INTLINFO& library_locale() { return g_library_locale; }

}  // namespace vtl::support
