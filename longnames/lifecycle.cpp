// Start and end of the module, its hidden window, and the exports that
// steer the store: style, hide state, commit, hold and release, the cache.
#include "longnames/module.h"
#include "longnames/store.h"
#include "longnames/store_file_layer.h"
#include "support/events.h"

namespace {

using namespace vtl::lfn;

// Sets the long-name store up for the first user and takes it down after the last, counting
// LFN_INIT against LFN_UNINIT. The settings and the hidden window live in the one state behind
// store(). A change of descriptions arrives as an event, becomes one posted trigger message, and
// is written when the window procedure handles it, unless a caller asks for the commit at once.
constexpr char kWindowClass[] = "VTLLFN_Window_Class";
constexpr char kTriggerMessage[] = "VTLLFNTRIGGER";
constexpr DWORD kChangedDelivery = EVENT_DEFERRED | EVENT_WINDOWED;

void read_system_traits() {
    system_traits().longNames = query_long_name_support();
    system_traits().numericTail = test_numeric_tail();
}

// Without a parent the window is top-level, so it also gets the broadcast WM_WININICHANGE; it
// stays hidden because its style lacks WS_VISIBLE.
void make_window() {
    StoreState& s = store();
    WNDCLASS wc{};
    wc.lpfnWndProc = FNLFNPROC;
    wc.hInstance = module_instance();
    wc.lpszClassName = kWindowClass;
    RegisterClass(&wc);
    s.window = CreateWindow(kWindowClass, "", WS_DISABLED, 0, 0, 0, 0, 0, 0, module_instance(), nullptr);
}

}  // namespace

namespace vtl::lfn {

void load_module_text(UINT id, LPSTR out, int size) {
    out[0] = '\0';
    LoadString(module_instance(), id, out, size);
}

}  // namespace vtl::lfn

WINEXPORT void WINAPI LFN_INIT(WORD /*reserved*/, DWORD style) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
    StoreState& s = store();
    if (s.uses++ > 0) return;
    // The reset wipes the count too, so it is set to 1 again; a nested LFN_INIT just adds to the
    // count and its style is ignored.
    s = StoreState{};
    s.uses = 1;
    s.style = style;
    s.triggerMessage = RegisterWindowMessage(kTriggerMessage);
    read_system_traits();
    create_cache();
    make_window();
    s.changedRegistration =
        EVENT_REGISTEREX(s.window, LFN_EVENT_CHANGED, FNDESCEVENTPROC, kChangedDelivery, 0);
    install_file_layer_names();
}

WINEXPORT void WINAPI LFN_UNINIT() {
    StoreState& s = store();
    if (s.uses <= 0 || --s.uses > 0) return;
    remove_file_layer_names();
    // Open holds would keep the last commit from writing, so they are set aside for it.
    int holds = s.holds;
    s.holds = 0;
    run_commit();
    s.holds = holds;
    free_adjustments();
    EVENT_RELEASE(s.changedRegistration);
    s.changedRegistration = nullptr;
    dump_cache();
    destroy_cache();
    if (s.window) DestroyWindow(s.window);
    s.window = 0;
    UnregisterClass(kWindowClass, module_instance());
    s = StoreState{};
}

WINEXPORT DWORD WINAPI LFN_SETSTYLE(DWORD style) { return store().style = style; }

WINEXPORT BOOL WINAPI LFN_SETHIDESTATE(BOOL hide) { return store().hide = hide; }

WINEXPORT WORD WINAPI LFN_ENABLE(WORD value) { return store().enableValue = value; }

WINEXPORT BOOL WINAPI LFN_COMMIT(BOOL now) {
    StoreState& s = store();
    if (now) return run_commit();
    // Many requests share one posted message; if posting fails the flag stays false and the next
    // request tries again.
    if (!s.commitPosted && s.window) s.commitPosted = PostMessage(s.window, s.triggerMessage, 0, 0) != FALSE;
    return TRUE;
}

WINEXPORT BOOL WINAPI LFN_FLUSHALL() {
    StoreState& s = store();
    s.flushing = true;
    BOOL written = run_commit();
    s.flushing = false;
    return written;
}

WINEXPORT void WINAPI LFN_HOLDUPDATE() { ++store().holds; }

WINEXPORT void WINAPI LFN_RELEASEUPDATE() {
    StoreState& s = store();
    // Holds nest: after two LFN_HOLDUPDATE calls the first release takes 2 to 1 and posts nothing,
    // the second reaches 0 and posts the commit.
    if (s.holds > 0 && --s.holds == 0) LFN_COMMIT(FALSE);
}

WINEXPORT void WINAPI LFN_DUMPCACHE() { dump_cache(); }

WINEXPORT void WINAPI LFN_SETSTATUSCHECKFLAG() {
    mark_all_stale();
    store().firstLookupDone = false;
}

WINEXPORT WORD WINAPI LFN_FOUND(LPCSTR directory) {
    DirectoryRecord* dir = lookup_directory(directory);
    return dir ? dir->hasDescriptions : 0;
}

WINEXPORT WORD WINAPI FNDESCEVENTPROC(WORD, LPARAM, LPARAM) {
    LFN_COMMIT(FALSE);
    return 1;
}

WINEXPORT LRESULT CALLBACK FNLFNPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    StoreState& s = store();
    if (s.triggerMessage && message == s.triggerMessage) {
        // Cleared before the commit, so that a change made during it can post another.
        s.commitPosted = false;
        run_commit();
        return 0;
    }
    if (message == WM_WININICHANGE) {
        read_system_traits();
        return 0;
    }
    return DefWindowProc(window, message, wParam, lParam);
}
