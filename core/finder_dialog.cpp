// FILEFIND_SHOWEX and the procedure of the finder's two pages: the fields
// kept in the record "FileFind", the Search, Open, Run, Copy to, Clear,
// Edit lines and Replace commands, and the found list written to the list
// file when the finder closes.
#include <cstddef>
#include <cstring>
#include <string>

#include "core/context.h"
#include "core/finder.h"
#include "core/globals.h"
#include "core/message_box.h"
#include "longnames/lfn.h"
#include "platform/shell.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"
#include "support/settings.h"
#include "support/strings.h"
#include "support/strlist.h"

namespace vtl::core {

namespace {

// One finder in the whole system.
LPFINDER g_finder = nullptr;

// Posted to the frame by its WM_INITDIALOG: the focus goes where the
// finder wants it once the tabbed dialog has set its own.
constexpr UINT kFocusMessage = WM_USER + 100;

// For a string list, minimum and maximum carry the longest entry and the largest number of
// entries. The size of 2 is that of the 16-bit list handle in FINDERSETTINGS.
constexpr PARAMKEY list_key(WORD id, WORD offset, LONG longest, LONG most) {
    return {.id = id, .def = {.text = nullptr}, .split = "\r\n", .minimum = longest, .maximum = most,
            .type = PARAM_STRLIST, .offset = offset, .size = 2};
}
constexpr PARAMKEY flag_key(WORD id, WORD offset) {
    return {.id = id, .def = {.value = 0}, .minimum = 0xFFFF, .maximum = -1, .type = PARAM_FLAG, .offset = offset,
            .size = 2};
}

// Ties each stored value to its place in FINDERSETTINGS, so PARAM_READ and PARAM_WRITE move the
// whole block at once. The copyToSwitches offsets go up by 2 because each element is a WORD: 1007
// is the third, at +4. The PARAM_END entry must stay last.
const PARAMKEY kFinderKeys[] = {
    list_key(IDC_FIND_FILES, offsetof(FINDERSETTINGS, filesHistory), 260, kHistoryItems),
    list_key(IDC_FIND_DIRS, offsetof(FINDERSETTINGS, dirsHistory), 260, kHistoryItems),
    flag_key(IDC_FIND_SUBDIRS, offsetof(FINDERSETTINGS, subdirs)),
    flag_key(IDC_FIND_CASE, offsetof(FINDERSETTINGS, caseSensitive)),
    flag_key(IDC_FIND_TEXTSEARCH, offsetof(FINDERSETTINGS, textSearch)),
    list_key(IDC_FIND_TEXTS, offsetof(FINDERSETTINGS, texts), 256, kHistoryItems),
    {.id = 1201, .def = {.text = nullptr}, .type = PARAM_TEXT, .offset = offsetof(FINDERSETTINGS, copyToList),
     .size = 61},
    flag_key(229, offsetof(FINDERSETTINGS, copyToSwitches) + 0),
    flag_key(1006, offsetof(FINDERSETTINGS, copyToSwitches) + 2),
    flag_key(1007, offsetof(FINDERSETTINGS, copyToSwitches) + 4),
    flag_key(1053, offsetof(FINDERSETTINGS, copyToSwitches) + 6),
    flag_key(1054, offsetof(FINDERSETTINGS, copyToSwitches) + 8),
    {.id = 5001, .def = {.value = 0}, .minimum = 0xFFFF, .maximum = -1, .type = PARAM_NUMBER,
     .offset = offsetof(FINDERSETTINGS, selection), .size = 2},
    {.type = PARAM_END},
};

HWND item(LPFINDER f, int id) { return GetDlgItem(f->frame, id); }

bool checked(LPFINDER f, int id) { return SendMessage(item(f, id), BM_GETCHECK, 0, 0) != 0; }

// The texts of the texts field, one per line.
void read_texts(LPFINDER f) {
    HANDLE texts = f->values.texts;
    MSTR_CLEAR(texts);
    HWND edit = item(f, IDC_FIND_TEXTS);
    auto length = static_cast<int>(GetWindowTextLength(edit));
    std::string text(static_cast<size_t>(length) + 1, '\0');
    GetWindowText(edit, text.data(), length + 1);
    // The text may turn out shorter than the length announced, so the string is cut at its
    // terminator.
    text.resize(std::strlen(text.c_str()));
    size_t at = 0;
    // "abc\r\n\r\nxy" gives the two texts "abc" and "xy": the empty middle line is skipped, and
    // the last line ends the loop as no further line break is found. Lines beyond the twentieth
    // text are ignored.
    while (at <= text.size() && MSTR_GETCOUNT(texts) < kHistoryItems) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Cut to 256 characters, the longest entry the key table allows for this list.
        if (!line.empty()) MSTR_ADD(texts, line.substr(0, 256).c_str());
        if (end == std::string::npos) break;
        at = end + 1;
    }
}

void show_texts(LPFINDER f) {
    std::string text;
    for (LPSTR t = MSTR_FIRST(f->values.texts); t; t = MSTR_NEXT(t)) {
        if (!text.empty()) text += "\r\n";
        text += t;
    }
    SetDlgItemText(f->frame, IDC_FIND_TEXTS, text.c_str());
}

// The text is set last because resetting the combo box also empties its edit field.
void fill_combo(HWND combo, HANDLE history, LPCSTR text) {
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    for (LPSTR entry = MSTR_FIRST(history); entry; entry = MSTR_NEXT(entry))
        SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    SetWindowText(combo, text);
}

// The controls into the record's values.
void take_controls(LPFINDER f) {
    GetDlgItemText(f->frame, IDC_FIND_FILES, f->filesText, sizeof f->filesText);
    GetDlgItemText(f->frame, IDC_FIND_DIRS, f->dirsText, sizeof f->dirsText);
    f->values.subdirs = checked(f, IDC_FIND_SUBDIRS);
    f->values.caseSensitive = checked(f, IDC_FIND_CASE);
    f->values.textSearch = checked(f, IDC_FIND_TEXTSEARCH);
    read_texts(f);
}

// Every equal entry removed, the history cut to its first 20 entries and
// the text put at its top.
void to_top(HANDLE history, LPCSTR text) {
    if (!text[0]) return;
    // Equal entries go first, so repeating a text moves it up and does not push out another one. A
    // full history of 20 without the text loses its last entry, leaving 19, and the insertion
    // makes it 20 again.
    while (MSTR_DELETE(history, text, TRUE)) {
    }
    while (MSTR_GETCOUNT(history) >= kHistoryItems) MSTR_DELETEAT(history, MSTR_GETCOUNT(history) - 1);
    MSTR_INSERT(history, 0, text);
}

// Call this after the found list, hasLines or listEnabled changes. Clear is also enabled for an
// empty list when the attached dialog's profile still holds found files, because clear_list offers
// to remove those too.
void update_buttons(LPFINDER f) {
    bool any = MSTR_GETCOUNT(f->found) > 0;
    bool lastSearch = false;
    if (f->context && context_alive(f->context) && f->context->profile.foundFiles)
        lastSearch = MSTR_GETCOUNT(f->context->profile.foundFiles) > 0;
    EnableWindow(item(f, IDC_FIND_OPEN), any && f->listEnabled);
    EnableWindow(item(f, IDC_FIND_COPYTO), any && f->listEnabled);
    EnableWindow(item(f, IDC_FIND_RUN), any);
    EnableWindow(item(f, IDC_FIND_CLEAR), any || lastSearch);
    EnableWindow(item(f, IDC_FIND_REPLACE), f->hasLines != 0);
    EnableWindow(item(f, IDC_FIND_EDITLINES), f->hasLines != 0);
    EnableWindow(item(f, IDC_FIND_CASE), GetWindowTextLength(item(f, IDC_FIND_TEXTS)) > 0);
}

void clear_found(LPFINDER f) {
    // The lines lists hang on the items as data, so they have to be freed before the items that
    // lead to them are removed.
    free_found_lines(f->found);
    MSTR_CLEAR(f->found);
}

bool any_lines(LPFINDER f) {
    for (LPSTR i = MSTR_FIRST(f->found); i; i = MSTR_NEXT(i)) {
        auto lines = static_cast<HANDLE>(MSTR_GETDATA(i));
        if (lines && MSTR_GETCOUNT(lines)) return true;
    }
    return false;
}

// The fields are checked before anything is cleared, so a refused search leaves the previous
// results and both histories untouched. After that the list is emptied, the search fills it, and
// the buttons are set from the outcome.
void search(LPFINDER f) {
    take_controls(f);
    STRDESPACE(f->filesText);
    STRDESPACE(f->dirsText);
    if (!f->filesText[0]) {
        message_box(IDS_NOFILENAME, MB_OK | MB_ICONEXCLAMATION);
        SetFocus(item(f, IDC_FIND_FILES));
        return;
    }
    if (!f->dirsText[0]) {
        message_box(IDS_NODIRS, MB_OK | MB_ICONEXCLAMATION);
        SetFocus(item(f, IDC_FIND_DIRS));
        return;
    }
    // A path does not belong in the name field: "src\*.cpp" is refused, while "*.cpp" with "src"
    // among the directories passes.
    if (std::strpbrk(f->filesText, "/\\")) {
        message_box(IDS_ONLYFILENAMES, MB_OK | MB_ICONEXCLAMATION);
        SetFocus(item(f, IDC_FIND_FILES));
        return;
    }
    clear_found(f);
    to_top(f->values.filesHistory, f->filesText);
    to_top(f->values.dirsHistory, f->dirsText);
    fill_combo(item(f, IDC_FIND_FILES), f->values.filesHistory, f->filesText);
    fill_combo(item(f, IDC_FIND_DIRS), f->values.dirsHistory, f->dirsText);
    // Patterns and directories split at ";", each without the blanks
    // round it.
    HANDLE patterns = MSTR_CREATE(nullptr);
    HANDLE parsed = MSTR_PARSE(f->filesText, ";");
    for (LPSTR p = MSTR_FIRST(parsed); p; p = MSTR_NEXT(p)) {
        char pattern[kFinderText];
        lstrcpyn(pattern, p, sizeof pattern);
        STRDESPACE(pattern);
        // An empty piece, as between the semicolons of "*.c;;*.h", adds no pattern.
        if (pattern[0]) MSTR_ADD(patterns, pattern);
    }
    MSTR_DESTROY(parsed);
    HANDLE directories = MSTR_PARSE(f->dirsText, ";");
    // With the text search box off, 0 is passed and names alone decide. The typed texts stay in
    // the settings for a later search.
    run_search(f, patterns, directories, f->values.textSearch ? f->values.texts : 0);
    MSTR_DESTROY(patterns);
    MSTR_DESTROY(directories);
    f->hasLines = any_lines(f);
    show_found_list(f);
    SendMessage(f->list, LB_SETCURSEL, 0, 0);
    if (f->listEnabled) SetFocus(f->list);
    // Set even if nothing was found, so that closing the finder replaces the stored list with the
    // empty one.
    f->listModified = 1;
    update_buttons(f);
}

void trigger_open(LPDLGCONTEXT c, LPCSTR file) {
    // The request lives on this stack frame, so receivers must be done with it by the time
    // EVENT_TRIGGER returns.
    OPENFILEEVENT request{c, file, 1};
    EVENT_TRIGGER(VTL_EVENT_OPENFILE, reinterpret_cast<LPARAM>(&request));
}

// Close: the list file written when the list changed, the settings kept.
void close_finder(LPFINDER f, int result) {
    // Read before the list box is emptied below. No selection (-1) is stored as 0, the first
    // entry.
    auto selection = SendMessage(f->list, LB_GETCURSEL, 0, 0);
    f->values.selection = static_cast<WORD>(selection < 0 ? 0 : selection);
    if (f->listModified) {
        // The file has to be written before clear_found empties the list it is made from.
        write_list_file(f);
        f->listModified = 0;
    }
    clear_found(f);
    // The list box's entries go now, while the finder still hears their
    // WM_DELETEITEM.
    SendMessage(f->list, LB_RESETCONTENT, 0, 0);
    // The fields are read once more, so that edits made since the last search reach the settings
    // and histories before PARAM_WRITE stores them.
    take_controls(f);
    STRDESPACE(f->filesText);
    STRDESPACE(f->dirsText);
    to_top(f->values.filesHistory, f->filesText);
    to_top(f->values.dirsHistory, f->dirsText);
    PARAM_WRITE(f->settings);
    TABDLG_ENDDIALOG(f->frame, result);
}

void open_selected(LPFINDER f) {
    std::string file = selected_file(f);
    if (file.empty()) return;
    // Opening goes through the attached dialog's name field, so that dialog must still exist and
    // have one. If not, the user is told and the finder stays open.
    if (!f->context || !context_alive(f->context) || !field(f->context, DLGFIELD_NAME)) {
        message_box(IDS_NONAMEFIELD, MB_OK);
        return;
    }
    char dos[kPathSize];
    lstrcpyn(dos, LFN_FINDSHORT(file.c_str()), sizeof dos);
    // When the lookup gives an empty short name, the name from the list is used unchanged.
    if (!dos[0]) lstrcpyn(dos, file.c_str(), sizeof dos);
    trigger_open(f->context, dos);
    close_finder(f, 0);
}

void run_selected(LPFINDER f) {
    std::string file = selected_file(f);
    if (file.empty()) return;
    char dos[kPathSize];
    lstrcpyn(dos, LFN_FINDSHORT(file.c_str()), sizeof dos);
    if (!dos[0]) lstrcpyn(dos, file.c_str(), sizeof dos);
    char program[kPathSize] = "";
    // FindExecutable reports failure with a value of 32 or less.
    if (FindExecutable(dos, ".", program) <= 32 || !program[0]) {
        message_box(IDS_NOASSOCIATION, MB_OK);
        return;
    }
    std::string command = program;
    // When the file is itself the program found, it is started without an argument. Otherwise its
    // name follows the program, as in "NOTEPAD.EXE C:\NOTES.TXT".
    if (lstrcmpi(program, dos) != 0) {
        // A name with blanks is quoted, as the launcher quotes it.
        std::string name = dos;
        if (name.find(' ') != std::string::npos) name = "\"" + name + "\"";
        command += " " + name;
    }
    WinExec(command.c_str(), SW_SHOWNORMAL);
}

void clear_list(LPFINDER f) {
    clear_found(f);
    show_found_list(f);
    if (f->context && context_alive(f->context)) {
        HANDLE lastSearch = f->context->profile.foundFiles;
        // The context is tested again after the question, because the attached dialog can close
        // while the message box is up, and its list must not be touched then. The order of the
        // conditions matters for this.
        if (lastSearch && MSTR_GETCOUNT(lastSearch) > 0 &&
            message_box(IDS_CLEARPOPUP, MB_YESNO | MB_ICONQUESTION) == IDYES && context_alive(f->context)) {
            MSTR_CLEAR(lastSearch);
            PARAM_WRITE(f->context->profileSettings);
        }
    }
    f->hasLines = 0;
    f->listModified = 1;
    update_buttons(f);
    SetFocus(item(f, IDC_FIND_FILES));
}

// The found list is written to its file and that file is opened in the attached dialog, so the
// lines can be edited there. If writing fails, the finder stays open with its list.
void edit_lines(LPFINDER f) {
    if (!f->context || !context_alive(f->context) || !field(f->context, DLGFIELD_NAME)) {
        message_box(IDS_NONAMEFIELD, MB_OK);
        return;
    }
    if (!write_list_file(f)) return;
    // The file now matches the list, so close_finder does not write it a second time after the
    // dialog was asked to open it.
    f->listModified = 0;
    if (!context_alive(f->context)) {
        message_box(IDS_NONAMEFIELD, MB_OK);
        return;
    }
    trigger_open(f->context, f->listFile);
    close_finder(f, 0);
}

void browse(LPFINDER f) {
    GetDlgItemText(f->frame, IDC_FIND_DIRS, f->dirsText, sizeof f->dirsText);
    HANDLE directories = MSTR_PARSE(f->dirsText, ";");
    for (LPSTR d = MSTR_FIRST(directories); d;) {
        // The successor is fetched first, since d can no longer lead to it once it is deleted.
        LPSTR next = MSTR_NEXT(d);
        STRDESPACE(d);
        if (!*d) MSTR_DELETETHIS(directories, d);
        d = next;
    }
    if (pick_directories(f->frame, directories)) {
        char joined[kFinderText] = "";
        // Joined with ";", the separator search splits the field at. If the picker is cancelled,
        // the field keeps its text.
        MSTR_BUILD(directories, joined, sizeof joined, ";");
        SetDlgItemText(f->frame, IDC_FIND_DIRS, joined);
    }
    MSTR_DESTROY(directories);
}

void init_finder(LPFINDER f, HWND frame) {
    // item() looks controls up through f->frame, so this must be set before the first lookup.
    f->frame = frame;
    f->list = item(f, IDC_FIND_LIST);
    SetDlgItemText(frame, IDOK, "&Search!");
    SetDlgItemText(frame, IDCANCEL, "Close");
    // Fills f->values; the histories, check boxes, texts and selection below are taken from it.
    PARAM_READ(f->settings);
    if (MSTR_GETCOUNT(f->values.dirsHistory) == 0) {
        char current[kPathSize] = "";
        // With no directory history the search starts in the current directory. If the long-name
        // call leaves the buffer empty, the full DOS path of "." is used.
        LFN_GETCURRENTDIRECTORY(0, current);
        if (!current[0]) FILE_FULLPATHDOS(current, ".", sizeof current);
        lstrcpyn(f->dirsText, current, sizeof f->dirsText);
    } else {
        lstrcpyn(f->dirsText, MSTR_GETINDEX(f->values.dirsHistory, 0), sizeof f->dirsText);
    }
    LPSTR files = MSTR_GETINDEX(f->values.filesHistory, 0);
    lstrcpyn(f->filesText, files ? files : "", sizeof f->filesText);
    fill_combo(item(f, IDC_FIND_FILES), f->values.filesHistory, f->filesText);
    fill_combo(item(f, IDC_FIND_DIRS), f->values.dirsHistory, f->dirsText);
    CheckDlgButton(frame, IDC_FIND_SUBDIRS, f->values.subdirs);
    CheckDlgButton(frame, IDC_FIND_CASE, f->values.caseSensitive);
    CheckDlgButton(frame, IDC_FIND_TEXTSEARCH, f->values.textSearch);
    show_texts(f);
    read_list_file(f);
    show_found_list(f);
    // Has to follow show_found_list, which fills the list box the stored index refers to.
    if (f->listEnabled) SendMessage(f->list, LB_SETCURSEL, f->values.selection, 0);
    update_buttons(f);
    PostMessage(frame, kFocusMessage, 0, 0);
}

}  // namespace

