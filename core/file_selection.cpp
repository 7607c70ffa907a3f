// The selected entries of a dialog's file list with their long names.
#include "core/file_selection.h"

#include <cstring>

#include "core/globals.h"
#include "longnames/lfn.h"

namespace vtl::core {

std::vector<SelectedFile> selected_files(LPDLGCONTEXT c, HWND list) {
    std::vector<SelectedFile> files;
    bool multiple = c->profile.multiSelect != 0;
    int items = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
    int cursor = static_cast<int>(SendMessage(list, LB_GETCURSEL, 0, 0));
    for (int i = 0; i < items; ++i) {
        // A list box for several files answers per entry, with a negative value on error. In the
        // other kind the cursor is -1 when nothing is selected, which matches no index.
        bool selected = multiple ? SendMessage(list, LB_GETSEL, i, 0) > 0 : i == cursor;
        // Entries whose text and terminator would not fit into name are left out.
        if (!selected || SendMessage(list, LB_GETTEXTLEN, i, 0) >= kPathSize) continue;
        char name[kPathSize] = "";
        SendMessage(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(name));
        std::string path = c->currentDirectory;
        if (!path.empty() && path.back() != '\\') path += '\\';
        path += name;
        AnsiLower(path.data());
        LPCSTR resolved = LFN_FINDLONG(path.c_str());
        LPCSTR longPart = resolved ? std::strrchr(resolved, '\\') : nullptr;
        std::string shown = longPart ? longPart + 1 : name;
        // Compared without case, so "README.TXT" with the long name "Readme.txt" does not count as
        // long and keeps the list's spelling.
        bool isLong = longPart && lstrcmpi(shown.c_str(), name) != 0;
        files.push_back({path, isLong ? shown : std::string(name), isLong});
    }
    return files;
}

}  // namespace vtl::core
