/*
 * Holds the one open document and moves its text between the edit control and the disk. The
 * functions share the Editor that app() returns: its path, its edit control and its main window.
 * Opening reads the file first and touches the control only once the read has succeeded; saving
 * writes the control's text first and only then takes over the path. Both ways clear the control's
 * modified flag and refresh the title, and may_discard_text relies on that flag to decide whether
 * to ask.
 */
#include "editor.h"
#include "editor_ids.h"
#include "file_dialogs.h"
#include "platform/dos.h"
#include "text_file.h"

namespace editor {
namespace {

std::string load(UINT id) {
    char text[512] = "";
    LoadString(app().instance, id, text, sizeof text);
    return text;
}

// GetWindowTextLength does not count the ending zero, so the buffer gets one byte more for it;
// resizing to the count GetWindowText returns drops that byte again.
std::string current_text() {
    HWND t = app().text;
    std::string text(static_cast<size_t>(GetWindowTextLength(t)) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowText(t, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool modified() { return SendMessage(app().text, EM_GETMODIFY, 0, 0) != 0; }

void take_text(const std::string& path, const std::string& text) {
    Editor& e = app();
    SetWindowText(e.text, text.c_str());
    SendMessage(e.text, EM_SETMODIFY, FALSE, 0);
    // The path must be set before show_title, which takes the name from it.
    e.path = path;
    show_title();
}

bool save_as_file(const std::string& path) {
    unsigned error = 0;
    if (!write_text_file(path, current_text(), error)) {
        editor_message(IDS_CANNOT_SAVE, MB_OK | MB_ICONEXCLAMATION, path, dos_error_text(error));
        return false;
    }
    // Reached only after a complete write, so a failed Save As keeps the old name and the text
    // still counts as changed.
    app().path = path;
    SendMessage(app().text, EM_SETMODIFY, FALSE, 0);
    show_title();
    return true;
}

}  // namespace

Editor& app() {
    static Editor e;
    return e;
}

int editor_message(UINT text_id, UINT style, const std::string& a, const std::string& b) {
    char text[1024] = "";
    wsprintf(text, load(text_id).c_str(), a.c_str(), b.c_str());
    return MessageBox(app().window, text, load(IDS_APP).c_str(), style);
}

std::string dos_error_text(unsigned dos_error) {
    // Codes below 99 (199 - 100) have a string of their own: code 5 loads string 105. When that
    // string is absent the result is empty and the general sentence with the number is used.
    std::string reason = dos_error < IDS_REASON_OTHER - IDS_REASON_BASE ? load(IDS_REASON_BASE + dos_error) : "";
    if (!reason.empty()) return reason;
    char text[128] = "";
    wsprintf(text, load(IDS_REASON_OTHER).c_str(), std::to_string(dos_error).c_str());
    return text;
}

std::string document_name() {
    const std::string& p = app().path;
    if (p.empty()) return load(IDS_UNTITLED);
    // Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // the name; "C:A.TXT" gives "A.TXT".
    return p.substr(p.find_last_of("\\:") + 1);
}

void show_title() { SetWindowText(app().window, (load(IDS_APP) + " - " + document_name()).c_str()); }

bool open_document(const std::string& path) {
    std::string text;
    unsigned error = 0;
    switch (read_text_file(path, text, error)) {
        case ReadResult::Read:
            take_text(path, text);
            return true;
        case ReadResult::TooLarge:
            editor_message(IDS_TOO_LARGE, MB_OK | MB_ICONEXCLAMATION, path);
            return false;
        case ReadResult::NotText:
            editor_message(IDS_NOT_TEXT, MB_OK | MB_ICONEXCLAMATION, path);
            return false;
        case ReadResult::Failed:
            break;
    }
    // Yes starts an empty document under the missing name, and nothing is on disk until it is
    // saved. No ends in false without a second message.
    if (error == ERROR_FILE_NOT_FOUND &&
        editor_message(IDS_CREATE_NEW, MB_YESNO | MB_ICONQUESTION, path) == IDYES) {
        take_text(path, "");
        return true;
    }
    if (error != ERROR_FILE_NOT_FOUND)
        editor_message(IDS_CANNOT_OPEN, MB_OK | MB_ICONEXCLAMATION, path, dos_error_text(error));
    return false;
}

bool save_document() { return app().path.empty() ? save_document_as() : save_as_file(app().path); }

bool save_document_as() {
    // A copy, so that a cancelled dialog or a failed write leaves the document's own path alone.
    std::string path = app().path;
    return ask_file_to_save(app().window, path) && save_as_file(path);
}

void new_document() { take_text("", ""); }

bool may_discard_text() {
    if (!modified()) return true;
    switch (editor_message(IDS_SAVE_CHANGES, MB_YESNOCANCEL | MB_ICONEXCLAMATION, document_name())) {
        // Yes permits the discard only if the save went through; a cancelled Save As keeps the
        // text.
        case IDYES: return save_document();
        case IDNO: return true;
        default: return false;
    }
}

}  // namespace editor
