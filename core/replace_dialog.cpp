// The dialog "Replace Text": the found files that have lines, the comment
// choices kept in the record "Replace", and the Replace command that
// rewrites each selected file.
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "core/finder.h"
#include "core/globals.h"
#include "core/message_box.h"
#include "core/replace.h"
#include "platform/dos.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"
#include "support/settings.h"
#include "support/strings.h"
#include "support/strlist.h"

namespace vtl::core {

namespace {

// The value block of the record "Replace" (key ids in the comments).
struct REPLACESETTINGS {
    WORD comment;        // 211
    WORD prompt;         // 226
    WORD singleLine;     // 220
    WORD dateChoice;     // 5002
    HANDLE commentText;  // 209
    HANDLE dateFormats;  // 5003
    char date[71];       // 217
    char start[21];      // 216
    char end[21];        // 218
};

constexpr PARAMKEY flag_key(WORD id, WORD offset, WORD def) {
    return {.id = id, .def = {.value = def}, .minimum = 0xFFFF, .maximum = -1, .type = PARAM_FLAG, .offset = offset,
            .size = 2};
}
constexpr PARAMKEY text_key(WORD id, WORD offset, WORD size) {
    return {.id = id, .def = {.text = nullptr}, .type = PARAM_TEXT, .offset = offset, .size = size};
}

const PARAMKEY kReplaceKeys[] = {
    flag_key(IDC_REPLACE_COMMENT, offsetof(REPLACESETTINGS, comment), 0),
    flag_key(IDC_REPLACE_PROMPT, offsetof(REPLACESETTINGS, prompt), 1),
    flag_key(IDC_REPLACE_SINGLE, offsetof(REPLACESETTINGS, singleLine), 0),
    {.id = 5002, .def = {.value = 0xFFFF}, .minimum = 0xFFFF, .maximum = -1, .type = PARAM_NUMBER,
     .offset = offsetof(REPLACESETTINGS, dateChoice), .size = 2},
    {.id = IDC_REPLACE_TEXT, .def = {.text = nullptr}, .split = "\r\n", .minimum = 80, .maximum = 80,
     .type = PARAM_STRLIST, .offset = offsetof(REPLACESETTINGS, commentText), .size = 2},
    {.id = 5003, .def = {.text = nullptr}, .split = "\n", .minimum = 80, .maximum = 20, .type = PARAM_STRLIST,
     .offset = offsetof(REPLACESETTINGS, dateFormats), .size = 2},
    text_key(IDC_REPLACE_DATE, offsetof(REPLACESETTINGS, date), 71),
    text_key(IDC_REPLACE_START, offsetof(REPLACESETTINGS, start), 21),
    text_key(IDC_REPLACE_END, offsetof(REPLACESETTINGS, end), 21),
    {.type = PARAM_END},
};

constexpr const char* kBuiltInFormats[] = {"%X %x",    "%a, %b %d, %y", "%d/%m/%y",
                                           "%d/%b/%y", "%d %B %y",      "%A, %B %d, %Y"};

struct Replace {
    LPFINDER finder;
    HANDLE settings;
    REPLACESETTINGS values;
    std::vector<FoundFile> files;
    HWND dialog;
};
Replace* g_replace = nullptr;

HWND files_list(Replace& r) { return GetDlgItem(r.dialog, IDC_REPLACE_FILES); }

bool checked(Replace& r, int id) { return IsDlgButtonChecked(r.dialog, id) != 0; }

// The machine's local time, and as seconds since 1970.
STRTIME local_time(DWORD& seconds) {
    dosdate_t date{};
    dostime_t time{};
    _dos_getdate(&date);
    _dos_gettime(&time);
    static const int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    int month = date.month >= 1 && date.month <= 12 ? date.month - 1 : 0;
    bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
    int yday = kDaysBefore[month] + date.day - 1 + (leap && month > 1 ? 1 : 0);
    DWORD days = 0;
    for (unsigned y = 1970; y < date.year; ++y) days += ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 366 : 365;
    days += static_cast<DWORD>(yday);
    seconds = days * 86400 + time.hour * 3600u + time.minute * 60u + time.second;
    STRTIME t{};
    t.tm_sec = time.second;
    t.tm_min = time.minute;
    t.tm_hour = time.hour;
    t.tm_mday = date.day;
    t.tm_mon = static_cast<SHORT>(month);
    t.tm_year = static_cast<SHORT>(date.year - 1900);
    t.tm_wday = date.dayofweek;
    t.tm_yday = static_cast<SHORT>(yday);
    return t;
}

std::string shown_path(const FoundFile& file) {
    ItemStamp stamp;
    std::string path = parse_item_stamp(file.item, stamp) ? stamp.path : item_path(file.item);
    return item_for_list_file(path);
}

void update_states(Replace& r) {
    bool comment = checked(r, IDC_REPLACE_COMMENT);
    bool single = checked(r, IDC_REPLACE_SINGLE);
    EnableWindow(GetDlgItem(r.dialog, IDC_REPLACE_RUN), SendMessage(files_list(r), LB_GETSELCOUNT, 0, 0) > 0);
    for (int id : {IDC_REPLACE_TEXT, IDC_REPLACE_DATE, IDC_REPLACE_START, IDC_REPLACE_SINGLE})
        EnableWindow(GetDlgItem(r.dialog, id), comment);
    EnableWindow(GetDlgItem(r.dialog, IDC_REPLACE_END), comment && !single);
}

void init_dialog(Replace& r, HWND dialog) {
    r.dialog = dialog;
    HWND list = files_list(r);
    for (size_t i = 0; i < r.files.size(); ++i) {
        if (!r.files[i].hasLines) continue;
        auto at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown_path(r.files[i]).c_str()));
        if (at >= 0) SendMessage(list, LB_SETITEMDATA, at, static_cast<LPARAM>(i));
    }
    HANDLE formats = r.values.dateFormats;
    for (const char* format : kBuiltInFormats)
        if (!MSTR_FIND(formats, format, FALSE) && MSTR_GETCOUNT(formats) < 20) MSTR_ADD(formats, format);
    DWORD seconds = 0;
    STRTIME now = local_time(seconds);
    HWND date = GetDlgItem(dialog, IDC_REPLACE_DATE);
    for (LPSTR format = MSTR_FIRST(formats); format; format = MSTR_NEXT(format)) {
        char text[81] = "";
        _FSTRFTIME(text, sizeof text, format, &now);
        SendMessage(date, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    if (!r.values.date[0]) lstrcpyn(r.values.date, MSTR_GETINDEX(formats, 0), sizeof r.values.date);
    CheckDlgButton(dialog, IDC_REPLACE_COMMENT, r.values.comment);
    CheckDlgButton(dialog, IDC_REPLACE_PROMPT, r.values.prompt);
    CheckDlgButton(dialog, IDC_REPLACE_SINGLE, r.values.singleLine);
    SetDlgItemText(dialog, IDC_REPLACE_START, r.values.start);
    SetDlgItemText(dialog, IDC_REPLACE_END, r.values.end);
    PARAM_SETDIALOGITEM(r.settings, dialog, IDC_REPLACE_TEXT, PARAM_KEYCONTROL);
    if (r.values.dateChoice != 0xFFFF &&
        SendMessage(date, CB_SETCURSEL, r.values.dateChoice, 0) != CB_ERR) {
    } else {
        SetWindowText(date, r.values.date);
    }
    update_states(r);
    LB_SETHORIZONTALSIZE(list);
}

void take_controls(Replace& r) {
    r.values.comment = checked(r, IDC_REPLACE_COMMENT);
    r.values.prompt = checked(r, IDC_REPLACE_PROMPT);
    r.values.singleLine = checked(r, IDC_REPLACE_SINGLE);
    GetDlgItemText(r.dialog, IDC_REPLACE_START, r.values.start, sizeof r.values.start);
    GetDlgItemText(r.dialog, IDC_REPLACE_END, r.values.end, sizeof r.values.end);
    GetDlgItemText(r.dialog, IDC_REPLACE_DATE, r.values.date, sizeof r.values.date);
    auto choice = SendMessage(GetDlgItem(r.dialog, IDC_REPLACE_DATE), CB_GETCURSEL, 0, 0);
    r.values.dateChoice = static_cast<WORD>(choice < 0 ? 0xFFFF : choice);
    PARAM_GETDIALOGITEM(r.settings, r.dialog, IDC_REPLACE_TEXT, PARAM_KEYCONTROL);
}

void replace_selected(Replace& r) {
    if (message_box(IDS_PURETEXT, MB_YESNOCANCEL) != IDNO) return;
    take_controls(r);
    RewriteOptions options;
    options.comment = r.values.comment != 0;
    options.singleLine = r.values.singleLine != 0;
    options.startMark = r.values.start;
    options.endMark = r.values.end;
    if (options.comment) {
        char date[81] = "";
        GetDlgItemText(r.dialog, IDC_REPLACE_DATE, date, sizeof date);
        options.date = date;
        for (LPSTR line = MSTR_FIRST(r.values.commentText); line; line = MSTR_NEXT(line)) options.commentLines.emplace_back(line);
    }
    local_time(options.now);
    HWND list = files_list(r);
    bool all = true;
    auto count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        if (SendMessage(list, LB_GETSEL, i, 0) <= 0) continue;
        auto index = static_cast<size_t>(SendMessage(list, LB_GETITEMDATA, i, 0));
        if (index >= r.files.size()) continue;
        ReplaceOutcome outcome = replace_in_file(r.files[index], options, r.values.prompt != 0);
        SendMessage(list, LB_SETCARETINDEX, i, 0);
        if (outcome == ReplaceOutcome::Rewritten) {
            SendMessage(list, LB_SETSEL, FALSE, i);
            EVENT_TRIGGER(VTL_EVENT_REPLACED, 0);
            InvalidateRect(list, nullptr, TRUE);
            UpdateWindow(list);
            continue;
        }
        all = false;
        if (outcome == ReplaceOutcome::Stop) break;
    }
    PARAM_WRITE(r.settings);
    if (all) {
        SetFocus(GetDlgItem(r.dialog, IDCANCEL));
        message_box(IDS_REPLACEFINISHED, MB_OK);
    }
    update_states(r);
}

}  // namespace

