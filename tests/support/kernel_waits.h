#pragma once
// Waits for what a program under test makes happen: a file it writes (told by inotify), and the
// kernel's own states that nothing announces (a process queued for a lock, a signal taken),
// looked at until they hold.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <thread>

// How many processes wait for a lock on the file: /proc/locks marks each waiter with "->".
int lock_waiters(const std::filesystem::path& file);
// Whether signal `sig` sent to the process `pid` is still waiting to be taken.
bool signal_pending(pid_t pid, int sig);
// Whether `file` exists within `limit`: woken by its folder's inotify events, not by a clock.
bool file_appears(const std::filesystem::path& file, std::chrono::milliseconds limit);

// True once `holds()` does, within `limit` (a guard against a hang: the states tests wait for
// come in milliseconds). For kernel states only, which no event announces.
template <typename Holds>
bool kernel_state_holds(Holds holds, std::chrono::milliseconds limit) {
    const auto give_up = std::chrono::steady_clock::now() + limit;
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::yield();
    }
    return true;
}
