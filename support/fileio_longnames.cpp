// Long-name resolution: the switch, the services the long-name module
// installs, and the resolution of a name through them.
#include "support/fileio_object.h"

namespace {

struct LongNameState {
    WORD enabled = 1;
    FILELONGNAMES services{};
    bool installed = false;
};

LongNameState g_state;

}  // namespace

namespace vtl::support::fileio {

const FILELONGNAMES* long_names(WORD mode) {
    if (!g_state.enabled || !g_state.installed || (mode & FILE_MODE_DOSNAME)) return nullptr;
    return &g_state.services;
}

void resolve(LPCSTR name, LPSTR out) {
    if (const FILELONGNAMES* names = long_names()) {
        out[0] = '\0';
        names->findShort(name ? name : "", out, kNameSize);
        out[kNameSize - 1] = '\0';
    } else {
        lstrcpyn(out, name ? name : "", kNameSize);
    }
}

void reset_long_names() { g_state = LongNameState{}; }

}  // namespace vtl::support::fileio

namespace vtl::support::detail {

void reset_file_layer() {
    fileio::reset_heap();
    fileio::reset_long_names();
}

}  // namespace vtl::support::detail

WINEXPORT WORD WINAPI FILE_ENABLELFN(WORD enable) {
    g_state.enabled = enable ? 1 : 0;
    return enable;
}

WINEXPORT WORD WINAPI FILE_ISLFNENABLED() { return g_state.enabled; }

WINEXPORT void WINAPI FILE_SETLONGNAMES(const FILELONGNAMES* services) {
    // A table with a member missing would fail at its first use; it is
    // refused as a whole instead.
    g_state.installed = services && services->findShort && services->add && services->commit &&
                        services->remove && services->toLong && services->dumpCache;
    g_state.services = g_state.installed ? *services : FILELONGNAMES{};
}
