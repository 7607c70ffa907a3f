// Filling dialog controls from settings values.
#include <cstring>

#include "support/dialogs.h"
#include "support/memory.h"
#include "support/settings_object.h"
#include "support/strlist.h"

namespace vtl::support::settings {

namespace {

// The most characters of a separator shown between list items.
constexpr int kSeparatorChars = 13;
// The largest edit text a string list is shown in.
constexpr DWORD kMaxListText = 65488;

// The messages that differ between combo boxes and list boxes, so that fill_list can serve both
// kinds with one body. The two tables below are filled by position, so the order of the fields
// must match theirs.
struct ListMessages {
    UINT redraw_reset, add, set_data, set_selection, find_exact;
};
constexpr ListMessages kComboMessages{CB_RESETCONTENT, CB_ADDSTRING, CB_SETITEMDATA, CB_SETCURSEL, CB_FINDSTRINGEXACT};
constexpr ListMessages kListMessages{LB_RESETCONTENT, LB_ADDSTRING, LB_SETITEMDATA, LB_SETCURSEL, LB_FINDSTRINGEXACT};

// Shows a key in a list or combo box. A number selects the item at that index, a text selects the
// item that equals it, and a string list replaces the items. Other key types leave the control as
// it was.
void fill_list(const PARAMKEY& key, HWND control, const ListMessages& m) {
    switch (key.type) {
        case PARAM_NUMBER: SendMessage(control, m.set_selection, get16(key), 0); break;
        case PARAM_TEXT: {
            char* text = static_cast<char*>(key.value);
            if (!text) break;
            // A start index of -1 makes the search cover the whole list from its first item.
            LRESULT index = SendMessage(control, m.find_exact, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
            // A text that is not in the list yet is added, so that it can be selected. An empty
            // text is not added: the index stays negative, and selecting -1 clears the selection.
            if (index < 0 && text[0]) index = SendMessage(control, m.add, 0, reinterpret_cast<LPARAM>(text));
            SendMessage(control, m.set_selection, static_cast<WPARAM>(index), 0);
            break;
        }
        case PARAM_STRLIST: {
            // Redrawing is off while the items are replaced, so the control does not repaint for
            // each one. It must be turned on again and the control invalidated afterwards, or the
            // new items would not be painted.
            SendMessage(control, WM_SETREDRAW, FALSE, 0);
            SendMessage(control, m.redraw_reset, 0, 0);
            // A maximum of 0 or less leaves the control empty.
            if (key.maximum > 0) {
                for (LPSTR item = MSTR_FIRST(list_handle(key)); item; item = MSTR_NEXT(item)) {
                    LRESULT index = SendMessage(control, m.add, 0, reinterpret_cast<LPARAM>(item));
                    // The item's data goes to the index the add message returned, because a sorted
                    // control may insert the item anywhere.
                    if (index >= 0) SendMessage(control, m.set_data, static_cast<WPARAM>(index), MSTR_GETDATA(item));
                }
            }
            SendMessage(control, WM_SETREDRAW, TRUE, 0);
            InvalidateRect(control, nullptr, TRUE);
            break;
        }
        default: break;
    }
}

// The items of a list key joined for an edit control, in a pool block;
// limit receives the edit limit.
char* joined_items(const PARAMKEY& key, DWORD& limit) {
    char separator[kSeparatorChars + 1];
    // The separator falls back to the split characters and then to nothing, and is cut to 13
    // characters.
    lstrcpyn(separator, key.separator ? key.separator : key.split ? key.split : "", sizeof separator);
    DWORD longest = static_cast<WORD>(key.minimum);
    DWORD most = key.maximum > 0 ? static_cast<DWORD>(key.maximum) : 0;
    // The key's limits set the size: items of 10 and at most 5 of them give 10 * 5 + 1 = 51 bytes.
    DWORD buffer = longest * most + 1;
    if (buffer > kMaxListText) buffer = kMaxListText;
    limit = buffer;
    auto* text = static_cast<char*>(pool_alloc(buffer));
    if (!text) return nullptr;
    DWORD used = 0, sum = 0, shown = 0;
    DWORD separator_length = static_cast<DWORD>(std::strlen(separator));
    for (LPSTR item = MSTR_FIRST(list_handle(key)); item && shown < most; item = MSTR_NEXT(item)) {
        DWORD length = static_cast<DWORD>(std::strlen(item));
        // The longest item counts a terminator, so a limit of 10 shows 9 characters.
        if (longest && length > longest - 1) length = longest - 1;
        if (!longest) length = 0;
        // Each item is charged its length plus 2, whatever the separator. With a buffer of 51,
        // five items of 8 characters add up to 50 and fit; a fifth item of 9 would make 55 and
        // ends the text.
        sum += length + 2;
        if (sum >= buffer) break;
        DWORD needed = (shown ? separator_length : 0) + length;
        // The second test counts the bytes really written, which matters for separators longer
        // than 2 characters. It keeps used below buffer, so the terminator after the loop has
        // room.
        if (used + needed >= buffer) break;
        if (shown) {
            std::memcpy(text + used, separator, separator_length);
            used += separator_length;
        }
        std::memcpy(text + used, item, length);
        used += length;
        ++shown;
    }
    text[used] = '\0';
    return text;
}

// Shows a key as the window text of an edit or static control. Only an edit control gets a length
// limit, since EM_LIMITTEXT is an edit message. Blocks are not shown.
void fill_text(const PARAMKEY& key, HWND control, bool is_edit) {
    switch (key.type) {
        case PARAM_FLAG:
        case PARAM_NUMBER:
        case PARAM_LONG:
        case PARAM_DECIMAL: {
            char text[80];
            format_value(key, text, sizeof text);
            SetWindowText(control, text);
            break;
        }
        case PARAM_TEXT: {
            // The value may fill its buffer without a terminator.
            char* text = static_cast<char*>(pool_alloc(static_cast<DWORD>(text_capacity(key)) + 1));
            if (!text) break;
            std::memcpy(text, key.value, static_cast<size_t>(text_length(key)));
            SetWindowText(control, text);
            pool_free(text);
            if (is_edit) SendMessage(control, EM_LIMITTEXT, key.size, 0);
            break;
        }
        case PARAM_STRLIST: {
            DWORD limit = 0;
            char* text = joined_items(key, limit);
            if (!text) break;
            SetWindowText(control, text);
            pool_free(text);
            if (is_edit) SendMessage(control, EM_LIMITTEXT, static_cast<WPARAM>(limit), 0);
            break;
        }
        default: break;
    }
}

}  // namespace

bool is_text_static(DWORD style) {
    // The low five bits of a static control's style hold its kind; the mask drops other style
    // bits, which would spoil the comparison.
    switch (style & 0x1F) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP: return true;
        default: return false;
    }
}

}  // namespace vtl::support::settings

