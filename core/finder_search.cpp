// The finder's search engine: the directories walked through the file
// layer with the name patterns, each file's lines searched for the texts,
// the progress dialog kept up to date by a 55 ms timer, and waiting
// messages let through so that its Cancel can stop the search.
#include <cstring>
#include <string>

#include "core/finder.h"
#include "core/globals.h"
#include "core/line_search.h"
#include "core/message_box.h"
#include "longnames/lfn.h"
#include "platform/dos.h"
#include "resources/vtllib.h"
#include "support/dialogs.h"
#include "support/fileio.h"
#include "support/strings.h"
#include "support/strlist.h"

namespace vtl::core {

namespace {

constexpr UINT kProgressTimer = 1;
// _dos_open: read access, sharing with everyone.
constexpr unsigned kReadShared = 0x40;
constexpr DWORD kFilesBetweenMessages = 16;

struct Search {
    LPFINDER finder = nullptr;
    HWND progress = 0;
    const LineSearch* texts = nullptr;  // null: names only
    DWORD interval = 1000;
    DWORD dirs = 0, files = 0, lines = 0;
    bool driveChanged = false, directoryChanged = false, fileChanged = false;
    bool dirsChanged = false, filesChanged = false, linesChanged = false;
    bool cancelled = false;
    bool inTimer = false;
    DWORD sinceMessages = 0;  // files since waiting messages last ran
    char directory[kPathSize] = "";
    char file[kPathSize] = "";
    // The long path of the directory the last file was in.
    std::string shortDirectory, longDirectory;
    std::string contents;  // the file being searched, its buffer kept
};

Search* g_search = nullptr;

// Lets waiting messages run; true when the search was cancelled. The
// search does not yield when nothing waits: it runs on until it is done
// or cancelled, taking every message that arrives meanwhile.
bool let_messages_run(Search& s) {
    MSG msg;
    while (!s.cancelled && PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            s.cancelled = true;
            break;
        }
        if (s.progress && IsDialogMessage(s.progress, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return s.cancelled;
}

// The file's contents, read straight through DOS (the name is the DOS path
// the walk gives), shared with other readers and writers; false when it
// cannot be opened. size is the size the walk saw, a first guess.
bool read_contents(LPCSTR path, DWORD size, std::string& contents) {
    char oem[kPathSize];
    lstrcpyn(oem, path, sizeof oem);
    STR_ANSITOOEM(oem);
    int handle = -1;
    if (_dos_open(oem, kReadShared, &handle) != 0) return false;
    contents.resize(static_cast<size_t>(size) + 1);
    size_t got = 0;
    for (;;) {
        if (got == contents.size()) contents.resize(contents.size() * 2);
        unsigned n = 0;
        unsigned want = static_cast<unsigned>(std::min<size_t>(contents.size() - got, 0x7FFF0000));
        if (_dos_read(handle, contents.data() + got, want, &n) != 0 || n == 0) break;
        got += n;
    }
    _dos_close(handle);
    contents.resize(got);
    return true;
}

// The file's matching lines as a new string list, 0 when none.
HANDLE search_file(Search& s, LPCSTR path, DWORD size) {
    std::string& contents = s.contents;
    if (!read_contents(path, size, contents)) return 0;
    auto keepGoing = [&](DWORD) { return !let_messages_run(s); };
    std::vector<FoundLine> found = s.texts->search(contents, keepGoing, s.interval);
    if (found.empty()) return 0;
    HANDLE lines = MSTR_CREATE(nullptr);
    if (!lines) return 0;
    for (const FoundLine& line : found) {
        LPSTR item = MSTR_ADD(lines, line.text.c_str());
        if (item) MSTR_SETDATA(item, static_cast<LPARAM>(line.number));
    }
    s.lines += static_cast<DWORD>(found.size());
    s.linesChanged = true;
    return lines;
}

void show_count(HWND dialog, int id, DWORD value) {
    char text[32];
    LONGTOCOMMANUMB(value, text, sizeof text);
    SetDlgItemText(dialog, id, text);
}

}  // namespace

void run_search(LPFINDER f, HANDLE patterns, HANDLE directories, HANDLE texts) {
    Search s;
    s.finder = f;
    std::vector<std::string> textList;
    for (LPSTR t = texts ? MSTR_FIRST(texts) : nullptr; t; t = MSTR_NEXT(t))
        if (*t) textList.emplace_back(t);
    LineSearch search(textList, f->values.caseSensitive != 0);
    if (!search.empty()) s.texts = &search;
    g_search = &s;
    s.progress = CREATEDIALOGPARAM3D(g.instance, MAKEINTRESOURCE(s.texts ? IDD_SEARCHTEXTS : IDD_SEARCHFILES), f->frame,
                                     FNSEARCHPROC, 0);
    EnableWindow(f->frame, FALSE);
    if (s.progress) {
        ShowWindow(s.progress, SW_SHOW);
        SetTimer(s.progress, kProgressTimer, 55, FPTIMER);
    }
    for (LPSTR d = MSTR_FIRST(directories); d && !s.cancelled; d = MSTR_NEXT(d)) {
        char directory[kPathSize];
        lstrcpyn(directory, d, sizeof directory);
        STRDESPACE(directory);
        if (!directory[0]) continue;
        if (!FILE_ISDIR(directory)) {
            if (message_box(IDS_NODIRECTORY, MB_YESNO | MB_ICONQUESTION, static_cast<LPCSTR>(directory)) == IDYES) break;
            continue;
        }
        char shortPath[kPathSize];
        lstrcpyn(shortPath, LFN_FINDSHORT(directory), sizeof shortPath);
        if (!shortPath[0]) lstrcpyn(shortPath, directory, sizeof shortPath);
        if (!FILE_ENUMFILES(shortPath, patterns, f->values.subdirs != 0, FNENUMPROC, 0)) break;
    }
    if (s.progress) KillTimer(s.progress, kProgressTimer);
    EnableWindow(f->frame, TRUE);
    if (s.progress) DestroyWindow(s.progress);
    g_search = nullptr;
}

}  // namespace vtl::core

using namespace vtl::core;

WORD WINAPI FNENUMPROC(LPFILEFIND found, LPSTR path, WORD isDirectory, LPARAM) {
    Search* s = g_search;

    if (!s) return 0;
    if (isDirectory) {
        lstrcpyn(s->directory, path, sizeof s->directory);
        ++s->dirs;
        s->file[0] = 0;
        s->driveChanged = s->directoryChanged = s->dirsChanged = s->fileChanged = true;
        return let_messages_run(*s) ? 0 : 1;
    }
    // Waiting messages run at every directory and every few files: looking
    // for them costs more than a small file's search.
    bool poll = (++s->sinceMessages % kFilesBetweenMessages) == 0;
    if (poll && let_messages_run(*s)) return 0;
    if (!found || (found->attrib & _A_SUBDIR)) return 1;
    lstrcpyn(s->file, found->longName[0] ? found->longName : found->shortName, sizeof s->file);
    s->fileChanged = true;
    HANDLE lines = s->texts ? search_file(*s, path, found->size) : 0;
    // The file's full long path: its directory's long path and its long
    // name.
    std::string directory(path, std::strrchr(path, '\\') ? std::strrchr(path, '\\') - path : 0);
    if (directory != s->shortDirectory) {
        s->shortDirectory = directory;
        LPSTR longPath = LFN_FINDLONG(directory.c_str());
        s->longDirectory = longPath && *longPath ? longPath : directory;
    }
    std::string full = s->longDirectory + "\\" + s->file;
    LPSTR item = MSTR_ADD(s->finder->found, make_item_text(full, found->time, found->date, found->size).c_str());
    if (item) MSTR_SETDATA(item, static_cast<LPARAM>(lines));
    else if (lines) MSTR_DESTROY(lines);
    ++s->files;
    s->filesChanged = true;
    return poll && let_messages_run(*s) ? 0 : 1;
}

BOOL CALLBACK FNSEARCHPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            static const WORD kValues[] = {IDC_SEARCH_DRIVE,     IDC_SEARCH_DIRECTORY, IDC_SEARCH_FILE,
                                           IDC_SEARCH_FILESCOUNT, IDC_SEARCH_DIRSCOUNT, IDC_SEARCH_LINESCOUNT};
            SETCONTROLFONTS(dialog, static_cast<HFONT>(GetStockObject(ANSI_VAR_FONT)), kValues,
                            static_cast<int>(std::size(kValues)));
            CENTERWINDOW(dialog, GetParent(dialog));
            return TRUE;
        }
        case WM_ACTIVATE:
            if (g_search) g_search->interval = wParam != WA_INACTIVE ? 1000 : 30;
            break;
        case WM_COMMAND:
            if (wParam == IDCANCEL && g_search) {
                g_search->cancelled = true;
                return TRUE;
            }
            break;
    }
    (void)lParam;
    return FALSE;
}

void CALLBACK FPTIMER(HWND window, UINT, UINT, DWORD) {
    Search* s = g_search;
    if (!s || s->inTimer) return;
    s->inTimer = true;
    if (s->driveChanged) {
        char drive[3] = {static_cast<char>(AnsiUpperChar(s->directory[0])), ':', 0};
        SetDlgItemText(window, IDC_SEARCH_DRIVE, drive);
    }
    if (s->directoryChanged) SetDlgItemText(window, IDC_SEARCH_DIRECTORY, STRANSILOWER(s->directory));
    if (s->fileChanged) SetDlgItemText(window, IDC_SEARCH_FILE, STRANSILOWER(s->file));
    if (s->dirsChanged) show_count(window, IDC_SEARCH_DIRSCOUNT, s->dirs);
    if (s->filesChanged) show_count(window, IDC_SEARCH_FILESCOUNT, s->files);
    if (s->linesChanged) show_count(window, IDC_SEARCH_LINESCOUNT, s->lines);
    s->driveChanged = s->directoryChanged = s->fileChanged = false;
    s->dirsChanged = s->filesChanged = s->linesChanged = false;
    s->inTimer = false;
}
