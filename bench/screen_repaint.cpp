// The cost of painting the whole screen: overlapping windows with their
// frames, captions, menus of text and drawn contents, and a list box of
// 1,000 items scrolled a line each frame. Prints the processor time of a
// frame against the 1/60 s a frame may take at 640 x 480.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "bench_machine.h"
#include "platform/host.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameBudgetNs = 1e9 / 60;

// A document window: lines of text in the dialog font and a few shapes.
LRESULT CALLBACK document_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HGDIOBJ old = SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    SetBkMode(dc, TRANSPARENT);
    char line[80];
    for (int y = 4, n = 1; y < r.bottom; y += 14, ++n) {
        int len = std::snprintf(line, sizeof line, "Line %d of a document with words that fill the width", n);
        TextOut(dc, 6, y, line, len);
    }
    SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
    Rectangle(dc, r.right - 60, 10, r.right - 10, 50);
    Ellipse(dc, r.right - 60, 60, r.right - 10, 100);
    SelectObject(dc, old);
    EndPaint(hwnd, &ps);
    return 0;
}

HWND g_list = 0;

void full_repaint(benchmark::State& state) {
    for (auto _ : state) {
        InvalidateRect(0, nullptr, TRUE);
        vtl::host::update_screen();
    }
}

void list_scroll(benchmark::State& state) {
    if (!g_list) {
        state.SkipWithError("no list box class");
        return;
    }
    int top = 0;
    for (auto _ : state) {
        SendMessage(g_list, LB_SETTOPINDEX, static_cast<WPARAM>(top = (top + 1) % 980), 0);
        vtl::host::update_screen();
    }
}

class FrameReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (auto& r : runs) cpu_ns[r.benchmark_name()] = r.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> cpu_ns;
};

void open_windows() {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = document_proc;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "BenchDocument";
    RegisterClass(&wc);
    const char* titles[] = {"Program Manager", "Notepad - README.TXT", "File Manager", "Write - LETTER.WRI",
                            "Clock", "Control Panel"};
    for (int i = 0; i < 6; ++i)
        CreateWindow("BenchDocument", titles[i], WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20 + i * 60, 15 + i * 45, 360, 260,
                     0, 0, 0, nullptr);
    HWND host = CreateWindow("BenchDocument", "Open", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 150, 120,
                             320, 260, 0, 0, 0, nullptr);
    g_list = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL, 10, 10, 180, 200, host, 0, 0,
                          nullptr);
    char item[40];
    for (int i = 0; g_list && i < 1000; ++i) {
        std::snprintf(item, sizeof item, "FILE%04d.TXT", i);
        SendMessage(g_list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    }
    vtl::host::update_screen();
}

}  // namespace

int main(int argc, char** argv) {
    vtl::bench::BenchMachine machine("screen");
    if (!machine.ok()) return 1;
    open_windows();
    // VTL_SCREENSHOT_DIR: where to leave a picture of the screen measured.
    if (const char* dir = std::getenv("VTL_SCREENSHOT_DIR"); dir && *dir) {
        fs::create_directories(dir);
        vtl::host::save_screenshot((fs::path(dir) / "bench_screen_repaint.png").string());
    }
    benchmark::RegisterBenchmark("full repaint, 7 windows and a list box", full_repaint)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("list box of 1000 items, a line a frame", list_scroll)->MeasureProcessCPUTime();
    benchmark::Initialize(&argc, argv);
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nProcessor time of a frame against the 1/60 s budget at 640 x 480 (goal < 1):\n");
    for (auto& [name, ns] : reporter.cpu_ns)
        if (ns > 0) std::printf("  %-45s %.3f  (%.2f ms)\n", name.c_str(), ns / kFrameBudgetNs, ns / 1e6);
    return 0;
}
