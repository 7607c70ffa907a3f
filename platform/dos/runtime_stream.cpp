// The runtime's buffered streams over DOS handles. The buffer holds the
// file's raw bytes, read ahead or waiting to be written; text mode
// translates as bytes pass between the buffer and the program, so stream
// positions are always the file's byte offsets.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "dos/file_ops.h"
#include "kernel/component.h"
#include "platform/dosrt.h"

using namespace vtl::platform::dos;

namespace {

constexpr size_t kDefaultBuffer = 4096;
constexpr char kCtrlZ = 0x1A;

}  // namespace

// One buffer serves both directions, and mode says which fields hold: pos and len while Reading,
// pending while Writing, neither while Idle. Changes of direction go through to_reading and
// to_writing, which settle the old contents with DOS first. pushed is set just while Reading.
struct DOSFILE {
    int handle = -1;
    bool text = false;
    bool can_read = false;
    bool can_write = false;
    bool append = false;
    bool eof = false;
    bool error = false;
    int type = DOS_IOFBF;
    std::vector<char> own;
    char* buf = nullptr;
    size_t cap = 0;
    enum class Mode { Idle, Reading, Writing } mode = Mode::Idle;
    size_t pos = 0, len = 0;  // reading: unread raw bytes are buf[pos..len)
    size_t pending = 0;       // writing: buf[0..pending) waits for the file
    int pushed = DOS_EOF;     // a character given back with ungetc

    // Writes what waits. False (and the error indicator) when the file
    // took less.
    bool flush_pending() {
        if (mode != Mode::Writing || pending == 0) return true;
        unsigned long ignored = 0;
        // A seek or another handle may have moved the position or the end since the open, so the
        // end is sought again before the write.
        if (append) _dos_seek(handle, 0, SEEK_END, &ignored);
        unsigned written = 0;
        unsigned err = _dos_write(handle, buf, static_cast<unsigned>(pending), &written);
        bool ok = !err && written == pending;
        // Cleared even after a failure: the bytes not taken are given up, and a later flush or
        // close does not write the first part twice.
        pending = 0;
        if (!ok) {
            error = true;
            // DOS reports a full disk as a short count without an error code, so errno has to be
            // set here.
            if (!err) dos_set_errno(DOS_ENOSPC);
        }
        return ok;
    }

    // Gives back what was read ahead, so the file's position is the
    // stream's again.
    void drop_read_ahead() {
        if (mode != Mode::Reading) return;
        // With len 4096 and pos 10 the file stands 4086 bytes ahead of the program, so it moves
        // back by that many.
        long back = static_cast<long>(len - pos);
        unsigned long ignored = 0;
        if (back) _dos_seek(handle, -back, SEEK_CUR, &ignored);
        pos = len = 0;
        pushed = DOS_EOF;
    }

    bool to_reading() {
        if (!can_read) {
            error = true;
            dos_set_errno(DOS_EBADF);
            return false;
        }
        // What waits goes to the file before the read, or the read would start at the wrong
        // offset. pos and len are 0 after writing, so reading starts with an empty buffer.
        if (mode == Mode::Writing && !flush_pending()) return false;
        mode = Mode::Reading;
        return true;
    }

    bool to_writing() {
        if (!can_write) {
            error = true;
            dos_set_errno(DOS_EBADF);
            return false;
        }
        drop_read_ahead();
        mode = Mode::Writing;
        return true;
    }

    bool refill() {
        unsigned got = 0;
        if (_dos_read(handle, buf, static_cast<unsigned>(cap), &got)) {
            error = true;
            return false;
        }
        pos = 0;
        len = got;
        if (!got) eof = true;
        return got != 0;
    }

    int raw_get() {
        if (pos == len && !refill()) return DOS_EOF;
        // Through unsigned char, so that byte 0xFF comes out as 255 and not as a negative number
        // that could pass for DOS_EOF.
        return static_cast<unsigned char>(buf[pos++]);
    }

    // The next character the program sees.
    int get() {
        if (pushed != DOS_EOF) {
            int c = pushed;
            pushed = DOS_EOF;
            return c;
        }
        if (eof || !to_reading()) return DOS_EOF;
        int c = raw_get();
        if (!text || c == DOS_EOF) return c;
        if (c == kCtrlZ) {
            --pos;  // the end of a text file stays where it is
            eof = true;
            return DOS_EOF;
        }
        if (c == '\r') {
            // The CR may be the last byte in the buffer, so the next block is needed to see
            // whether an LF follows. Of "A\r\nB" the program gets A, LF, B; a CR before anything
            // else comes through, and the byte after it stays unread.
            if (pos == len && !refill()) {
                eof = false;  // the CR was the last byte; the end comes with the next read
                return '\r';
            }
            if (buf[pos] == '\n') {
                ++pos;
                return '\n';
            }
        }
        return c;
    }

