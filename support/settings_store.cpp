// Reading and writing a settings object's record in its database.
#include "support/database.h"
#include "support/fileio.h"
#include "support/memory.h"
#include "support/settings_object.h"

using namespace vtl::support;
using namespace vtl::support::settings;

namespace {

// A record's bytes: on the stack when they fit, else from the pool.
class RecordBuffer {
public:
    explicit RecordBuffer(DWORD size)
        : bytes_(size <= sizeof local_ ? local_ : static_cast<BYTE*>(pool_alloc(size ? size : 1))) {}
    ~RecordBuffer() {
        if (bytes_ != local_) pool_free(bytes_);
    }
    RecordBuffer(const RecordBuffer&) = delete;
    RecordBuffer& operator=(const RecordBuffer&) = delete;
    BYTE* get() const { return bytes_; }

private:
    BYTE local_[4096];
    BYTE* bytes_;
};

}  // namespace

WINEXPORT int WINAPI PARAM_READ(HANDLE settings) {
    SettingsObject* s = settings_of(settings);
    if (!s) return 0;
    PARAM_SETDEFAULT(settings, PARAM_ALLKEYS);
    LONG size = 0;
    LONG position = s->db && s->recordName ? DB_GETPOS(s->db, s->recordName, &size) : -1;
    if (position < 0) return 0;
    int read = -2;
    {
        RecordBuffer block(size > 0 ? static_cast<DWORD>(size) : 0);
        if (!block.get()) return 0;
        DWORD got = 0;
        if (read_data(s->db, position, block.get(), static_cast<DWORD>(size), got))
            read = read_record(*s, block.get(), got, static_cast<DWORD>(size));
    }
    if (read >= 0) return read;
    if (read == -1 && keep_damaged_files(s->db)) {
        // A damaged record is removed, once a copy of the files holds it,
        // so that the damage does not come back at every reading.
        DB_FREE(s->db, s->recordName);
        DB_COMMIT(s->db);
    }
    PARAM_SETDEFAULT(settings, PARAM_ALLKEYS);
    return 0;
}

WINEXPORT int WINAPI PARAM_WRITE(HANDLE settings) {
    SettingsObject* s = settings_of(settings);
    if (!s || !s->db || !s->recordName) return 0;
    LONG size = record_size(*s);
    if (size < 0) return 0;
    bool taken = false;
    int code = 0;
    {
        RecordBuffer buffer(static_cast<DWORD>(size));
        BYTE* record = buffer.get();
        if (!record) return 0;
        encode_record(*s, record);
        // The new contents go to a block of their own, so that the committed
        // record stays whole until the commit that points at the new one.
        LONG position = allocate_fresh_block(s->db, s->recordName, size);
        if (position < 0) return 0;
        code = run_guarded([&] {
            HANDLE data = DB_GETDBFILE(s->db);
            taken = data != 0;
            if (!taken) return;
            FILE_SEEK(data, position, 0);
            // One write: the record reaches the file in one piece.
            FILE_WRITE(data, record, static_cast<UINT>(size));
        });
    }
    bool written = taken && code == 0;
    if (!written) undo_fresh_block(s->db, s->recordName);
    bool committed = DB_COMMIT(s->db);
    if (taken) run_guarded([&] { DB_RELEASEDBFILE(s->db); });
    return written && committed ? s->keyCount : 0;
}

WINEXPORT BOOL WINAPI PARAM_REMOVESECTION(HANDLE settings) {
    SettingsObject* s = settings_of(settings);
    if (s && s->db && s->recordName) DB_FREE(s->db, s->recordName);
    return TRUE;
}

WINEXPORT BOOL WINAPI PARAM_RENAMESECTION(HANDLE settings, LPCSTR newName) {
    SettingsObject* s = settings_of(settings);
    if (s && s->db && s->recordName && newName) DB_RENAME(s->db, s->recordName, newName);
    return TRUE;
}
