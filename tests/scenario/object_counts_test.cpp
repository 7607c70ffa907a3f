// The machine's counts of windows, DCs, GDI objects and memory blocks by
// owning module: many rounds of making and destroying leave them as they
// were, and one thing left behind on purpose shows in its own count, under
// the module that made it.
#include "harness/machine_fixture.h"
#include "harness/test_windows.h"
#include "harness/user_actions.h"
#include "platform/host_counts.h"

namespace vtl::test {
namespace {

using host::ObjectCounts;
using ObjectCountsTest = MachineTest;

// Large enough that even one object lost per round would put a count off by a thousand.
constexpr int kRounds = 1000;

// What the test library leaves behind on purpose (countlib.cpp).
enum Leak { kLeakNothing = 0, kLeakWindow, kLeakDc, kLeakBrush, kLeakLocalBlock, kLeakGlobalBlock };

// Pairs a leak the library can be asked for with the one count it should raise, held as a pointer
// to member so that a single loop can check every kind.
struct LeakCase {
    int leak;
    int ObjectCounts::*count;
    const char* name;
};

const LeakCase kLibraryLeaks[] = {
    {kLeakWindow, &ObjectCounts::windows, "window"},
    {kLeakDc, &ObjectCounts::dcs, "DC"},
    {kLeakBrush, &ObjectCounts::brushes, "brush"},
    {kLeakLocalBlock, &ObjectCounts::local_blocks, "local block"},
    {kLeakGlobalBlock, &ObjectCounts::global_blocks, "shared global block"},
};

// The cast is unchecked, so F has to match the signature of the export. A missing export is
// reported under its name.
template <class F>
F proc(HINSTANCE lib, const char* name) {
    auto p = reinterpret_cast<F>(GetProcAddress(lib, name));
    EXPECT_TRUE(p) << name;
    return p;
}

TEST_F(ObjectCountsTest, ALibrarysRoundsLeaveItsCountsAsTheyWereAndEachLeakShowsUnderTheLibrary) {
    install_module(c_drive(), "COUNTLIB.DLL", "C:\\WINDOWS\\SYSTEM");
    boot();
    HWND parent = create_test_window("Parent", nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HINSTANCE lib = LoadLibrary("COUNTLIB.DLL");
    ASSERT_GT(lib, 32);
    ASSERT_TRUE(proc<BOOL (*)()>(lib, "COUNTLIB_OPEN")());
    auto rounds = proc<int (*)(HWND, int, int)>(lib, "COUNTLIB_ROUNDS");
    // One round runs before the counts are taken, so that anything set up once on first use
    // belongs to the starting point and is not mistaken for a leak.
    ASSERT_EQ(rounds(parent, 1, kLeakNothing), 1);
    host::run_until_idle();

    ObjectCounts before = host::object_counts_of("COUNTLIB.DLL");
    EXPECT_EQ(before, (ObjectCounts{.global_blocks = 1})) << "the library's own segment, empty";
    // The same counts must come back by file name, by instance handle and by full path.
    EXPECT_EQ(host::object_counts_of(lib), before);
    EXPECT_EQ(host::object_counts()["C:\\WINDOWS\\SYSTEM\\COUNTLIB.DLL"], before);
    // Instance 0 stands for the host, that is, this test's own code.
    ObjectCounts host_before = host::object_counts_of(HINSTANCE{0});
    ObjectCounts total_before = host::total_object_counts();

    ASSERT_EQ(rounds(parent, kRounds, kLeakNothing), kRounds);
    host::run_until_idle();
    EXPECT_EQ(host::object_counts_of("COUNTLIB.DLL"), before);
    EXPECT_EQ(host::total_object_counts(), total_before);

    // Each leak adds one to its own count of the library, and nothing to
    // the host that called it.
    ObjectCounts expected = before;
    // Leaks are not cleaned up between cases, so expected keeps growing: by the brush case it
    // holds one window, one DC and one brush more than before. Ten rounds raise a count by only
    // one, so a single round of the ten leaves something behind.
    for (const LeakCase& c : kLibraryLeaks) {
        ASSERT_EQ(rounds(parent, 10, c.leak), 10) << c.name;
        host::run_until_idle();
        ++(expected.*c.count);
        EXPECT_EQ(host::object_counts_of("c:\\windows\\system\\countlib.dll"), expected) << "a leaked " << c.name;
        EXPECT_EQ(host::object_counts_of(HINSTANCE{0}), host_before) << "a leaked " << c.name;
    }
}

// What a program makes itself belongs to its instance: windows, DCs, every
// kind of GDI object, global blocks and blocks of the default local heap.
// An ended program's leftovers still show under its name.
TEST_F(ObjectCountsTest, AProgramsRoundsLeaveItsCountsAsTheyWereAndWhatItLeavesShowsUnderItsName) {
    boot();
    // The order of the members matters: their positions, window 0 to local 10, are the indices
    // that destroy and kept use.
    struct Made {
        HWND window;
        HDC dc, memory_dc;
        HGDIOBJ pen, brush, font, bitmap, region, palette;
        HGLOBAL global;
        HLOCAL local;
    };
    auto make = [](HWND parent) {
        LOGFONT lf{};
        lf.lfHeight = 12;
        LOGPALETTE palette{0x300, 1, {{1, 2, 3, 0}}};
        // The child takes its instance from the parent's instance word, so it counts for the
        // program only once that word has been set.
        return Made{CreateWindow("STATIC", "", WS_CHILD, 0, 0, 10, 10, parent, 0,
                                 static_cast<HINSTANCE>(GetWindowWord(parent, GWW_HINSTANCE)), nullptr),
                    GetDC(parent), CreateCompatibleDC(0), CreatePen(PS_DOT, 1, 0), CreateHatchBrush(HS_CROSS, 0),
                    CreateFontIndirect(&lf), CreateBitmap(8, 8, 1, 1, nullptr), CreateRectRgn(0, 0, 5, 5),
                    CreatePalette(&palette), GlobalAlloc(GMEM_MOVEABLE, 64), LocalAlloc(LMEM_FIXED, 16)};
    };
    // wParam: what to leave behind (a member index, or -1 for nothing).
    auto destroy = [](HWND parent, const Made& m, int keep) {
        if (keep != 0) DestroyWindow(m.window);
        // A DC from GetDC is released and a memory DC is deleted, which is why the two have
        // separate indices although both raise the dcs count.
        if (keep != 1) ReleaseDC(parent, m.dc);
        if (keep != 2) DeleteDC(m.memory_dc);
        // The six GDI objects stand in member order, so entry i has index 3 + i; keep 5 spares
        // entry 2, the font.
        HGDIOBJ objects[] = {m.pen, m.brush, m.font, m.bitmap, m.region, m.palette};
        for (int i = 0; i < 6; ++i)
            if (keep != 3 + i) DeleteObject(objects[i]);
        if (keep != 9) GlobalFree(m.global);
        if (keep != 10) LocalFree(m.local);
    };
    // Indexed by the same member positions as destroy. dcs appears twice, for members 1 and 2, so
    // it ends up two higher.
    int ObjectCounts::*const kept[] = {&ObjectCounts::windows, &ObjectCounts::dcs, &ObjectCounts::dcs,
                                       &ObjectCounts::pens, &ObjectCounts::brushes, &ObjectCounts::fonts,
                                       &ObjectCounts::bitmaps, &ObjectCounts::regions, &ObjectCounts::palettes,
                                       &ObjectCounts::global_blocks, &ObjectCounts::local_blocks};
    HWND window = 0;
    HINSTANCE instance = 0;
    HTASK task = host::start_task("C:\\APP.EXE", [&](HINSTANCE inst, HINSTANCE) {
        instance = inst;
        window = create_test_window("App", [&](HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
            if (msg == WM_DESTROY) PostQuitMessage(0);
            if (msg != WM_USER) return {};
            // lParam is the number of rounds and wParam the member to keep, but only the last
            // round keeps it. With wParam 4 and lParam 3, two rounds clean up fully and the third
            // leaves its brush. This runs in the window procedure so that the program makes the
            // objects, not the host.
            for (LPARAM i = 0; i < lParam; ++i) destroy(hwnd, make(hwnd), i + 1 == lParam ? static_cast<int>(wParam) : -1);
            return 0;
        });
        // Must come before any WM_USER, since make reads this word for the instance of its child
        // windows.
        SetWindowWord(window, GWW_HINSTANCE, inst);
        return run_message_loop();
    });
    // A first round that keeps nothing, so that the counts are taken after any setup on first use.
    host::send(window, WM_USER, static_cast<WPARAM>(-1), 1);
    ObjectCounts host_before = host::object_counts_of(HINSTANCE{0});
    ObjectCounts before = host::object_counts_of(instance);
    EXPECT_EQ(before, (ObjectCounts{.windows = 1})) << "the program's window";
    host::send(window, WM_USER, static_cast<WPARAM>(-1), kRounds);
    EXPECT_EQ(host::object_counts_of(instance), before);

    ObjectCounts expected = before;
    // One pass for each of the 11 members, with expected adding up because nothing left behind is
    // freed.
    for (int keep = 0; keep < 11; ++keep) {
        host::send(window, WM_USER, static_cast<WPARAM>(keep), 3);
        ++(expected.*kept[keep]);
        EXPECT_EQ(host::object_counts_of(instance), expected) << "left behind: member " << keep;
    }
    EXPECT_EQ(host::object_counts_of("APP.EXE"), expected);
    EXPECT_EQ(host::object_counts_of(HINSTANCE{0}), host_before) << "nothing of the program counts for the host";

    // Closing destroys the window, WM_DESTROY posts the quit message, and the message loop
    // returns, ending the task.
    host::post(window, WM_CLOSE, 0, 0);
    host::run_until_idle();
    ASSERT_FALSE(host::task_alive(task));
    ObjectCounts left = host::object_counts()["C:\\APP.EXE"];
    EXPECT_EQ(left.windows, 0) << "the task's windows went with it";
    // One pen, brush, font, bitmap, region and palette, left by passes 3 to 8, outlive the task.
    EXPECT_EQ(left.gdi_objects(), 6) << left;
}

}  // namespace
}  // namespace vtl::test
