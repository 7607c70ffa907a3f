// The file layer resolves and records long names through this module: the
// table of services it is given at the start.
#include "longnames/store_file_layer.h"

#include "longnames/lfn.h"
#include "support/fileio.h"

namespace {

void WINAPI find_short(LPCSTR path, LPSTR out, int size) { lstrcpyn(out, LFN_FINDSHORT(path), size); }
void WINAPI add(LPCSTR shortPath, LPCSTR longPath) { LFN_ADD(shortPath, longPath); }
void WINAPI commit() { LFN_COMMIT(FALSE); }
void WINAPI remove(LPCSTR path) { LFN_DELETE(path); }
void WINAPI dump_cache() { LFN_DUMPCACHE(); }

constexpr FILELONGNAMES kServices{find_short, add, commit, remove, LFN_TOLONGEX, dump_cache};

}  // namespace

namespace vtl::lfn {

void install_file_layer_names() { FILE_SETLONGNAMES(&kServices); }
void remove_file_layer_names() { FILE_SETLONGNAMES(nullptr); }

}  // namespace vtl::lfn
