/*
 * Reads the kernel's view of files and processes: /proc/locks for queued lock requests, a
 * process's status file for pending signals, and inotify for a file coming into being. The first
 * two take one snapshot and return at once, so a caller repeats them until the state holds. The
 * third blocks by itself, up to its limit.
 */
#include "support/kernel_waits.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

int lock_waiters(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return -1;
    // The inode is the last part of a major:minor:inode field, so the colon and the space keep 12
    // from matching 112 or 123.
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    int waiters = 0;
    for (std::string line; std::getline(locks, line);)
        waiters += line.find("->") != std::string::npos && line.find(inode) != std::string::npos;
    return waiters;
}

bool signal_pending(pid_t pid, int sig) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    // The masks are hexadecimal with signal n at bit n - 1: SIGTERM, 15, is 0x4000.
    const unsigned long long bit = 1ULL << (sig - 1);
    for (std::string line; std::getline(status, line);) {
        // pending for the process as a whole (kill) or for one of its threads
        if (line.rfind("ShdPnd:", 0) == 0 || line.rfind("SigPnd:", 0) == 0) {
            if (std::stoull(line.substr(7), nullptr, 16) & bit) return true;
        }
    }
    return false;
}

bool file_appears(const std::filesystem::path& file, std::chrono::milliseconds limit) {
    const int fd = ::inotify_init1(IN_CLOEXEC);
    if (fd < 0) return false;
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    ::inotify_add_watch(fd, folder.c_str(), IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE);
    const auto give_up = std::chrono::steady_clock::now() + limit;
    bool there;
    // The watch is already set at the first look, so a file made between this look and the poll
    // still wakes it.
    while (!(there = std::filesystem::exists(file))) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            give_up - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char events[4096];
        if (::read(fd, events, sizeof events) <= 0) break;
    }
    ::close(fd);
    // One last look, for a file that came just as the time ran out.
    return there || std::filesystem::exists(file);
}
