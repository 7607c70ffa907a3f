// The cost of messages on the machine: SendMessage within a task and
// across tasks, PostMessage with GetMessage, each with and without a
// system-wide WH_CALLWNDPROC hook that only chains. Prints the hook's cost
// as a ratio (hooked / plain) for each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "bench_machine.h"
#include "platform/host.h"

namespace fs = std::filesystem;

namespace {

HWND g_own = 0;    // a window of the host task
HWND g_other = 0;  // a window of another task
HHOOK g_hook = 0;

LRESULT CALLBACK plain_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER) return wParam + 1;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK chaining_hook(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

void set_hook(bool on) {
    if (on && !g_hook) g_hook = SetWindowsHookEx(WH_CALLWNDPROC, chaining_hook, 0, 0);
    if (!on && g_hook) {
        UnhookWindowsHookEx(g_hook);
        g_hook = 0;
    }
}

void send_same_task(benchmark::State& state, bool hooked) {
    set_hook(hooked);
    WPARAM i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SendMessage(g_own, WM_USER, i++, 0));
    set_hook(false);
}

void send_other_task(benchmark::State& state, bool hooked) {
    set_hook(hooked);
    WPARAM i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SendMessage(g_other, WM_USER, i++, 0));
    set_hook(false);
}

void post_and_get(benchmark::State& state, bool hooked) {
    set_hook(hooked);
    MSG msg;
    for (auto _ : state) {
        PostMessage(g_own, WM_USER, 1, 0);
        GetMessage(&msg, 0, 0, 0);
        DispatchMessage(&msg);
    }
    set_hook(false);
}

}  // namespace

int main(int argc, char** argv) {
    vtl::bench::BenchMachine machine("messages");
    if (!machine.ok()) return 1;
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = plain_proc;
    wc.lpszClassName = "BenchWindow";
    RegisterClass(&wc);
    g_own = CreateWindow("BenchWindow", "own", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
    vtl::host::start_task("C:\\OTHER.EXE", [](HINSTANCE, HINSTANCE) {
        g_other = CreateWindow("BenchWindow", "other", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, nullptr);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
        return 0;
    });
    vtl::host::run_until_idle();

    const char* names[] = {"SendMessage within a task", "SendMessage across tasks", "PostMessage + GetMessage"};
    void (*fns[])(benchmark::State&, bool) = {send_same_task, send_other_task, post_and_get};
    for (int i = 0; i < 3; ++i) {
        benchmark::RegisterBenchmark((std::string(names[i]) + "/plain").c_str(), fns[i], false);
        benchmark::RegisterBenchmark((std::string(names[i]) + "/hooked").c_str(), fns[i], true);
    }
    benchmark::Initialize(&argc, argv);
    vtl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCost of a system-wide WH_CALLWNDPROC hook that only chains (hooked / plain):\n");
    for (auto* n : names) {
        double plain = reporter.times[std::string(n) + "/plain"], hooked = reporter.times[std::string(n) + "/hooked"];
        if (plain > 0) std::printf("  %-28s %.3f  (%.1f ns -> %.1f ns)%s\n", n, hooked / plain, plain, hooked,
                                   std::string(n) == names[0] ? "  goal < 1.5" : "");
    }
    return 0;
}
