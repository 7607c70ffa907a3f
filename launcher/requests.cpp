// The requests the core posts to the launcher window: its large modal
// tools run here, in the launcher's task, never inside another
// application's dialog.
#include "core/vtllib.h"
#include "launcher.h"
#include "platform/commdlg.h"
#include "transdial/qdc.h"
#include "vtl.h"

namespace vtl::launcher {
namespace {

// Runs a tool on a request and frees the request afterwards when its
// flag asks for it; the tool's 16-bit result, sign-extended.
template <typename Request>
LRESULT run_tool(LPARAM lParam, SHORT (*tool)(LPVOID), void (*destroy)(LPVOID), bool (*free_after)(const Request&)) {
    auto* request = reinterpret_cast<Request*>(lParam);
    if (!request) return 0;
    SHORT result;
    {
        // Counts the tool as open only while it runs, since its own message loop can deliver a
        // quit command, which quit_command refuses while the count is above zero.
        ToolRunning running;
        result = tool(request);
    }
    // The flag is read only after the tool returns, so the request must still be valid then; the
    // result is already saved, and nothing touches the request after destroy.
    if (free_after(*request)) destroy(request);
    return result;
}

// The configuration request has a free flag of its own, so it can't share flag_freed.
bool config_freed(const CONFIGREQUEST& r) { return (r.flags & CONFIGREQUEST_FREE) != 0; }
template <typename Request>
bool flag_freed(const Request& r) {
    return (r.flags & REQUEST_FREE) != 0;
}

LRESULT open_file(LPARAM lParam) {
    auto* ofn = reinterpret_cast<LPOPENFILENAME>(lParam);
    if (!ofn) return 1;
    ToolRunning running;
    // The function returns 1 whether or not a file was chosen, so an emptied name buffer is what
    // tells of a cancelled or failed dialog.
    if (!GetOpenFileName(ofn) && ofn->lpstrFile) ofn->lpstrFile[0] = '\0';
    return 1;
}

}  // namespace

// Sets result only when it returns true; on false, launcher_window_proc goes on to its own
// messages.
bool handle_request(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
        case VTLM_QDCWIZARD: {
            {
                ToolRunning running;
                QDC_NEWDIALOG(window);
            }
            result = DefWindowProc(window, msg, wParam, lParam);
            return true;
        }
        case VTLM_OPENFILE: result = open_file(lParam); return true;
        case VTLM_CONFIG:
            result = run_tool<CONFIGREQUEST>(lParam, CONFIG_EDITEX, CONFIG_DESTROY, config_freed);
            return true;
        case VTLM_FILEFIND:
            // The explicit request type casts lParam and also picks the matching flag_freed.
            result = run_tool<FILEFINDREQUEST>(lParam, FILEFIND_SHOWEX, FILEFIND_DESTROY, flag_freed);
            return true;
        case VTLM_HISTUPDATE:
            result = run_tool<HISTREQUEST>(lParam, HIST_UPDATEEX, HIST_DESTROYSTRUCT, flag_freed);
            return true;
        case VTLM_QDCUPDATE: {
            {
                ToolRunning running;
                // The window comes from wParam here, while the wizard above gets the launcher's
                // own.
                QDC_UPDATE(static_cast<HWND>(wParam));
            }
            result = DefWindowProc(window, msg, wParam, lParam);
            return true;
        }
        case VTLM_FILEFUNC:
            result = run_tool<FILEFUNCREQUEST>(lParam, FILEFUNC_SHOW, FILEFUNC_DESTROY, flag_freed);
            return true;
        case VTLM_REPLACEWARNING:
            // The owner's handle is in the low word of lParam.
            show_message(static_cast<HWND>(LOWORD(lParam)), IDS_REPLACE_WARNING, MB_ICONEXCLAMATION);
            result = DefWindowProc(window, msg, wParam, lParam);
            return true;
    }
    return false;
}

}  // namespace vtl::launcher