using namespace vtl::support::settings;

// The loop does not stop at the first match, so keys that share an id are all shown. A key without
// a control in the dialog is skipped. The result tells only that a control was found, even if its
// kind or the key's type left nothing to show.
WINEXPORT BOOL WINAPI PARAM_SETDIALOGITEM(HANDLE settings, HWND dialog, WORD keyId, WORD controlId) {
    SettingsObject* s = settings_of(settings);
    if (!s) return FALSE;
    BOOL found = FALSE;
    for (WORD k = 0; k < s->keyCount; ++k) {
        const PARAMKEY& key = s->keys[k];
        if (keyId != PARAM_ALLKEYS && key.id != keyId) continue;
        HWND control = GetDlgItem(dialog, controlId == PARAM_KEYCONTROL ? key.id : controlId);
        if (!control) continue;
        found = TRUE;
        DWORD style = 0;
        switch (GETWINDOWTYPE(control, &style)) {
            case WINDOWTYPE_BUTTON:
                // A flag is passed on as stored, so 2 shows the indeterminate state of a
                // three-state button. A number is first reduced to 0 or 1, so 5 shows as checked.
                if (key.type == PARAM_FLAG) SendMessage(control, BM_SETCHECK, get16(key), 0);
                if (key.type == PARAM_NUMBER) SendMessage(control, BM_SETCHECK, get16(key) != 0, 0);
                break;
            case WINDOWTYPE_COMBOBOX: fill_list(key, control, kComboMessages); break;
            case WINDOWTYPE_LISTBOX: fill_list(key, control, kListMessages); break;
            case WINDOWTYPE_EDIT: fill_text(key, control, true); break;
            case WINDOWTYPE_STATIC:
                if (is_text_static(style)) fill_text(key, control, false);
                break;
            default: break;
        }
    }
    return found;
}

WINEXPORT BOOL WINAPI PARAM_SETDIALOG(HANDLE settings, HWND dialog) {
    return PARAM_SETDIALOGITEM(settings, dialog, PARAM_ALLKEYS, PARAM_KEYCONTROL);
}
