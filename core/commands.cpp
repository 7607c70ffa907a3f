// The dialog's commands as the core sees them: before the dialog's own
// procedure (typed long names become DOS names at OK; the core's own
// changes of the field are kept from the dialog) and after it (what the
// user selected, the pattern typed, the file type chosen).
#include <cstring>
#include <string>
#include <vector>

#include "core/context.h"
#include "core/file_types.h"
#include "core/file_selection.h"
#include "core/globals.h"
#include "core/list_boxes.h"
#include "core/typed_names.h"
#include "longnames/lfn.h"
#include "support/fileio.h"
#include "support/filenames.h"
#include "support/dialogs.h"
#include "support/strings.h"
#include "platform/dosrt.h"

namespace vtl::core {

namespace {

constexpr int kMinFieldBuffer = VTL_PATH_FIELD;

bool has_wildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// The DOS path of one typed name: a long name gets the short name it has,
// or a new one.
std::string dos_name_of(const std::string& typed) {
    char full[kPathSize] = "";
    if (!FILE_FULLPATHDOS(full, typed.c_str(), kPathSize - 1)) lstrcpyn(full, typed.c_str(), kPathSize);
    std::string result = full;
    if (!has_wildcards(typed)) {
        LFN_EXISTS(full);
        if (LPLFNRECORD record = LFN_FIND(nullptr, full, 0)) {
            if (record->shortName && *record->shortName) result = record->shortName;
            LFN_DESTROY(record);
        }
    }
    if (keeps_only_file_part(typed) && !FILE_ISDIR(result.c_str())) {
        size_t slash = result.find_last_of('\\');
        if (slash != std::string::npos) result = result.substr(slash + 1);
    }
    return result;
}

// Whether the text is a pattern the dialog should list by.
bool is_pattern(LPCSTR text) {
    if (std::strpbrk(text, "*?")) return true;
    if (text[0] == '.' || text[0] == '\\') return true;
    return text[0] && text[1] == ':' && text[2] == 0;
}

// The field shows the selected files by their long names, quoted among
// several; a file without one keeps its DOS name, so that none drops out
// at OK. Nothing is written when no selected file has a long name.
void show_long_names(LPDLGCONTEXT c, const std::vector<SelectedFile>& files) {
    bool anyLong = false;
    for (const SelectedFile& f : files) anyLong = anyLong || f.isLong;
    if (!anyLong) return;
    std::string text;
    for (const SelectedFile& f : files) {
        if (!text.empty()) text += ' ';
        if (c->profile.multiSelect) text += '"' + f.shown + '"';
        else text += f.shown;
    }
    set_field_text(c, text.c_str());
}

void trigger_selection(LPCSTR name) { EVENT_TRIGGER(VTL_EVENT_SELECTION, reinterpret_cast<LPARAM>(name)); }

}  // namespace

bool typed_text_to_dos_names(LPDLGCONTEXT c, LPCSTR text, LPSTR out, int size) {
    std::string joined;
    bool multiple = c->profile.multiSelect != 0;
    for (std::string name : split_typed_names(text, multiple)) {
        // A name ending in "." asks for no extension: the dialog reads it
        // as typed.
        bool asTyped = name.back() == '.' && name.find_first_of("*?") == std::string::npos;
        if (!asTyped && give_typed_extension(c, name) && !multiple)
            lstrcpyn(c->typedLongName, name.c_str(), sizeof c->typedLongName);
        std::string dos = asTyped ? name : dos_name_of(name);
        if (!joined.empty()) joined += ' ';
        joined += dos;
    }
    if (joined.empty() || size <= 0) return false;
    lstrcpyn(out, joined.c_str(), size);
    return true;
}

void command_before(LPDLGCONTEXT c, WPARAM wParam, LPARAM lParam) {
    WORD id = static_cast<WORD>(wParam), notification = HIWORD(lParam);
    HWND name = field(c, DLGFIELD_NAME);
    if (name && id == field_id(c, DLGFIELD_NAME) && (notification == EN_CHANGE || notification == EN_UPDATE) &&
        c->busy > 0) {
        c->passOn = 0;
        return;
    }
    if (id == IDOK && c->busy == 0 && GetFocus() != field(c, DLGFIELD_DIRS) && c->profile.longNamesInField && name) {
        int length = GetWindowTextLength(name);
        if (length > 0) {
            std::string text(static_cast<size_t>(length + 3 < kMinFieldBuffer ? kMinFieldBuffer : length + 3), '\0');
            get_field_text(c, text.data(), static_cast<int>(text.size()));
            if (!c->profile.multiSelect) lstrcpyn(c->typedLongName, text.c_str(), sizeof c->typedLongName);
            std::string converted(text.size() * 2 + kPathSize, '\0');
            bool any = typed_text_to_dos_names(c, text.c_str(), converted.data(), static_cast<int>(converted.size()));
            c->passOn = any ? 1 : 0;
            if (any) set_field_text(c, converted.c_str());
        }
    }
    if ((id == IDOK || id == IDCANCEL) && c->busy == 0 && c->setUp) {
        save_positions(c);
        char directory[kPathSize] = "";
        if (_getcwd(directory, kPathSize)) OemToAnsi(directory, directory);
        else directory[0] = 0;
        lstrcpyn(c->profile.lastDirectory, directory, sizeof c->profile.lastDirectory);
    }
}

void command_after(LPDLGCONTEXT c, WPARAM wParam, LPARAM lParam) {
    WORD id = static_cast<WORD>(wParam), notification = HIWORD(lParam);
    HWND files = field(c, DLGFIELD_FILES), dirs = field(c, DLGFIELD_DIRS);
    HWND control = static_cast<HWND>(LOWORD(lParam));
    bool isList = control && (control == files || control == dirs);
    if (isList && notification == LBN_KILLFOCUS) {
        c->focusedList = 0;
        trigger_selection(nullptr);
    } else if (isList && control == files && (notification == LBN_SETFOCUS || notification == LBN_SELCHANGE)) {
        c->profile.fileCaret = static_cast<SHORT>(SendMessage(files, LB_GETCARETINDEX, 0, 0));
        c->profile.fileTop = static_cast<SHORT>(SendMessage(files, LB_GETTOPINDEX, 0, 0));
        c->focusedList = field_id(c, DLGFIELD_FILES);
        refresh_current_directory(c);
        std::vector<SelectedFile> selected = selected_files(c, files);
        trigger_selection(selected.size() == 1 ? selected[0].path.c_str() : nullptr);
        HWND name = field(c, DLGFIELD_NAME);
        if (notification == LBN_SELCHANGE && c->profile.longNamesInField && name &&
            GETWINDOWTYPE(name, nullptr) == WINDOWTYPE_EDIT)
            show_long_names(c, selected);
    } else if (isList && control == dirs && (notification == LBN_SETFOCUS || notification == LBN_SELCHANGE)) {
        int current = static_cast<int>(SendMessage(dirs, LB_GETCURSEL, 0, 0));
        c->profile.dirCaret = static_cast<SHORT>(current);
        c->profile.dirTop = static_cast<SHORT>(SendMessage(dirs, LB_GETTOPINDEX, 0, 0));
        c->focusedList = field_id(c, DLGFIELD_DIRS);
        // The directories above the highlighted one are those of the
        // current directory: the highlight may rest on a sibling of a
        // subdirectory listed before it.
        refresh_current_directory(c);
        std::string path = current >= 0 ? directory_item_path(c, dirs, current) : std::string();
        AnsiLower(path.data());
        trigger_selection(path.empty() ? nullptr : path.c_str());
    } else if (id == IDOK && c->busy == 0 && !(GetKeyState(VK_SHIFT) & 0x8000) && field(c, DLGFIELD_NAME)) {
        char text[kPathSize] = "";
        get_field_text(c, text, sizeof text);
        if (is_pattern(text) && !std::strchr(text, ' ')) {
            char name[kPathSize] = "";
            FILEINFO_GETNAME(name, text);
            lstrcpyn(c->profile.lastPattern, name[0] ? name : text, sizeof c->profile.lastPattern);
        }
    } else if (id == field_id(c, DLGFIELD_TYPES) && (notification == CBN_SELCHANGE || notification == CBN_CLOSEUP)) {
        c->profile.lastPattern[0] = 0;
        c->profile.filterIndex = static_cast<WORD>(SendMessage(field(c, DLGFIELD_TYPES), CB_GETCURSEL, 0, 0));
        c->currentDirectory[0] = 0;
    } else if (id == field_id(c, DLGFIELD_DRIVES) && (notification == CBN_SELCHANGE || notification == CBN_CLOSEUP)) {
        c->currentDirectory[0] = 0;
    }
}

}  // namespace vtl::core
