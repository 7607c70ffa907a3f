// The requests the core posts to the launcher for its large tools: each
// is allocated zero-filled by its ..._CREATE and freed by its ..._DESTROY,
// which the launcher calls after the tool ran when the request's flag says
// so.
#include "core/vtllib.h"
#include "support/memory.h"
#include "support/strlist.h"

using vtl::support::pool_alloc;
using vtl::support::pool_free;

LPVOID WINAPI CONFIG_CREATE() { return pool_alloc(sizeof(CONFIGREQUEST)); }

void WINAPI CONFIG_DESTROY(LPVOID request) { pool_free(request); }

LPVOID WINAPI FILEFIND_CREATE() { return pool_alloc(sizeof(FILEFINDREQUEST)); }

void WINAPI FILEFIND_DESTROY(LPVOID request) { pool_free(request); }

LPVOID WINAPI FILEFUNC_CREATE() { return pool_alloc(sizeof(FILEFUNCREQUEST)); }

void WINAPI FILEFUNC_DESTROY(LPVOID request) {
    auto* r = static_cast<FILEFUNCREQUEST*>(request);
    if (!r) return;
    // The request owns the string list of the selected names.
    if (r->names) MSTR_DESTROY(r->names);
    pool_free(r);
}
