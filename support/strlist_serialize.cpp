// MSTR_SERIALIZE: the string-list file form through a buffered file.
#include "support/fileio.h"
#include "support/strlist.h"

namespace {

using vtl::support::ByteSink;
using vtl::support::ByteSource;

// Lets the string-list form run over a file handle: the two adapters pass each write and read on
// to FILE_WRITE and FILE_READ, and MSTR_SERIALIZE picks one by its read flag.
class FileSink final : public ByteSink {
public:
    explicit FileSink(HANDLE file) : file_(file) {}
    bool write(const void* data, WORD size) override { return FILE_WRITE(file_, data, size); }

private:
    HANDLE file_;
};

class FileSource final : public ByteSource {
public:
    explicit FileSource(HANDLE file) : file_(file) {}
    WORD read(void* data, WORD size) override { return static_cast<WORD>(FILE_READ(file_, data, size)); }

private:
    HANDLE file_;
};

}  // namespace

// The result is 0 in both directions, even when the form breaks off early, so it tells the caller
// nothing.
WINEXPORT BOOL WINAPI MSTR_SERIALIZE(HANDLE list, HANDLE file, BOOL read) {
    if (read) {
        FileSource source(file);
        vtl::support::read_string_list_form(list, source);
    } else {
        FileSink sink(file);
        vtl::support::write_string_list_form(list, sink);
    }
    return 0;
}
