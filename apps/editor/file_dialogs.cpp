#include "file_dialogs.h"

#include <vector>

#include "editor.h"
#include "editor_ids.h"
#include "platform/commdlg.h"

namespace editor {
namespace {

// The filter pairs from the string table, where "|" stands for the zero
// bytes that separate them.
std::vector<char> file_types() {
    char text[256] = "";
    int n = LoadString(app().instance, IDS_FILTER, text, sizeof text);
    std::vector<char> filter(text, text + n);
    for (char& c : filter)
        if (c == '|') c = '\0';
    // The list ends with an empty string, so two zeros follow the last pattern: "Text|*.TXT"
    // becomes "Text", zero, "*.TXT", zero, zero.
    filter.push_back('\0');
    filter.push_back('\0');
    return filter;
}

bool ask(HWND owner, std::string& path, bool saving) {
    std::vector<char> filter = file_types();
    char file[MAX_PATH] = "";
    char title[16] = "";
    // Both dialogs start in the document's directory; Save As also with its
    // name.
    std::string directory;
    if (!path.empty()) {
        size_t slash = path.find_last_of("\\:");
        directory = path.substr(0, slash == std::string::npos ? 0 : slash + 1);
        if (saving) lstrcpyn(file, path.c_str() + (slash == std::string::npos ? 0 : slash + 1), sizeof file);
    }
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter.data();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ofn.lpstrInitialDir = directory.empty() ? nullptr : directory.c_str();
    ofn.lpstrDefExt = "txt";
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (saving ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    BOOL chosen = saving ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    if (!chosen) {
        if (DWORD error = CommDlgExtendedError()) {
            char code[16];
            wsprintf(code, "%lx", static_cast<long>(error));
            editor_message(IDS_DIALOG_FAILED, MB_OK | MB_ICONEXCLAMATION, code);
        }
        return false;
    }
    path = file;
    return true;
}

}  // namespace

bool ask_file_to_open(HWND owner, std::string& path) { return ask(owner, path, false); }
bool ask_file_to_save(HWND owner, std::string& path) { return ask(owner, path, true); }

}  // namespace editor
