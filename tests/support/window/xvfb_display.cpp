#include "support/window/xvfb_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

constexpr int START_TIMEOUT_MS = 20000;

// Reads the display number Xvfb writes once it accepts clients.
std::string read_display(int fd) {
    std::string number;
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The limit applies to the wait for each byte, not to the whole number.
        if (::poll(&p, 1, START_TIMEOUT_MS) <= 0) return {};
        char c;
        // A server that exits early closes the pipe, so read returns 0 and the result is empty.
        if (::read(fd, &c, 1) != 1) return {};
        if (c == '\n') return number.empty() ? "" : ":" + number;
        number += c;
    }
}

}  // namespace

XvfbDisplay::XvfbDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) {
        error_ = "pipe failed";
        return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::close(fds[0]);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const std::string fd = std::to_string(fds[1]);
        // Without -noreset the server resets when its last client leaves, and a window opened
        // in that moment (the next run of the same test) finds no display.
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24",
                 "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid_ < 0) {
        ::close(fds[0]);
        error_ = "fork failed";
        return;
    }
    name_ = read_display(fds[0]);
    ::close(fds[0]);
    if (name_.empty()) {
        error_ = "Xvfb did not start (is the xvfb package installed?)";
        return;
    }
    ::setenv("DISPLAY", name_.c_str(), 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

XvfbDisplay::~XvfbDisplay() {
    // No child was started. kill with 0 or -1 would signal a whole group of processes instead of
    // one.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
}
