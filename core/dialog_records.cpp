// The key tables of the application and profile records, in the order
// the records store them, and the record names.
#include "core/dialog_records.h"

#include <cstddef>
#include <cstring>

namespace vtl::core {

namespace {

constexpr WORD kNoRange = 0xFFFF;

constexpr PARAMKEY flag(WORD id, WORD def, size_t offset) {
    return {.id = id, .def = {def}, .type = PARAM_FLAG, .offset = static_cast<WORD>(offset), .size = 2};
}
constexpr PARAMKEY number(WORD id, WORD def, size_t offset, WORD low = kNoRange, WORD high = kNoRange) {
    return {.id = id, .def = {def}, .minimum = low, .maximum = low == kNoRange ? -1 : high, .type = PARAM_NUMBER,
            .offset = static_cast<WORD>(offset), .size = 2};
}
constexpr PARAMKEY text(WORD id, size_t offset, WORD size) {
    return {.id = id, .def = {.text = nullptr}, .type = PARAM_TEXT, .offset = static_cast<WORD>(offset), .size = size};
}
constexpr PARAMKEY list(WORD id, LONG longest, LONG most, size_t offset) {
    return {.id = id, .def = {.text = nullptr}, .minimum = longest, .maximum = most, .type = PARAM_STRLIST,
            .offset = static_cast<WORD>(offset), .size = 2};
}

#define APP(field) offsetof(APPBLOCK, field)
#define PROF(field) offsetof(PROFILEBLOCK, field)

}  // namespace

const PARAMKEY kAppKeys[] = {
    text(kKeyProfile, APP(profile), sizeof APPBLOCK::profile),
    flag(kKeySameSettings, 0, APP(sameSettings)),
    list(kKeyProfiles, 60, 800, APP(profiles)),
    list(kKeyTitles, 64, 800, APP(titles)),
    {.type = PARAM_END},
};

const PARAMKEY kProfileKeys[] = {
    flag(4045, 0, PROF(fieldsConfigured)),
    flag(4022, 1, PROF(stored4022)),
    text(kKeyLastDirectory, PROF(lastDirectory), sizeof PROFILEBLOCK::lastDirectory),
    text(kKeyLastPattern, PROF(lastPattern), sizeof PROFILEBLOCK::lastPattern),
    list(123, 60, 800, PROF(permanents)),
    list(100, 60, 800, PROF(floaters)),
    list(187, 260, 4000, PROF(foundFiles)),
    number(240, 10, PROF(dialogX)),
    number(241, 10, PROF(dialogY)),
    number(144, 0, PROF(fileCaret)),
    number(145, 0, PROF(fileTop)),
    number(116, 0, PROF(dirCaret)),
    number(117, 0, PROF(dirTop)),
    number(4047, 1152, PROF(fieldIds[DLGFIELD_NAME])),
    number(4048, 1120, PROF(fieldIds[DLGFIELD_FILES])),
    number(4049, 1121, PROF(fieldIds[DLGFIELD_DIRS])),
    number(4050, 1136, PROF(fieldIds[DLGFIELD_TYPES])),
    number(4051, 1137, PROF(fieldIds[DLGFIELD_DRIVES])),
    number(121, 0, PROF(filterIndex)),
    number(4046, 0, PROF(stored4046)),
    flag(kKeyShowToolbarHere, 1, PROF(showToolbar)),
    number(114, 0xFFFF, PROF(toolbarX)),
    number(115, 0xFFFF, PROF(toolbarY)),
    number(118, 0xFFFF, PROF(toolbarWidth)),
    number(119, 0xFFFF, PROF(toolbarHeight)),
    text(kKeyListName, PROF(listName), sizeof PROFILEBLOCK::listName),
    list(1237, 256, 100, PROF(fileTypes)),
    list(4054, 256, 100, PROF(ownFileTypes)),
    number(106, 10, PROF(typeItems), 1, 50),
    number(109, 10, PROF(driveItems), 1, 50),
    number(1247, 20, PROF(mostFiles), 1, 1024),
    number(1248, 20, PROF(mostDirectories), 1, 1024),
    number(129, 0, PROF(menuSpacing), 0, 20),
    flag(127, 1, PROF(insDel)),
    flag(101, 1, PROF(lastFileToTop)),
    flag(104, 1, PROF(cascadeByType)),
    flag(4001, 1, PROF(smallMenuFont)),
    flag(125, 1, PROF(restoreDirectory)),
    flag(147, 1, PROF(restorePattern)),
    flag(150, 0, PROF(restorePosition)),
    flag(148, 1, PROF(sizeCombos)),
    flag(143, 1, PROF(highlight)),
    flag(228, 0, PROF(upperCase)),
    flag(4002, 1, PROF(smallDialogFont)),
    flag(151, 0, PROF(floatingToolbar)),
    flag(1241, 1, PROF(longNamesInFiles)),
    flag(1277, 1, PROF(longNamesInDirs)),
    flag(153, 1, PROF(typesInFileList)),
    flag(154, 1, PROF(longNamesInField)),
    flag(4003, 1, PROF(look3d)),
    flag(1242, 0, PROF(useConfiguredTypes)),
    flag(8005, 0, PROF(disabled)),
    flag(1244, 1, PROF(typesInCombo)),
    flag(155, 1, PROF(promptType)),
    {.type = PARAM_END},
};

int compose_record_name(LPSTR out, LPCSTR prefix, const LPCSTR* parts, int count) {
    // The store keeps prefix + "." + name; the name gets what is left.
    int room = kMaxRecordName - (prefix && *prefix ? static_cast<int>(std::strlen(prefix)) + 1 : 0);
    int length = 0;
    out[0] = 0;
    for (int i = 0; i < count && length < room; ++i) {
        if (i > 0) out[length++] = '.';
        for (LPCSTR p = parts[i] ? parts[i] : ""; *p && length < room; ++p) out[length++] = *p;
    }
    out[length] = 0;
    return length;
}

}  // namespace vtl::core