    bool raw_put(char c) {
        if (pending == cap && !flush_pending()) return false;
        buf[pending++] = c;
        return true;
    }

    bool put(char c) {
        if (!to_writing()) return false;
        if (text && c == '\n' && !raw_put('\r')) return false;
        if (!raw_put(c)) return false;
        // An unbuffered text newline makes two writes: the CR fills the one-byte buffer, the LF
        // pushes it out in raw_put, and this flush sends the LF.
        if ((type == DOS_IONBF || (type == DOS_IOLBF && c == '\n')) && !flush_pending()) return false;
        return true;
    }

    long tell() {
        unsigned long at = 0;
        if (_dos_seek(handle, 0, SEEK_CUR, &at)) return -1;
        long p = static_cast<long>(at);
        // After a block of 4096 with 10 bytes read, 4096 - 4086 gives 10; a character given back
        // makes it 9.
        if (mode == Mode::Reading) p -= static_cast<long>(len - pos) + (pushed != DOS_EOF ? 1 : 0);
        if (mode == Mode::Writing) p += static_cast<long>(pending);
        return p;
    }

    // A caller's buffer is borrowed and has to outlive its use by the stream, up to the flush in
    // dos_fclose. The counters are not touched, so the old buffer must be empty.
    void use_buffer(char* b, size_t size) {
        if (b) {
            own.clear();
            buf = b;
        } else {
            own.assign(size, 0);
            buf = own.data();
        }
        cap = size;
    }
};

namespace {

struct ModeFlags {
    unsigned access = 0;
    unsigned action = 0;
    bool text = false, append = false, read = false, write = false, truncate = false;
};

bool parse_mode(const char* mode, ModeFlags& m) {
    if (!mode) return false;
    bool plus = false;
    for (const char* p = mode + 1; *p; ++p) {
        // Order after the first letter is free, so "r+b" and "rb+" mean the same; of t and b the
        // later wins, and with neither the stream is binary.
        if (*p == '+') plus = true;
        else if (*p == 't') m.text = true;
        else if (*p == 'b') m.text = false;
        else return false;
    }
    switch (mode[0]) {
        case 'r':
            m.action = kOpenExisting;
            m.read = true;
            break;
        case 'w':
            // Opened and then cut, as the runtime does: the file keeps its
            // attributes (DOS's create would reset them).
            m.action = kOpenExisting | kCreateMissing;
            m.truncate = true;
            m.write = true;
            break;
        case 'a':
            m.action = kOpenExisting | kCreateMissing;
            m.write = m.append = true;
            break;
        default: return false;
    }
    if (plus) m.read = m.write = true;
    m.access = m.read && m.write ? DOS_O_RDWR : m.write ? DOS_O_WRONLY : DOS_O_RDONLY;
    return true;
}

// A text file opened to be added to loses the Ctrl+Z that ended it.
void drop_final_ctrl_z(int handle) {
    unsigned long size = 0, ignored = 0;
    // An empty file returns here, since it has no last byte to seek back to. A failure on the way
    // leaves the file as it is; 100 bytes ending in Ctrl+Z become 99.
    if (_dos_seek(handle, 0, SEEK_END, &size) || size == 0) return;
    char last = 0;
    unsigned got = 0;
    if (_dos_seek(handle, -1, SEEK_END, &ignored) == 0 && _dos_read(handle, &last, 1, &got) == 0 && got == 1 &&
        last == kCtrlZ)
        _dos_setsize(handle, size - 1);
}

}  // namespace

namespace {

// The streams open on the machine. Those still open when it stops (a
// library's kept files, a program that ended without closing) go with it:
// their handles went with DOS.
std::unordered_set<DOSFILE*> g_streams;

void drop_streams() {
    for (DOSFILE* f : g_streams) delete f;
    g_streams.clear();
}

const vtl::platform::ComponentRegistration g_stream_registration(vtl::platform::kOrderDos, "dos streams", drop_streams,
                                                                 drop_streams);

}  // namespace

