/*
 * Runs a private Xvfb process and acts on it as an X client, finding a visible window, reading its
 * pixels and sending input through XTest. The constructor repeats start() until a connection is
 * open or its attempts run out; the destructor closes the connection before it ends the process.
 * The other calls use that connection without checking it, so started() must be true first. Input
 * calls end with XSync, which waits until the server has handled the requests, not until the
 * program under test has reacted.
 */
#include "x_server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vtl::test {

XServer::XServer() {
    // Servers started at the same moment may pick the same display number;
    // the one that loses ends, and is started again.
    for (int attempt = 0; attempt < 20 && !display_; ++attempt) start();
}

void XServer::start() {
    int fd[2];
    if (pipe(fd) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(fd[0]);
        std::string displayfd = std::to_string(fd[1]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        // The child keeps the write end of the pipe open across exec, and the server is told its
        // number, so that it can report the display it picked.
        execlp("Xvfb", "Xvfb", "-displayfd", displayfd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only if the server could not be executed. _exit skips the exit handlers copied
        // from the test process, and the pipe closes, so the parent's read ends with nothing.
        _exit(127);
    }
    // The parent's copy of the write end must be closed, or the read below would wait forever when
    // the server dies without writing.
    close(fd[1]);
    // The server writes its display number once it accepts connections.
    char buf[16] = {};
    // One byte less than the buffer keeps a zero at the end for atoi; "99" and a line feed become
    // ":99".
    ssize_t n = read(fd[0], buf, sizeof buf - 1);
    close(fd[0]);
    if (n > 0) {
        name_ = ":" + std::to_string(std::atoi(buf));
        display_ = XOpenDisplay(name_.c_str());
    }
    if (!display_) {
        kill(pid_, SIGTERM);
        // Collects the ended child, so that repeated attempts leave no zombie processes behind.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

XServer::~XServer() {
    if (display_) XCloseDisplay(display_);
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
}

XServer::Window XServer::shown_window() {
    Window found;
    ::Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
    unsigned count = 0;
    XSync(display_, False);
    if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count && !found.id; ++i) {
        XWindowAttributes a;
        // Windows that are not mapped, or have an unmapped ancestor, are passed over, and so are
        // input-only windows, which have no pixels to capture.
        if (!XGetWindowAttributes(display_, children[i], &a) || a.map_state != IsViewable || a.c_class != InputOutput)
            continue;
        found = Window{children[i], a.x, a.y, a.width, a.height};
    }
    if (children) XFree(children);
    return found;
}

std::vector<std::uint32_t> XServer::capture(const Window& w) {
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(display_, w.id, 0, 0, static_cast<unsigned>(w.width), static_cast<unsigned>(w.height),
                              AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.reserve(static_cast<size_t>(w.width) * static_cast<size_t>(w.height));
    for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x) pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    XDestroyImage(image);
    return pixels;
}

void XServer::move_pointer(int x, int y) {
    XTestFakeMotionEvent(display_, 0, x, y, CurrentTime);
    XSync(display_, False);
}

void XServer::click(int x, int y) {
    move_pointer(x, y);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
}

void XServer::type(const std::string& text) {
    for (char c : text) {
        char name[2] = {c, 0};
        // The keysym of a letter or digit is named by the character itself, so a string of one
        // character is enough to look it up; other characters have longer names.
        KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(name));
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
    }
    XSync(display_, False);
}

}  // namespace vtl::test
