/*
 * Starts a program with its output on two pipes, then gathers what it writes and how it ends.
 * start_program forks and hands the caller the pid and both read ends; finish_program drains and
 * closes them and reaps the child, so a started program needs exactly one finish. run_program
 * joins the two steps, and the run_vorn functions call it with binary paths fixed at build time.
 */
#include "support/run_vorn.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace {
// Only async-signal-safe calls after fork: the argument vector is built before.
[[noreturn]] void exec_child(char* const* argv, const char* dir, int out_fd, int err_fd) {
    // dup2 gives descriptors 0 to 2 without close-on-exec, so they survive execv while the pipes'
    // own descriptors close.
    const int null_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(null_fd, 0);
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    // 126 tells of a directory that could not be entered, 127 of a program that could not be
    // executed. _exit skips the exit handlers and stdio buffers copied from the parent.
    if (::chdir(dir) != 0) _exit(126);
    ::execv(argv[0], argv);
    _exit(127);
}

// Reads both pipes to their ends; kills the child when the wall-clock guard runs out.
void collect(pid_t child, int out_fd, int err_fd, RunResult& result, int timeout_seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    // Both pipes are watched together: reading one to its end first could leave the child blocked
    // on the other once that is full.
    pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open_count = 2;
    while (open_count > 0) {
        // Worked out anew each round, so output that keeps coming cannot push the deadline back.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            ::kill(child, SIGKILL);
            // What was read so far stays in the result; finish_program then reaps the killed child
            // and reports 128 + 9 = 137.
            break;
        }
        if (::poll(fds, 2, static_cast<int>(left.count())) < 0) continue;
        for (int i = 0; i < 2; ++i) {
            // POLLHUP counts too: a pipe closed with nothing left to read may report only that,
            // and the read then returns 0.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[4096];
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                sinks[i]->append(buf, static_cast<size_t>(n));
            } else {
                // poll skips a negative descriptor, so the ended pipe no longer wakes the loop.
                // The descriptor itself is closed by finish_program.
                fds[i].fd = -1;
                --open_count;
            }
        }
    }
}
}  // namespace

StartedProgram start_program(const std::filesystem::path& binary,
                             const std::vector<std::string>& args,
                             const std::filesystem::path& dir) {
    int out_pipe[2], err_pipe[2];
    if (::pipe2(out_pipe, O_CLOEXEC) != 0 || ::pipe2(err_pipe, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    std::vector<std::string> argv_strings{binary.string()};
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into argv_strings, which must not change or grow from here until the
    // exec.
    for (std::string& s : argv_strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    const std::string dir_string = dir.string();
    // A window's start-up error would wait in a message box for a click nobody makes.
    ::setenv("VORN_MESSAGE_BOX_FILE", "/dev/null", 0);
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) exec_child(argv.data(), dir_string.c_str(), out_pipe[1], err_pipe[1]);
    ::close(out_pipe[1]);
    ::close(err_pipe[1]);
    // With the parent's write ends closed, the pipes reach their end once the child's side is
    // gone.
    return {child, out_pipe[0], err_pipe[0]};
}

RunResult finish_program(const StartedProgram& started, int timeout_seconds) {
    RunResult result;
    collect(started.pid, started.out_fd, started.err_fd, result, timeout_seconds);
    ::close(started.out_fd);
    ::close(started.err_fd);
    int status = 0;
    while (::waitpid(started.pid, &status, 0) < 0) {
    }
    // An exit status of 3 stays 3; death by SIGTERM gives 128 + 15 = 143.
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

RunResult run_program(const std::filesystem::path& binary, const std::vector<std::string>& args,
                      const std::filesystem::path& dir, int timeout_seconds) {
    return finish_program(start_program(binary, args, dir), timeout_seconds);
}

std::filesystem::path vorn_binary() {
    return VORN_BINARY;
}
std::filesystem::path vorn_demo_binary() {
    return VORN_DEMO_BINARY;
}

RunResult run_vorn(const std::vector<std::string>& args, const std::filesystem::path& dir) {
    return run_program(vorn_binary(), args, dir);
}

RunResult run_vorn_demo(const std::vector<std::string>& args, const std::filesystem::path& dir) {
    return run_program(vorn_demo_binary(), args, dir);
}
