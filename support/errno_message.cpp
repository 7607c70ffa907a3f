// Message boxes for the runtime's error numbers.
#include "platform/dosrt.h"
#include "resources/vtllibs.h"
#include "support/detail/library.h"
#include "support/errors.h"

namespace {

struct ErrnoText {
    int error;
    UINT text;  // 0: a box with an empty text
};

// By meaning, in the runtime's own numbering (which differs from the
// host's, at 36 for one).
constexpr ErrnoText kErrnoTexts[] = {
    {DOS_ECHILD, IDS_ERR_NOCHILD},    {DOS_EAGAIN, IDS_ERR_NOPROCESS},   {DOS_E2BIG, 0},
    {DOS_EACCES, IDS_ERR_ACCESS},     {DOS_EBADF, IDS_ERR_BADFILE},      {DOS_EDEADLOCK, 0},
    {DOS_EDOM, 0},                    {DOS_EEXIST, IDS_ERR_EXISTS},      {DOS_EINVAL, IDS_ERR_INVALID},
    {DOS_EMFILE, IDS_ERR_TOOMANYFILES}, {DOS_ENOENT, IDS_ERR_NOTFOUND},  {DOS_ENOEXEC, 0},
    {DOS_ENOMEM, IDS_ERR_NOMEMORY},   {DOS_ENOSPC, IDS_ERR_DISKFULL},    {DOS_ERANGE, IDS_ERR_RANGE},
    {DOS_EXDEV, IDS_ERR_CROSSDEVICE},
};

constexpr int kMessageSize = 1000;
constexpr int kTextSize = 256;

}  // namespace

namespace vtl::support {

bool errno_message(int errorNumber, LPCSTR fileName, LPSTR text, int size) {
    if (!text || size <= 0) return false;
    for (const auto& e : kErrnoTexts) {
        if (e.error != errorNumber) continue;
        text[0] = '\0';
        if (e.text) {
            char format[kTextSize];
            if (!LoadString(library_instance(), e.text, format, sizeof format)) format[0] = '\0';
            // wsprintf writes up to 1024 characters whatever the name's
            // length; the result is cut to the caller's buffer afterwards.
            char message[1025];
            wsprintf(message, format, fileName ? fileName : "");
            lstrcpyn(text, message, size);
        }
        return true;
    }
    return false;
}

}  // namespace vtl::support

WINEXPORT void WINAPI _ERRNOMSG(WORD errorNumber, LPCSTR fileName) {
    char text[kMessageSize];
    if (vtl::support::errno_message(errorNumber, fileName, text, sizeof text))
        MessageBox(0, text, "File Error", MB_ICONWARNING);
}