DOSFILE* dos_fsopen(const char* path, const char* mode, int share) {
    ModeFlags m;
    if (!path || !parse_mode(mode, m) || share < 0 || share > SH_DENYNO) {
        dos_set_errno(DOS_EINVAL);
        return nullptr;
    }
    // Text files being added to are opened for reading too, to find a Ctrl+Z.
    unsigned access = m.append && m.text ? DOS_O_RDWR : m.access;
    int h = -1;
    if (unsigned err = open_path(path, Names::Short, OpenRequest{access | static_cast<unsigned>(share), 0, m.action}, h)) {
        fail(err);
        return nullptr;
    }
    // A file that cannot be cut fails the whole open, and the handle is closed here because no
    // stream owns it yet.
    if (m.truncate && _dos_setsize(h, 0) != 0) {
        _dos_close(h);
        return nullptr;
    }
    if (m.append && m.text) drop_final_ctrl_z(h);
    auto* f = new DOSFILE;
    g_streams.insert(f);
    f->handle = h;
    f->text = m.text;
    // Taken from the mode and not from access: an "at" stream has a handle open for reading, yet
    // reads through the stream are refused.
    f->can_read = m.read;
    f->can_write = m.write;
    f->append = m.append;
    f->use_buffer(nullptr, kDefaultBuffer);
    return f;
}

DOSFILE* dos_fopen(const char* path, const char* mode) { return dos_fsopen(path, mode, SH_COMPAT); }

int dos_fclose(DOSFILE* f) {
    // A stream that went with its machine is closed already.
    if (!f || g_streams.count(f) == 0) return DOS_EOF;
    bool ok = f->flush_pending();
    // The close stands left of && so that it happens even when the flush failed.
    ok = _dos_close(f->handle) == 0 && ok;
    g_streams.erase(f);
    delete f;
    return ok ? 0 : DOS_EOF;
}

int dos_fgetc(DOSFILE* f) { return f ? f->get() : DOS_EOF; }

int dos_ungetc(int c, DOSFILE* f) {
    if (!f || c == DOS_EOF || f->pushed != DOS_EOF) return DOS_EOF;
    if (f->mode != DOSFILE::Mode::Reading && !f->to_reading()) return DOS_EOF;
    f->pushed = static_cast<unsigned char>(c);
    f->eof = false;
    return f->pushed;
}

