// Reading settings values back from dialog controls, with the checks for
// blank fields, numbers and ranges.
#include <cstring>

#include "support/dialogs.h"
#include "support/memory.h"
#include "support/settings_object.h"
#include "support/strings.h"
#include "support/strlist.h"

namespace {

using namespace vtl::support;
using namespace vtl::support::settings;

// Tells the user and gives the control the focus; false, for the caller
// to return.
bool refuse(HWND control, LPCSTR text, LPCSTR caption) {
    // The message box takes the focus while it is open, so the control can be given the focus only
    // after it has closed.
    MessageBox(GetParent(control), text, caption, MB_OK | MB_ICONEXCLAMATION);
    SetFocus(control);
    return false;
}

bool refuse_blank(HWND control) { return refuse(control, load_library_text(IDS_PARAM_BLANK), "Error"); }

// The blank check applies to visible, enabled controls of keys marked
// PARAM_NOTBLANK, when asked for.
bool blank_checked(const PARAMKEY& key, HWND control, WORD flags) {
    // A hidden or disabled control is not checked, because the user could not fill it in.
    return (flags & PARAM_CHECKBLANK) && (key.flags & PARAM_NOTBLANK) && IsWindowVisible(control) &&
           IsWindowEnabled(control);
}

// A control's window text in a pool block, its length asked first.
char* window_text(HWND control) {
    int length = GetWindowTextLength(control);
    if (length < 0) length = 0;
    // The length does not count the terminator, hence the extra byte here and in the read below.
    // The caller frees the block with pool_free.
    auto* text = static_cast<char*>(pool_alloc(static_cast<DWORD>(length) + 1));
    if (text) GetWindowText(control, text, length + 1);
    return text;
}

// The text of a list or combo box item in a pool block, its length asked
// first; null when the control has no such item.
char* item_text(HWND control, bool combo, LRESULT index) {
    LRESULT length = SendMessage(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // An index past the last item gives a negative length. read_items relies on the null returned
    // here to find the end of the list.
    if (length < 0) return nullptr;
    auto* text = static_cast<char*>(pool_alloc(static_cast<DWORD>(length) + 1));
    if (!text) return nullptr;
    LRESULT got = SendMessage(control, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(index),
                              reinterpret_cast<LPARAM>(text));
    // A count above the length asked for would put the terminator outside the block, so such an
    // item is dropped.
    if (got < 0 || got > length) {
        pool_free(text);
        return nullptr;
    }
    text[got] = '\0';
    return text;
}

// A text key takes a new text only when it differs.
void store_text(PARAMKEY& key, const char* text) {
    int length = lstrlen(text);
    // The text is cut before it is compared, so only the part that can be stored counts. With a
    // capacity of 4, "ABCDE" equals a stored "ABCD" and nothing is written. The comparison is by
    // bytes, so a change of case does count.
    if (length > text_capacity(key)) length = text_capacity(key);
    if (length == text_length(key) && std::memcmp(key.value, text, static_cast<size_t>(length)) == 0) return;
    set_text(key, text, length);
}

// Replaces the key's list by the items of the control, in the order the control holds them. The
// old items are gone even when the control is empty, and the key is marked as changed either way.
void read_items(PARAMKEY& key, HWND control, bool combo) {
    HANDLE list = list_handle(key);
    MSTR_CLEAR(list);
    DWORD longest = static_cast<WORD>(key.minimum);
    // Ends at the key's maximum or at the first item that cannot be read, whichever comes first.
    for (LONG index = 0; index < key.maximum; ++index) {
        char* text = item_text(control, combo, index);
        if (!text) break;
        // With a limit of 10, an item of 12 characters keeps its first 10.
        if (std::strlen(text) > longest) text[longest] = '\0';
        MSTR_ADD(list, text);
        pool_free(text);
    }
    key.changed = 1;
}

// Reads a key back from a list or combo box, the counterpart of fill_list. Blank means here that
// no item is selected. A refusal comes before the key is touched, so the old value stays.
bool read_list_control(PARAMKEY& key, HWND control, WORD flags, bool combo) {
    LRESULT selection = SendMessage(control, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    if (selection < 0 && blank_checked(key, control, flags)) return refuse_blank(control);
    switch (key.type) {
        case PARAM_FLAG:
            // A flag is read from a combo box only; with a list box, or without a selection, it
            // keeps its value.
            if (combo && selection >= 0) {
                char* text = window_text(control);
                char head[9] = "";
                // Eight characters are enough for the test, since a text longer than "True" cannot
                // equal it. If the text could not be fetched, head stays empty and the flag
                // becomes 0.
                if (text) lstrcpyn(head, text, sizeof head);
                pool_free(text);
                set16(key, lstrcmpi(head, "True") == 0 ? 1 : 0);
            }
            break;
        case PARAM_NUMBER:
            // The index of the selected item is the value, as when the control was filled; no
            // selection keeps the old number.
            if (selection >= 0) set16(key, static_cast<WORD>(selection));
            break;
        case PARAM_TEXT: {
            // A combo box gives the text of its edit part; a list box that
            // of its selected item.
            char* text = combo ? window_text(control) : selection >= 0 ? item_text(control, false, selection) : nullptr;
            // A list box without a selection empties the key. A combo box whose text could not be
            // fetched leaves it alone.
            if (text || !combo) store_text(key, text ? text : "");
            pool_free(text);
            break;
        }
        case PARAM_STRLIST: read_items(key, control, combo); break;
        default: break;
    }
    return true;
}

// Stores the number only after both checks have passed, so a refused entry leaves the key's old
// value.
bool read_number(PARAMKEY& key, HWND control, const char* text) {
    LONG value = 0;
    if (!parse_number(text, key.flags, value))
        return refuse(control, load_library_text(IDS_PARAM_NUMERIC), "INVALID ENTRY");
    // A maximum of -1 turns the range check off. Otherwise both limits are allowed values: with 1
    // to 10, the entry 10 is stored and 12 is refused.
    if (key.maximum != -1 && (value < key.minimum || value > key.maximum)) {
        char message[400];
        wsprintf(message, load_library_text(IDS_PARAM_RANGE), static_cast<long>(key.minimum),
                 static_cast<long>(key.maximum));
        return refuse(control, message, "INVALID RANGE");
    }
    // A number keeps the low 16 bits, so -1 is stored as 65535; a long keeps all 32.
    if (key.type == PARAM_NUMBER) set16(key, static_cast<WORD>(value));
    else set32(key, static_cast<DWORD>(value));
    return true;
}

// Reads a key back from an edit or static control. The text goes through STRDESPACE first, so the
// blank check and the parsing see its result. When the text cannot be fetched for want of memory,
// the key keeps its value and the call still counts as a success.
bool read_text_control(PARAMKEY& key, HWND control, WORD flags) {
    char* text = window_text(control);
    if (!text) return true;
    STRDESPACE(text);
    bool ok = true;
    if (!text[0] && blank_checked(key, control, flags)) {
        // The result is held in ok rather than returned at once, so that the text is freed below
        // on this path too.
        ok = refuse_blank(control);
    } else {
        switch (key.type) {
            // Case does not matter, and a text other than "True" gives 0 without a message.
            case PARAM_FLAG: set16(key, lstrcmpi(text, "True") == 0 ? 1 : 0); break;
            case PARAM_NUMBER:
            case PARAM_LONG: ok = read_number(key, control, text); break;
            case PARAM_DECIMAL: {
                DWORD value = 0;
                // The value is in hundredths, so 12.5 is stored as 1250. An entry that cannot be
                // parsed leaves the key unchanged.
                if (parse_decimal(text, key.flags, value)) set32(key, value);
                else ok = refuse(control, load_library_text(IDS_PARAM_NUMERIC), "INVALID ENTRY");
                break;
            }
            case PARAM_TEXT: store_text(key, text); break;
            case PARAM_STRLIST: {
                HANDLE list = list_handle(key);
                MSTR_CLEAR(list);
                // A maximum of 0 or less leaves the list empty. The parsed tokens form a list of
                // their own, which has to be destroyed here once it has been appended.
                if (key.maximum > 0) {
                    HANDLE tokens = MSTR_PARSE(text, key.split ? key.split : "");
                    MSTR_CAT(list, tokens);
                    MSTR_DESTROY(tokens);
                }
                key.changed = 1;
                break;
            }
            default: break;
        }
    }
    pool_free(text);
    return ok;
}

// A flag or number takes the check state as it is, so the indeterminate state is stored as 2. A
// text becomes "True" for a state other than 0. Other key types are left alone, which still counts
// as a success.
bool read_button(PARAMKEY& key, HWND control) {
    LRESULT checked = SendMessage(control, BM_GETCHECK, 0, 0);
    if (key.type == PARAM_FLAG || key.type == PARAM_NUMBER) set16(key, static_cast<WORD>(checked));
    if (key.type == PARAM_TEXT) store_text(key, checked ? "True" : "False");
    return true;
}

}  // namespace

// Reads the keys in table order and stops at the first one that fails. Keys read before it already
// hold their new values, and later ones keep their old ones. A key without a control is skipped,
// so a dialog with none of the controls gives TRUE.
WINEXPORT BOOL WINAPI PARAM_GETDIALOGITEMEX(HANDLE settings, HWND dialog, WORD flags, WORD keyId, WORD controlId) {
    SettingsObject* s = settings_of(settings);
    if (!s) return FALSE;
    for (WORD k = 0; k < s->keyCount; ++k) {
        PARAMKEY& key = s->keys[k];
        if (keyId != PARAM_ALLKEYS && key.id != keyId) continue;
        HWND control = GetDlgItem(dialog, controlId == PARAM_KEYCONTROL ? key.id : controlId);
        if (!control) continue;
        DWORD style = 0;
        bool ok;
        switch (GETWINDOWTYPE(control, &style)) {
            case WINDOWTYPE_BUTTON: ok = read_button(key, control); break;
            case WINDOWTYPE_LISTBOX: ok = read_list_control(key, control, flags, false); break;
            case WINDOWTYPE_COMBOBOX: ok = read_list_control(key, control, flags, true); break;
            case WINDOWTYPE_EDIT: ok = read_text_control(key, control, flags); break;
            // A static control that shows no text, such as an icon, fails here without being read.
            case WINDOWTYPE_STATIC: ok = is_text_static(style) && read_text_control(key, control, flags); break;
            default: ok = false; break;
        }
        if (!ok) return FALSE;
    }
    return TRUE;
}

WINEXPORT BOOL WINAPI PARAM_GETDIALOGITEM(HANDLE settings, HWND dialog, WORD keyId, WORD controlId) {
    // Flags of 0 turn off the blank check only; numbers and ranges are still checked.
    return PARAM_GETDIALOGITEMEX(settings, dialog, 0, keyId, controlId);
}

WINEXPORT BOOL WINAPI PARAM_GETDIALOGEX(HANDLE settings, HWND dialog, WORD flags) {
    return PARAM_GETDIALOGITEMEX(settings, dialog, flags, PARAM_ALLKEYS, PARAM_KEYCONTROL);
}

WINEXPORT BOOL WINAPI PARAM_GETDIALOG(HANDLE settings, HWND dialog) {
    return PARAM_GETDIALOGEX(settings, dialog, PARAM_CHECKBLANK);
}
