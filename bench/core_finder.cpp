// The file finder on a real tree of text files (the sources of Debian's
// glibc-source package, unpacked on drive C:), as a user runs it: the
// finder open from the editor's File Open dialog, a case-insensitive
// search of every file for two texts timed from Search! to the shown list
// with the progress dialog up, against GNU grep (LC_ALL=C grep -rniF -e A
// -e B) and ripgrep (rg -uuu -niF -e A -e B) on the same tree with the
// cache warm; the names-only search against find -iname; and the replace
// of 1,000 edited lines in 100 files against sed -i making the same edits.
// Prints the ratios (ours / peer) of one run and whether the finder found
// as many lines as grep. Goals: the text search at most 1.0 against grep,
// the replace at most 2.0 against sed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "apps/editor/editor_ids.h"
#include "bench_machine.h"
#include "core/vtllib.h"
#include "glibc_tree.h"
#include "support/dialogs.h"
#include "platform/dos.h"
#include "platform/dosrt.h"
#include "platform/host.h"

namespace fs = std::filesystem;

namespace {

const char* const kModules[] = {"VTLLIBS.DLL", "VTLLFN.DLL", "VTLCTRL.DLL", "VTLQDC.DLL", "VTLLIB.DLL"};
constexpr const char* kTextA = "pthread_mutex";
constexpr const char* kTextB = "einval";
constexpr UINT kRunFinder = WM_USER + 1;

template <typename F>
F library_export(const char* module, const char* name) {
    return reinterpret_cast<F>(GetProcAddress(GetModuleHandle(module), name));
}

double seconds_of(const std::function<void()>& run) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A shell command's output.
std::string output_of(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[65536];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

long lines_of(const std::string& text) {
    long n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// The task that runs the finder, as the launcher does.
HWND g_runner = 0;
LRESULT CALLBACK runner_proc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kRunFinder) {
        auto show = library_export<decltype(&FILEFIND_SHOWEX)>("VTLLIB", "FILEFIND_SHOWEX");
        auto destroy = library_export<decltype(&FILEFIND_DESTROY)>("VTLLIB", "FILEFIND_DESTROY");
        show(reinterpret_cast<LPVOID>(lParam));
        destroy(reinterpret_cast<LPVOID>(lParam));
        return 0;
    }
    return DefWindowProc(window, msg, wParam, lParam);
}

int runner_main(HINSTANCE instance, HINSTANCE) {
    WNDCLASS wc{};
    wc.lpfnWndProc = runner_proc;
    wc.hInstance = instance;
    wc.lpszClassName = "BenchFinderRunner";
    RegisterClass(&wc);
    g_runner = CreateWindow("BenchFinderRunner", "Vantrel", WS_POPUP, 0, 0, 10, 10, 0, 0, instance, nullptr);
    if (LoadLibrary("C:\\VTL\\VTLLIB.DLL") <= 32) return 1;
    auto init = library_export<decltype(&VTL_INIT)>("VTLLIB", "VTL_INIT");
    if (!init || !init(g_runner, "C:\\VTL", 1)) return 1;
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

struct Session {
    HWND editor = 0;
    HWND dialog = 0;
    HWND frame = 0;
};

// Presses a button of a dialog as a click would.
void press(HWND dialog, int id) {
    vtl::host::post(dialog, WM_COMMAND, id, MAKELPARAM(GetDlgItem(dialog, id), BN_CLICKED));
    vtl::host::run_until_idle();
}

// The message boxes of the finder answered: No at the replace's warning,
// OK at the others.
void answer_boxes() {
    for (int i = 0; i < 4; ++i) {
        HWND box = GetActiveWindow();
        char caption[32] = "";
        GetWindowText(box, caption, sizeof caption);
        if (std::string(caption) != "Vantrel") break;
        press(box, GetDlgItem(box, IDNO) ? IDNO : IDOK);
    }
}

bool open_finder(Session& s) {
    if (!s.dialog || !IsWindow(s.dialog)) {
        PostMessage(s.editor, WM_COMMAND, IDM_OPEN, 0);
        vtl::host::run_until_idle();
        s.dialog = FindWindow(nullptr, "Open");
        if (!s.dialog) return false;
    }
    auto create = library_export<decltype(&FILEFIND_CREATE)>("VTLLIB", "FILEFIND_CREATE");
    auto prop_get = library_export<decltype(&PROP_GET)>("VTLLIBS", "PROP_GET");
    auto* request = static_cast<FILEFINDREQUEST*>(create());
    request->owner = s.dialog;
    request->context = reinterpret_cast<LPVOID>(prop_get(s.dialog, "VTLAppProp"));
    vtl::host::post(g_runner, kRunFinder, 0, reinterpret_cast<LPARAM>(request));
    vtl::host::run_until_idle();
    // A list read back that the list box cannot hold says so first.
    answer_boxes();
    s.frame = FindWindow(nullptr, "File Find");
    return s.frame != 0;
}

void set_field(HWND frame, int id, const char* text) {
    vtl::host::send(GetDlgItem(frame, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}
void set_check(HWND frame, int id, bool on) { vtl::host::send(GetDlgItem(frame, id), BM_SETCHECK, on, 0); }


double search(Session& s, const char* files, const char* texts) {
    set_field(s.frame, 137, files);
    set_field(s.frame, 213, "C:\\SRC");
    set_check(s.frame, 138, true);
    set_check(s.frame, 140, texts != nullptr);
    set_field(s.frame, 162, texts ? texts : "");
    double time = seconds_of([&] { press(s.frame, IDOK); });
    // A list box that cannot hold every entry says so (the list is shown
    // up to there).
    answer_boxes();
    return time;
}

// What the search found, from the list file the finder writes when it
// closes: the files and the lines; the finder opened again.
// Closes the finder (which writes its list file).
void close_finder(Session& s) {
    press(s.frame, IDCANCEL);
    for (int i = 0; i < 100 && IsWindow(s.frame); ++i) vtl::host::advance_clock(55);
    if (IsWindow(s.frame)) {
        std::fprintf(stderr, "bench: the finder did not close\n");
        answer_boxes();
    }
}

void count_found(Session& s, const fs::path& listFile, long& files, long& lines) {
    close_finder(s);
    std::ifstream in(listFile, std::ios::binary);
    std::string line;
    files = lines = 0;
    while (std::getline(in, line)) {
        if (line.rfind("File: ", 0) == 0) ++files;
        else if (!line.empty() && line[0] >= '0' && line[0] <= '9') ++lines;
    }
    open_finder(s);
}

}  // namespace

int main() {
    // Dated before Vantrel's age warning is due, so that no start-up
    // warning waits for the user.
    vtl::bench::BenchMachine machine("core-finder", false, false,
                                     [](vtl::host::MachineConfig& c) { c.start_time = 896702400; });
    if (!machine.ok()) return 1;
    const fs::path drive = machine.drive();
    if (!vtl::bench::unpack_glibc_tree(drive / "SRC")) {
        std::fprintf(stderr, "bench: the glibc-source tree could not be unpacked\n");
        return 1;
    }
    fs::create_directories(drive / "VTL");
    for (const char* m : kModules)
        fs::copy_file(fs::path(VTL_MODULE_DIR) / m, drive / "VTL" / m, fs::copy_options::overwrite_existing);
    fs::copy_file(fs::path(VTL_MODULE_DIR) / "EDITOR.EXE", drive / "WINDOWS" / "EDITOR.EXE",
                  fs::copy_options::overwrite_existing);
    // The core runs in a task of its own, as in the launcher.
    vtl::host::start_task("C:\\VTL\\FINDER.EXE", runner_main);
    vtl::host::run_until_idle();
    if (HWND warning = GetActiveWindow(); warning && warning != g_runner) {
        char caption[64] = "";
        GetWindowText(warning, caption, sizeof caption);
        std::fprintf(stderr, "bench: start-up shows \"%s\"\n", caption);
        vtl::host::save_screenshot("/tmp/bench_core_finder_start.png");
        press(warning, IDCANCEL);
    }
    if (WinExec("C:\\WINDOWS\\EDITOR.EXE", SW_SHOWNORMAL) <= 32) return 1;
    vtl::host::run_until_idle();
    Session s;
    s.editor = FindWindow("Editor", nullptr);
    if (!g_runner || !s.editor || !open_finder(s)) {
        std::fprintf(stderr, "bench: the finder did not come up\n");
        return 1;
    }
    const std::string tree = (drive / "SRC").string();
    const std::string texts = std::string(kTextA) + "\r\n" + kTextB;

    // Warm: every file read once by each side before the timed runs.
    search(s, "*.*", texts.c_str());
    output_of("LC_ALL=C grep -rniF -e " + std::string(kTextA) + " -e " + kTextB + " '" + tree + "' | wc -l");

    double ours = search(s, "*.*", texts.c_str());
    long files = 0, lines = 0;
    const fs::path listFile = drive / "VTL" / "CD_FOUND.FIL";
    count_found(s, listFile, files, lines);
    std::string grepped;
    double grep = seconds_of([&] {
        grepped = output_of("LC_ALL=C grep -rniF -e " + std::string(kTextA) + " -e " + kTextB + " '" + tree + "'");
    });
    std::string ripgrepped;
    double rg = seconds_of([&] {
        ripgrepped = output_of("rg -uuu -niF -e " + std::string(kTextA) + " -e " + kTextB + " '" + tree + "'");
    });
    std::printf("Text search for \"%s\" and \"%s\" in %ld files (case ignored):\n", kTextA, kTextB, files);
    std::printf("  finder %.3f s  %ld lines\n", ours, lines);
    std::printf("  grep   %.3f s  %ld lines  ratio %.2f (goal <= 1.0)\n", grep, lines_of(grepped), ours / grep);
    if (!ripgrepped.empty())
        std::printf("  rg     %.3f s  %ld lines  ratio %.2f\n", rg, lines_of(ripgrepped), ours / rg);
    else
        std::printf("  rg     not installed (./scripts/deps.sh --bench)\n");
    std::printf("  as many lines as grep: %s\n", lines == lines_of(grepped) ? "yes" : "NO");

    double names = search(s, "*.c", nullptr);
    count_found(s, listFile, files, lines);
    std::string found;
    double find = seconds_of([&] { found = output_of("find '" + tree + "' -iname '*.c'"); });
    std::printf("Names-only search for *.c: finder %.3f s (%ld files), find -iname %.3f s (%ld files), ratio %.2f\n",
                names, files, find, lines_of(found), names / find);

    // The replace: 100 files with at least 10 found lines each, 10 lines
    // of each edited in the list file, against sed -i on copies.
    search(s, "*.c", "int");
    close_finder(s);
    std::string list;
    {
        std::ifstream in(drive / "VTL" / "CD_FOUND.FIL", std::ios::binary);
        std::ostringstream b;
        b << in.rdbuf();
        list = b.str();
    }
    std::istringstream in(list);
    std::string line, edited, current, block;
    int picked = 0, inBlock = 0;
    std::vector<std::pair<std::string, std::vector<long>>> sedEdits;
    auto flush = [&] {
        if (!current.empty() && inBlock >= 10 && picked < 100) {
            edited += block + "\r\n";
            ++picked;
        } else if (!current.empty()) {
            sedEdits.pop_back();
        }
        current.clear();
        block.clear();
        inBlock = 0;
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("File: ", 0) == 0) {
            flush();
            current = line;
            block = line + "\r\n";
            sedEdits.push_back({line.substr(6, line.find('\t') - 6), {}});
            continue;
        }
        if (!current.empty() && !line.empty() && line[0] >= '0' && line[0] <= '9' && inBlock < 10) {
            block += line + " /*edited*/\r\n";
            sedEdits.back().second.push_back(std::atol(line.c_str()));
            ++inBlock;
        }
    }
    flush();
    if (picked < 100) std::printf("Replace: only %d files with 10 lines found\n", picked);
    {
        std::ofstream out(drive / "VTL" / "CD_FOUND.FIL", std::ios::binary | std::ios::trunc);
        out << ";\r\n" << edited;
    }
    // sed works on copies of the same files.
    fs::create_directories(drive / "SEDCOPY");
    std::string sedScript;
    int n = 0;
    for (auto& [dosPath, numbers] : sedEdits) {
        // The same file's bytes, read through DOS, for sed to edit.
        std::string bytes;
        if (DOSFILE* f = dos_fopen(dosPath.c_str(), "rb")) {
            char buffer[32768];
            size_t got;
            while ((got = dos_fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
            dos_fclose(f);
        } else {
            continue;
        }
        fs::path copy = drive / "SEDCOPY" / std::to_string(n++);
        std::ofstream(copy, std::ios::binary) << bytes;
        sedScript += "sed -i";
        for (long number : numbers) sedScript += " -e '" + std::to_string(number) + "s|$| /*edited*/|'";
        sedScript += " '" + copy.string() + "'\n";
    }
    if (!open_finder(s)) return 1;
    press(s.frame, 188);
    HWND replace = FindWindow(nullptr, "Replace Text");
    double replaced = 0;
    if (replace) {
        set_check(replace, 226, false);
        press(replace, 221);
        replaced = seconds_of([&] {
            vtl::host::post(replace, WM_COMMAND, 224, MAKELPARAM(GetDlgItem(replace, 224), BN_CLICKED));
            vtl::host::run_until_idle();
            answer_boxes();
        });
        press(replace, IDCANCEL);
    }
    std::ofstream(drive / "sed.sh") << sedScript;
    double sed = seconds_of([&] { std::system(("sh '" + (drive / "sed.sh").string() + "'").c_str()); });
    long rewritten = lines_of(output_of("grep -rF '/*edited*/' '" + tree + "'"));
    long sedded = lines_of(output_of("grep -rF '/*edited*/' '" + (drive / "SEDCOPY").string() + "'"));
    std::printf("Replace of %d lines in %d files: finder %.3f s (%ld lines edited), sed -i %.3f s (%ld), ratio %.2f "
                "(goal <= 2.0)\n",
                picked * 10, picked, replaced, rewritten, sed, sedded, replaced / sed);
    close_finder(s);
    return 0;
}