void run_replace(LPFINDER f) {
    Replace r{};
    r.finder = f;
    r.files = found_files(f->found);
    r.settings = PARAM_CREATE(g.database, kReplaceKeys, &r.values, "Replace", nullptr);
    if (!r.settings) return;
    PARAM_READ(r.settings);
    Replace* outer = g_replace;
    g_replace = &r;
    DIALOGBOXPARAM3D(g.instance, MAKEINTRESOURCE(IDD_REPLACE), f->frame, reinterpret_cast<DLGPROC>(FNREPLACEPROC), 0);
    g_replace = outer;
    PARAM_DESTROY(r.settings);
}

}  // namespace vtl::core

using namespace vtl::core;

BOOL CALLBACK FNREPLACEPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    Replace* r = g_replace;
    if (!r) return FALSE;
    switch (message) {
        case WM_INITDIALOG: init_dialog(*r, dialog); return TRUE;
        case WM_COMMAND:
            switch (wParam) {
                case IDC_REPLACE_RUN: replace_selected(*r); return TRUE;
                case IDCANCEL: EndDialog(dialog, 0); return TRUE;
                case IDC_REPLACE_SELECTALL:
                case IDC_REPLACE_CLEARALL:
                    SendMessage(files_list(*r), LB_SETSEL, wParam == IDC_REPLACE_SELECTALL, -1);
                    update_states(*r);
                    return TRUE;
                case IDC_HELP: HELP_SHOW(dialog, g.helpFile, IDD_REPLACE); return TRUE;
                case IDC_REPLACE_FILES:
                    if (HIWORD(lParam) == LBN_SELCHANGE) update_states(*r);
                    return TRUE;
                case IDC_REPLACE_COMMENT:
                case IDC_REPLACE_SINGLE: update_states(*r); return TRUE;
            }
            break;
    }
    return FALSE;
}
