// DOS searches with long names: FILE_FIRST and FILE_NEXT.
#include <cstring>

#include "support/fileio_object.h"

using namespace vtl::support::fileio;

namespace {

// Copies the entry DOS found out of the find area.
void fill_entry(FILEFIND& found) {
    found.attrib = static_cast<BYTE>(found.dta.attrib);
    found.time = found.dta.wr_time;
    found.date = found.dta.wr_date;
    found.size = found.dta.size;
    // The terminator is forced before the conversion below, which reads up to a zero byte.
    found.dta.name[sizeof found.dta.name - 1] = '\0';
    OemToAnsi(found.dta.name, found.dta.name);
    lstrcpyn(found.shortName, found.dta.name, sizeof found.shortName);
    found.hasLongName = 0;
    if (const FILELONGNAMES* names = long_names()) {
        char longName[sizeof found.longName] = "";
        // The lookup goes by directory and short name together, so found.directory must be filled
        // before this runs. When it finds nothing, longName receives the short name and is
        // therefore usable either way.
        found.hasLongName = names->toLong(found.directory, found.shortName, longName) ? 1 : 0;
        longName[sizeof longName - 1] = '\0';
        lstrcpyn(found.longName, found.hasLongName ? longName : found.shortName, sizeof found.longName);
    } else {
        lstrcpyn(found.longName, found.shortName, sizeof found.longName);
    }
}

}  // namespace

WINEXPORT BOOL WINAPI FILE_FIRST(LPCSTR pattern, WORD attrib, LPFILEFIND found) {
    if (!found) return FALSE;
    // Cleared before the pattern is checked, so a refused pattern leaves an empty record.
    std::memset(found, 0, sizeof *found);
    if (!pattern || !*pattern) return FALSE;
    char path[kNameSize], oem[kNameSize];
    resolve(pattern, path);
    to_oem(path, oem);
    if (_dos_findfirst(oem, attrib, &found->dta) != 0) return FALSE;
    FILEINFO info;
    // The directory comes from the caller's pattern, made absolute, and is then resolved to its
    // short form.
    FILEINFO_PARSE(&info, pattern, TRUE);
    resolve(info.drivedir, path);
    lstrcpyn(found->directory, path, sizeof found->directory);
    fill_entry(*found);
    return TRUE;
}

// Continues from the search state in found->dta, so it needs the record FILE_FIRST filled; the
// directory stored there serves each later entry.
WINEXPORT BOOL WINAPI FILE_NEXT(LPFILEFIND found) {
    if (!found || _dos_findnext(&found->dta) != 0) return FALSE;
    fill_entry(*found);
    return TRUE;
}
