// The cost of messages on the machine: SendMessage within a task and
// across tasks, PostMessage with GetMessage, each with and without a
// system-wide WH_CALLWNDPROC hook that only chains; and what a user sees:
// a full repaint of the editor with its File Open dialog, and opening and
// closing that dialog over 1,000 files, with a chain of two such hooks
// against none. Prints the hooks' cost as a ratio (hooked / plain) for
// each.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "bench_machine.h"
#include "editor_session.h"
#include "platform/host.h"

namespace fs = std::filesystem;

namespace {

// Measures what message hooks cost by running each workload twice, once plain and once hooked.
// main creates a window in its own task and one in a second task, starts the editor, and leaves
// their handles in these globals for the benchmark functions. Each function receives a flag,
// installs its hooks before the timed loop and removes them after it, so that no hook reaches the
// next plain run. The results are then paired by name and printed as ratios.
HWND g_own = 0;    // a window of the host task
HWND g_other = 0;  // a window of another task
HHOOK g_hook = 0;
HHOOK g_chain[2] = {};  // the two-hook chain of the editor's measures
HWND g_editor = 0;

// WM_USER is answered here without DefWindowProc, so the sends measure delivery and little else.
// The answer depends on the argument: 5 gives 6.
LRESULT CALLBACK plain_proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_USER) return wParam + 1;
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT CALLBACK chaining_hook(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

// g_hook is both the handle that chaining_hook passes on and the mark that the hook is installed,
// so a repeated call with the same flag does nothing.
void set_hook(bool on) {
    if (on && !g_hook) g_hook = SetWindowsHookEx(WH_CALLWNDPROC, chaining_hook, 0, 0);
    if (!on && g_hook) {
        UnhookWindowsHookEx(g_hook);
        g_hook = 0;
    }
}

// CallNextHookEx is given the hook's own handle, so each link of the chain needs a procedure that
// knows which one is its own.
LRESULT CALLBACK first_of_chain(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(g_chain[0], code, wParam, lParam);
}

LRESULT CALLBACK second_of_chain(int code, WPARAM wParam, LPARAM lParam) {
    return CallNextHookEx(g_chain[1], code, wParam, lParam);
}

void set_chain(bool on) {
    if (on && !g_chain[0]) {
        // The hook installed last is called first, so the second link goes in before the first.
        // g_chain[0] also serves as the mark that the chain is in place.
        g_chain[1] = SetWindowsHookEx(WH_CALLWNDPROC, second_of_chain, 0, 0);
        g_chain[0] = SetWindowsHookEx(WH_CALLWNDPROC, first_of_chain, 0, 0);
    }
    if (!on && g_chain[0]) {
        for (HHOOK& h : g_chain) {
            UnhookWindowsHookEx(h);
            h = 0;
        }
    }
}

void editor_repaint(benchmark::State& state, bool hooked) {
    set_chain(hooked);
    for (auto _ : state) {
        // A null window invalidates every window on the screen, the editor and the open dialog
        // included. The painting happens while the machine runs until idle, and the screen update
        // is timed with it.
        InvalidateRect(0, nullptr, TRUE);
        vtl::host::run_until_idle();
        vtl::host::update_screen();
    }
    set_chain(false);
}

void dialog_open_close(benchmark::State& state, bool hooked) {
    set_chain(hooked);
    for (auto _ : state) {
        HWND dialog = vtl::bench::open_file_dialog(g_editor);
        if (!dialog) {
            state.SkipWithError("no File Open dialog");
            // Leaving by break still reaches set_chain(false) below, so a failed run leaves no
            // hooks behind for the next one.
            break;
        }
        vtl::bench::close_file_dialog(dialog);
    }
    set_chain(false);
}

void repaint_with_dialog(benchmark::State& state, bool hooked) {
    // The dialog opens before the chain is set and before the timed loop in editor_repaint, and
    // closes after both, so only the repaints are hooked and measured.
    HWND dialog = vtl::bench::open_file_dialog(g_editor);
    editor_repaint(state, hooked);
    if (dialog) vtl::bench::close_file_dialog(dialog);
}

void send_same_task(benchmark::State& state, bool hooked) {
    set_hook(hooked);
    WPARAM i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(SendMessage(g_own, WM_USER, i++, 0));
    set_hook(false);
}

// The window's own task has to answer, so this relies on the message loop that main starts in the
// second task.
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
        // One message is posted and one fetched per round, so the queue does not grow with the
        // number of rounds.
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
    // A global class can be used by other tasks too; the second task creates its window from this
    // same registration.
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
    // Lets the second task create its window and wait in GetMessage before anything is sent to
    // g_other.
    vtl::host::run_until_idle();
    // Has to precede start_editor, which changes to C:\DOCS and opens LETTER.TXT there.
    vtl::bench::make_documents(machine.drive(), 1000);
    g_editor = vtl::bench::start_editor(machine.drive());
    if (!g_editor) {
        std::fprintf(stderr, "bench: the editor did not start\n");
        return 1;
    }

    const char* names[] = {"SendMessage within a task", "SendMessage across tasks", "PostMessage + GetMessage",
                           "editor + File Open, full repaint", "File Open over 1,000 files, open + close"};
    // Runs parallel to names. The order matters below: index 0 and the indexes from 3 on select
    // the goals, and those from 3 on the milliseconds.
    void (*fns[])(benchmark::State&, bool) = {send_same_task, send_other_task, post_and_get, repaint_with_dialog,
                                              dialog_open_close};
    for (int i = 0; i < 5; ++i) {
        auto* plain = benchmark::RegisterBenchmark((std::string(names[i]) + "/plain").c_str(), fns[i], false);
        auto* hooked = benchmark::RegisterBenchmark((std::string(names[i]) + "/hooked").c_str(), fns[i], true);
        if (i >= 3) {
            plain->Unit(benchmark::kMillisecond);
            hooked->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    vtl::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nCost of system-wide WH_CALLWNDPROC hooks that only chain (hooked / plain; one hook for the\n"
                "sends and posts, a chain of two for the editor):\n");
    for (int i = 0; i < 5; ++i) {
        std::string n = names[i];
        const char* unit = i >= 3 ? "ms" : "ns";
        const char* goal = i == 0 ? "  goal <= 1.5" : i >= 3 ? "  goal <= 1.05" : "";
        double plain = reporter.times[n + "/plain"], hooked = reporter.times[n + "/hooked"];
        // Guards the division when a plain run has no time, for example because a filter left it
        // out. With 200 ns plain and 260 ns hooked the ratio is 1.300.
        if (plain > 0)
            std::printf("  %-40s %.3f  (%.2f %s -> %.2f %s)%s\n", n.c_str(), hooked / plain, plain, unit, hooked, unit,
                        goal);
    }
    return 0;
}