// Pointers are compared along the attached list before c is dereferenced, so a pointer to a
// context that has gone simply gives false. A context found there must also not be detaching, and
// its window must still exist and lead back to it.
bool context_alive(LPDLGCONTEXT c) {
    for (LPDLGCONTEXT p = g.attached; p; p = p->nextAttached)
        if (p == c) return !c->detaching && IsWindow(c->dialog) && context_of(c->dialog) == c;
    return false;
}

}  // namespace vtl::core

using namespace vtl::core;

// The FINDER lives on this function's stack, and g_finder points at it while the modal dialog
// runs, so the pointer is reset before returning. A second call meanwhile shows a message and
// returns 0. The request may be null: the finder then has no attached dialog and uses g.owner as
// its owner.
SHORT WINAPI FILEFIND_SHOWEX(LPVOID request) {
    if (g_finder) {
        message_box(IDS_FINDERACTIVE, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    auto* r = static_cast<FILEFINDREQUEST*>(request);
    FINDER finder{};
    LPFINDER f = &finder;
    f->context = r ? static_cast<LPDLGCONTEXT>(r->context) : nullptr;
    f->owner = r && IsWindow(r->owner) ? r->owner : g.owner;
    lstrcpyn(f->listFile, g.dataDirectory, sizeof f->listFile);
    size_t length = std::strlen(f->listFile);
    // A backslash is added only where it is missing. With an empty data directory the list file is
    // the bare file name.
    if (length && f->listFile[length - 1] != '\\') lstrcat(f->listFile, "\\");
    lstrcat(f->listFile, kFoundListFile);
    f->found = MSTR_CREATE(nullptr);
    f->settings = PARAM_CREATE(g.database, kFinderKeys, &f->values, "FileFind", nullptr);
    if (!f->found || !f->settings) {
        if (f->found) MSTR_DESTROY(f->found);
        PARAM_DESTROY(f->settings);
        return 0;
    }
    // Set before the dialog is created, because FNFILEFINDPROC finds its data through g_finder and
    // ignores messages while that is null.
    g_finder = f;
    SHORT result = 0;
    LPTABDLG dialog = TABDLG_CREATE("File Find", FNFILEFINDPROC, 0, reinterpret_cast<LPARAM>(f));
    if (dialog) {
        TABDLG_ADDTAB(dialog, g.instance, MAKEINTRESOURCE(IDD_FINDFILES), IDD_FINDFILES, 0, "File search");
        TABDLG_ADDTAB(dialog, g.instance, MAKEINTRESOURCE(IDD_FINDTEXTS), IDD_FINDTEXTS, 0, "Text search");
        TABDLG_DOMODAL(dialog, f->owner);
        TABDLG_DESTROY(dialog);
        // 1 says that Replace was chosen at some time while the finder was open, whatever came of
        // it.
        result = f->replaceChosen ? 1 : 0;
    }
    // After close_finder the list is already empty; this also covers a dialog that ended without
    // passing through it.
    free_found_lines(f->found);
    MSTR_DESTROY(f->found);
    PARAM_DESTROY(f->settings);
    g_finder = nullptr;
    return result;
}

BOOL CALLBACK FNFILEFINDPROC(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
    LPFINDER f = g_finder;
    if (!f) return FALSE;
    // The tab dialog's own notifications are translated and answered first; other messages fall
    // through to the ordinary switch below.
    switch (TABDLG_MSGTOCMND(message)) {
        case TABDLG_CMD_SHOWHELP: HELP_SHOW(frame, g.helpFile, IDD_FINDFILES); return TRUE;
        case TABDLG_CMD_VALIDATE: return FALSE;
        case TABDLG_CMD_SELCHANGE:
        case TABDLG_CMD_APPLY: return TRUE;
    }
    switch (message) {
        case WM_INITDIALOG: init_finder(f, frame); return FALSE;
        case kFocusMessage:
            SetFocus(MSTR_GETCOUNT(f->found) > 0 && f->listEnabled ? f->list : item(f, IDC_FIND_FILES));
            return TRUE;
        case WM_MEASUREITEM:
            if (wParam == IDC_FIND_LIST) {
                measure_found_item(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
                return TRUE;
            }
            break;
        case WM_DRAWITEM:
            if (wParam == IDC_FIND_LIST) {
                draw_found_item(f, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
                return TRUE;
            }
            break;
        case WM_DELETEITEM:
            if (wParam == IDC_FIND_LIST) {
                // Still needed during close_finder, whose LB_RESETCONTENT causes one of these
                // messages for each entry.
                delete_found_item(reinterpret_cast<const DELETEITEMSTRUCT*>(lParam));
                return TRUE;
            }
            break;
        case WM_CLOSE: close_finder(f, 0); return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                // IDOK is the button init_finder labels "&Search!", so it starts a search and does
                // not close the finder.
                case IDOK: search(f); return TRUE;
                case IDCANCEL: close_finder(f, 0); return TRUE;
                case IDC_FIND_OPEN: open_selected(f); return TRUE;
                case IDC_FIND_RUN: run_selected(f); return TRUE;
                case IDC_FIND_COPYTO:
                    show_not_available();
                    update_buttons(f);
                    return TRUE;
                case IDC_FIND_CLEAR: clear_list(f); return TRUE;
                case IDC_FIND_EDITLINES: edit_lines(f); return TRUE;
                case IDC_FIND_REPLACE:
                    // Recorded before the replace dialog runs, so FILEFIND_SHOWEX returns 1 even
                    // if that dialog is cancelled.
                    f->replaceChosen = 1;
                    run_replace(f);
                    return TRUE;
                case IDC_FIND_BROWSE: browse(f); return TRUE;
                case IDC_FIND_LIST:
                    if (HIWORD(lParam) == LBN_DBLCLK) open_selected(f);
                    return TRUE;
                case IDC_FIND_TEXTS:
                    if (HIWORD(lParam) == EN_CHANGE)
                        EnableWindow(item(f, IDC_FIND_CASE), GetWindowTextLength(item(f, IDC_FIND_TEXTS)) > 0);
                    return TRUE;
            }
            break;
    }
    return FALSE;
}
