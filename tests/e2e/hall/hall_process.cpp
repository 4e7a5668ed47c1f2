/*
 * Runs the server as a child with its output on a pipe. The constructor forks, then collects
 * output until the line with the port is complete; the destructor ends and reaps the child. When
 * no port was found it stays 0, and the collected text tells why.
 */
#include "hall_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace {
constexpr int START_GUARD_MS = 30000;  // a hang guard; a start takes milliseconds
}

HallProcess::HallProcess(const std::vector<std::string>& args) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    std::vector<std::string> argv_strings{HALL_BINARY, "--listen", "127.0.0.1:0"};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argv_strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    ::close(out[1]);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(START_GUARD_MS);
    const std::string mark = "listening on http://127.0.0.1:";
    while (port_ == 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0) continue;
        char buf[512];
        const ssize_t n = ::read(out[0], buf, sizeof buf);
        // The parent has closed its own write end, so a child that dies early gives end of file
        // here and ends the wait.
        if (n <= 0) break;
        output_.append(buf, static_cast<size_t>(n));
        const size_t at = output_.find(mark);
        // A read may stop inside the number, so 41 could be the start of 41873; the slash after
        // the port shows that it is complete.
        if (at != std::string::npos && output_.find('/', at + mark.size()) != std::string::npos)
            port_ = std::stoi(output_.substr(at + mark.size()));
    }
    ::close(out[0]);
}

HallProcess::~HallProcess() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status;
    while (::waitpid(pid_, &status, 0) < 0) {
    }
}