char* dos_fgets(char* buffer, int size, DOSFILE* f) {
    if (!f || !buffer || size <= 0) return nullptr;
    int n = 0;
    while (n < size - 1) {
        int c = f->get();
        if (c == DOS_EOF) break;
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buffer[n] = 0;
    // The error indicator stays set until dos_clearerr or dos_rewind, so an earlier failure makes
    // this null too. A size of 1 leaves no room for a character and also gives null, with an empty
    // string in the buffer.
    if (f->error || n == 0) return nullptr;
    return buffer;
}

int dos_fputc(int c, DOSFILE* f) {
    if (!f || !f->put(static_cast<char>(c))) return DOS_EOF;
    return static_cast<unsigned char>(c);
}

int dos_fputs(const char* text, DOSFILE* f) {
    if (!f || !text) return DOS_EOF;
    // An empty text passes: dos_fwrite returns 0 for it, which equals its length.
    return dos_fwrite(text, 1, std::strlen(text), f) == std::strlen(text) ? 0 : DOS_EOF;
}

size_t dos_fread(void* buffer, size_t size, size_t count, DOSFILE* f) {
    if (!f || !buffer || size == 0 || count == 0) return 0;
    size_t want = size * count, got = 0;
    char* out = static_cast<char*>(buffer);
    if (!f->text) {
        if (f->pushed != DOS_EOF) {
            out[got++] = static_cast<char>(f->pushed);
            f->pushed = DOS_EOF;
        }
        if (!f->to_reading()) return got / size;
        while (got < want && !f->eof) {
            if (f->pos == f->len) {
                // With the buffer empty the file's position is the stream's, so a request for
                // 10000 bytes can skip the 4096-byte buffer. A short count loops for the rest; a
                // count of 0 sets eof and ends it.
                if (want - got >= f->cap) {
                    // Large reads go straight to the program.
                    unsigned n = 0;
                    if (_dos_read(f->handle, out + got, static_cast<unsigned>(want - got), &n)) {
                        f->error = true;
                        break;
                    }
                    if (n == 0) f->eof = true;
                    got += n;
                    continue;
                }
                if (!f->refill()) break;
            }
            size_t take = std::min(want - got, f->len - f->pos);
            std::memcpy(out + got, f->buf + f->pos, take);
            f->pos += take;
            got += take;
        }
        // Whole items are counted: 10 bytes at size 4 return 2, though all 10 are in the buffer
        // and the stream has moved past them.
        return got / size;
    }
    while (got < want) {
        int c = f->get();
        if (c == DOS_EOF) break;
        out[got++] = static_cast<char>(c);
    }
    return got / size;
}

size_t dos_fwrite(const void* buffer, size_t size, size_t count, DOSFILE* f) {
    if (!f || !buffer || size == 0 || count == 0) return 0;
    size_t total = size * count, done = 0;
    const char* in = static_cast<const char*>(buffer);
    if (!f->text && f->type == DOS_IOFBF) {
        if (!f->to_writing()) return 0;
        while (done < total) {
            // Direct writes wait until the buffer is empty, or they would overtake older bytes.
            // With 100 waiting in 4096, a write of 10000 first adds 3996, flushes, then sends the
            // other 6004 at once.
            if (f->pending == 0 && total - done >= f->cap) {
                unsigned long ignored = 0;
                if (f->append) _dos_seek(f->handle, 0, SEEK_END, &ignored);
                unsigned n = 0, asked = static_cast<unsigned>(total - done);
                unsigned err = _dos_write(f->handle, in + done, asked, &n);
                done += n;
                if (err || n < asked) {  // a full disk took less
                    f->error = true;
                    if (!err) dos_set_errno(DOS_ENOSPC);
                    break;
                }
                continue;
            }
            size_t take = std::min(total - done, f->cap - f->pending);
            std::memcpy(f->buf + f->pending, in + done, take);
            f->pending += take;
            done += take;
            if (f->pending == f->cap && !f->flush_pending()) break;
        }
        return done / size;
    }
    while (done < total && f->put(in[done])) ++done;
    // Counts the program's bytes: "a\n" in text mode gives 2 though 3 go to the file.
    return done / size;
}

int dos_vfprintf(DOSFILE* f, const char* format, va_list args) {
    if (!f || !format) return -1;
    va_list copy;
    // The first pass measures and uses up its argument list, so it works on a copy and leaves args
    // for the second.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) return -1;
    std::string text(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(static_cast<size_t>(n));
    return dos_fwrite(text.data(), 1, text.size(), f) == text.size() ? n : -1;
}

int dos_fprintf(DOSFILE* f, const char* format, ...) {
    va_list args;
    va_start(args, format);
    int n = dos_vfprintf(f, format, args);
    va_end(args);
    return n;
}

int dos_fflush(DOSFILE* f) {
    if (!f) return DOS_EOF;
    if (f->mode == DOSFILE::Mode::Writing) return f->flush_pending() ? 0 : DOS_EOF;
    f->drop_read_ahead();
    return 0;
}

int dos_fseek(DOSFILE* f, long offset, int origin) {
    if (!f || origin < SEEK_SET || origin > SEEK_END) {
        dos_set_errno(DOS_EINVAL);
        return -1;
    }
    if (origin == SEEK_CUR) {
        // DOS's own position runs ahead of the reader and behind the writer, so a relative move is
        // made absolute from tell: at 10 in a block of 4096, +5 becomes 15. It has to happen
        // before the buffer is dropped.
        long here = f->tell();
        if (here < 0) return -1;
        offset += here;
        origin = SEEK_SET;
    }
    if (f->mode == DOSFILE::Mode::Writing && !f->flush_pending()) return -1;
    f->drop_read_ahead();
    f->mode = DOSFILE::Mode::Idle;
    unsigned long at = 0;
    if (origin == SEEK_SET && offset < 0) {
        dos_set_errno(DOS_EINVAL);
        return -1;
    }
    if (_dos_seek(f->handle, offset, origin, &at)) return -1;
    f->eof = false;
    return 0;
}

long dos_ftell(DOSFILE* f) { return f ? f->tell() : -1; }

void dos_rewind(DOSFILE* f) {
    if (!f) return;
    dos_fseek(f, 0, SEEK_SET);
    f->error = false;
}

int dos_feof(DOSFILE* f) { return f && f->eof && f->pushed == DOS_EOF ? 1 : 0; }
int dos_ferror(DOSFILE* f) { return f && f->error ? 1 : 0; }

void dos_clearerr(DOSFILE* f) {
    // With eof cleared the next read asks DOS again, so a file that has grown can be read on.
    if (f) f->eof = f->error = false;
}

int dos_setvbuf(DOSFILE* f, char* buffer, int type, size_t size) {
    if (!f || (type != DOS_IOFBF && type != DOS_IOLBF && type != DOS_IONBF)) return -1;
    if (type != DOS_IONBF && size == 0) return -1;
    // The old buffer is emptied first: unread or waiting bytes would be lost with it.
    if (dos_fflush(f) != 0) return -1;
    f->mode = DOSFILE::Mode::Idle;
    f->type = type;
    if (type == DOS_IONBF) f->use_buffer(nullptr, 1);
    else f->use_buffer(buffer, size);
    return 0;
}

// The handle's position can differ from the stream's; dos_fflush brings them together before the
// handle is used directly.
int dos_fileno(DOSFILE* f) { return f ? f->handle : -1; }
