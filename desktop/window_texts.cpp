/*
 * Gathers the texts of the machine's windows in two ways. shown_texts lets the machine run first,
 * then goes through the top-level windows from the top down, and add_window descends into their
 * children; shows searches that list. describe_window looks at direct children only and makes a
 * single line for messages. Texts stay in the machine's ANSI bytes in the list, while
 * describe_window converts its result to UTF-8.
 */
#include "window_texts.h"

#include <cstdio>
#include <cstring>

#include "platform/host_text.h"

#include "session.h"

namespace vtl::desktop {
namespace cp = vtl::host;
namespace {

// Texts longer than 1023 characters are cut, as the buffer also holds the closing zero.
std::string text_of(HWND h) {
    char buf[1024];
    GetWindowText(h, buf, sizeof buf);
    return buf;
}

std::string class_of(HWND h) {
    char buf[64];
    GetClassName(h, buf, sizeof buf);
    return buf;
}

bool is_class(HWND h, const char* name) { return lstrcmpi(class_of(h).c_str(), name) == 0; }

// Buttons and labels draw '&' as the underline of the letter after it.
bool draws_marks(HWND h) {
    if (is_class(h, "Button")) return true;
    // With SS_NOPREFIX a label draws '&' literally, so its text must not lose any.
    return is_class(h, "Static") && !(GetWindowLong(h, GWL_STYLE) & SS_NOPREFIX);
}

// ComboLBox is the class of a combo box's drop-down list, which answers the same LB_ messages.
bool is_list_box(HWND h) { return is_class(h, "ListBox") || is_class(h, "ComboLBox"); }

void add_list_items(HWND list, std::vector<std::string>& out) {
    LONG style = GetWindowLong(list, GWL_STYLE);
    // An owner-drawn list without LBS_HASSTRINGS keeps only item data, so there is no text to ask
    // for.
    if ((style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(style & LBS_HASSTRINGS)) return;
    int count = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        LRESULT length = SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length < 0) continue;
        // The extra byte is for the zero that LB_GETTEXT writes; the resize below drops it again.
        std::string item(static_cast<size_t>(length) + 1, '\0');
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
        item.resize(std::strlen(item.c_str()));
        out.push_back(item);
    }
}

void add_window(HWND h, bool child, std::vector<std::string>& out) {
    // Returning here leaves out the whole branch, as children of a hidden window do not show
    // either.
    if (!IsWindowVisible(h)) return;
    std::string text = text_of(h);
    if (!text.empty()) out.push_back(child && draws_marks(h) ? without_marks(text) : text);
    if (is_list_box(h)) add_list_items(h, out);
    for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) add_window(c, true, out);
}

}  // namespace

bool ansi_from_utf8(const std::string& utf8, std::string& ansi, std::string& error) {
    ansi.clear();
    for (size_t i = 0; i < utf8.size();) {
        // next_utf8 moves i past the character, so its beginning is kept for the messages, which
        // count bytes from 1.
        size_t start = i;
        char32_t u = cp::next_utf8(utf8, i);
        if (!u) {
            error = "the text is not UTF-8 (byte " + std::to_string(start + 1) + ")";
            return false;
        }
        BYTE c = 0;
        if (!cp::unicode_to_ansi(u, c)) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(u));
            error = "'" + utf8.substr(start, i - start) + "' (" + code + ") is no character of Windows 1252";
            return false;
        }
        ansi.push_back(static_cast<char>(c));
    }
    return true;
}

std::string utf8_from_ansi(const std::string& ansi) {
    std::string out;
    for (char c : ansi) cp::append_utf8(out, cp::ansi_to_unicode(static_cast<BYTE>(c)));
    return out;
}

// "E&xit" becomes "Exit" and "A&&B" becomes "A&B"; a single '&' at the very end is dropped.
std::string without_marks(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') out.push_back(text[i]);
        else if (i + 1 < text.size() && text[i + 1] == '&') out.push_back(text[++i]);
    }
    return out;
}

std::vector<std::string> shown_texts() {
    run_machine();
    std::vector<std::string> out;
    for (HWND h = GetTopWindow(0); h; h = GetWindow(h, GW_HWNDNEXT)) add_window(h, false, out);
    return out;
}

bool shows(const std::string& text) {
    for (const std::string& shown : shown_texts())
        if (shown.find(text) != std::string::npos) return true;
    return false;
}

std::string describe_window(HWND window) {
    std::string caption = text_of(window);
    std::string labels;
    for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        // The low bits of the style hold the kind of static control; icons are passed over because
        // they show a picture, not a label.
        if (!IsWindowVisible(c) || !is_class(c, "Static") || (GetWindowLong(c, GWL_STYLE) & 0x0F) == SS_ICON) continue;
        std::string t;
        // One line, as it is printed.
        for (char ch : draws_marks(c) ? without_marks(text_of(c)) : text_of(c)) {
            // Runs of blanks shrink to one space and leading ones vanish: "Save", a line break and
            // "changes?" give "Save changes?".
            bool blank = ch == '\r' || ch == '\n' || ch == '\t' || ch == ' ';
            if (!blank) t.push_back(ch);
            else if (!t.empty() && t.back() != ' ') t.push_back(' ');
        }
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (t.empty()) continue;
        if (!labels.empty()) labels += " ";
        labels += t;
    }
    std::string named = "\"" + utf8_from_ansi(caption) + "\"";
    return labels.empty() ? named : named + " (\"" + utf8_from_ansi(labels) + "\")";
}

}  // namespace vtl::desktop
