// Error unwinding and file error messages.
//
// A caller that wants a sequence of file operations to stop at the first
// failure registers a catch buffer as an error frame and sets it up with
// Catch; the file layer raises its error codes with EXCEPTION_THROW, which
// unwinds to the newest frame. Without a frame a raise does nothing and the
// failing call returns its failure value. A frame is released on both
// paths:
//
//     CATCHBUF frame;
//     int code = EXCEPT_CATCH(&frame);
//     if (code == 0) {
//         ... protected operations ...
//         EXCEPT_RELEASECATCHBUF();
//     } else {
//         EXCEPT_RELEASECATCHBUF();
//         ... clean up: close or discard files, restore data ...
//     }
//
// Once a raise is on its way, further raises are ignored until the frame is
// released, so clean-up code may call failing file functions safely.
#pragma once

#include "support/vtlapi.h"

// The most frames that can be registered at once.
#define EXCEPT_MAXFRAMES 20
// Error codes reach the frame as raised, except code 0 (no buffer), which
// arrives as EXCEPT_NOBUFFER: Catch returns 0 when it sets a frame up, and a
// raise of 0 would run the protected code a second time.
#define EXCEPT_NOBUFFER 8

// Registers buf as the newest frame and returns it, for Catch. Returns null
// when EXCEPT_MAXFRAMES frames are registered; that registration still
// counts, so that its release does not drop an outer frame, and raises are
// ignored until it is released.
VTLAPI LPCATCHBUF WINAPI EXCEPT_GETCATCHBUF(LPCATCHBUF buf);
// Drops the newest frame and clears the raising flag; 0 when no frame is
// registered.
VTLAPI BOOL WINAPI EXCEPT_RELEASECATCHBUF();
// Unwinds to the newest frame with the code; returns only when it does not
// unwind (no frame, or a raise already on its way).
VTLAPI void WINAPI EXCEPTION_THROW(WORD code);
// Shows the message box for a runtime error number (errno) about a file;
// numbers without a message show nothing.
VTLAPI void WINAPI _ERRNOMSG(WORD errorNumber, LPCSTR fileName);

// Registers and sets up a frame: 0 now, the raised code after a raise. Use
// it rather than Catch(EXCEPT_GETCATCHBUF(buf)), since Catch evaluates its
// argument more than once. When no frame can be registered it gives 0 and
// the protected code runs with raises ignored.
#define EXCEPT_CATCH(buf) (EXCEPT_GETCATCHBUF(buf) ? Catch(buf) : 0)

namespace vtl::support {

// The message _ERRNOMSG shows for an error number: the text with the file
// name put in. False when the number has no message box at all; true with
// an empty text for the numbers whose box is empty.
bool errno_message(int errorNumber, LPCSTR fileName, LPSTR text, int size);

}  // namespace vtl::support
