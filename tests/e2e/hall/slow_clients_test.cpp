// vorn-hall holding a thousand clients that send their headers a byte a second for half a
// minute: meanwhile the boards answer as fast as ever, runs keep being accepted and the
// server's memory stays small.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

#include "bot_game.h"
#include "hall_process.h"
#include "raw_http.h"
#include "support/game_data.h"
#include "support/scratch_dir.h"

namespace {
using Clock = std::chrono::steady_clock;

constexpr int SLOW_CLIENTS = 1000;
// Shared end of the slow clients, the submissions and the timed reads.
constexpr auto HOLD = std::chrono::seconds(30);
constexpr double P99_LIMIT_MS = 50;
constexpr long MEMORY_LIMIT_KB = 100 * 1024;

// The header, sent a byte at a time; it never ends.
const std::string SLOW_HEADER =
    "GET /api/top HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(4096, 'a');

// Every second each connection gets one more byte; one the server closed is opened again.
void trickle(int port, Clock::time_point end, std::atomic<int>& reopened,
             std::atomic<bool>& all_open) {
    // An empty pointer means not opened yet. The first pass only opens the connections; their
    // first byte goes out on the second.
    std::vector<std::unique_ptr<RawConnection>> slow(SLOW_CLIENTS);
    std::vector<size_t> sent(SLOW_CLIENTS, 0);
    // The schedule moves on by fixed seconds, so the time a pass takes does not add to the
    // interval.
    for (auto next = Clock::now(); next < end; next += std::chrono::seconds(1)) {
        for (int i = 0; i < SLOW_CLIENTS; ++i) {
            // The position wraps at the end of the header, though a connection gets about 30 bytes
            // in the whole hold, far fewer than the header has.
            if (slow[i] && slow[i]->send(SLOW_HEADER.substr(sent[i] % SLOW_HEADER.size(), 1))) {
                ++sent[i];
                continue;
            }
            // Counts a replacement but not the first opening. A connection that failed to open
            // also fails its next send, so it is tried again a second later and counted here.
            reopened += slow[i] != nullptr;
            slow[i] = std::make_unique<RawConnection>(port);
            sent[i] = 0;
        }
        all_open = true;
        std::this_thread::sleep_until(next + std::chrono::seconds(1));
    }
}

// Finds a line such as "VmHWM:    2048 kB"; stol skips the blanks and stops before the unit,
// giving 2048. The result is -1 when the process or the field is missing.
long memory_kb(pid_t pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

TEST(HallSlowClients, AThousandHeldWhileTheBoardsAnswerAndRunsAreAccepted) {
    if (SANITIZED) GTEST_SKIP() << "its bounds of time are for the optimised build";
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // The hard limit must reach 2200. The soft limit is raised to it before the hall is started,
    // as child processes inherit it.
    if (files.rlim_max < 2 * SLOW_CLIENTS + 200) GTEST_SKIP() << "too few file descriptors";
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    std::vector<std::string> runs;
    for (int i = 0; i < 40; ++i)
        runs.push_back(bot_recording(2 * NS_PER_SECOND, "held" + std::to_string(i),
                                     DateTime{2026, 4, 1, 11, i, 0}, game_data_dir()));
    ScratchDir dir;
    HallProcess hall({"--db", (dir.path() / "h.sqlite").string(), "--data",
                      game_data_dir().string(), "--rate", "0", "--replay-share", "0"});
    ASSERT_NE(hall.port(), 0) << hall.output();

    const auto end = Clock::now() + HOLD;
    std::atomic<int> reopened{0};
    std::atomic<bool> all_open{false};
    std::thread slow(trickle, hall.port(), end, std::ref(reopened), std::ref(all_open));
    std::atomic<int> accepted{0}, refused{0};
    std::thread sender([&] {
        httplib::Client c("127.0.0.1", hall.port());
        c.set_read_timeout(10);
        for (size_t k = 0; k < runs.size() && Clock::now() < end; ++k) {
            const auto r = c.Post("/api/runs", runs[k], "text/plain");
            (r && r->status == 201 ? accepted : refused)++;
            // The pause spreads the 40 runs over at least 20 of the 30 seconds, so they arrive
            // while the slow clients are held.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    });
    std::vector<double> ms;
    httplib::Client reader("127.0.0.1", hall.port());
    reader.set_tcp_nodelay(true);
    reader.set_read_timeout(5);
    while (!all_open) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    int failed = 0;
    while (Clock::now() < end) {
        // Failed reads are timed as well, so a timeout shows up in the percentiles and not only in
        // the count of failures.
        const auto t0 = Clock::now();
        const auto r = reader.Get("/api/top?limit=10");
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        failed += !r || r->status != 200;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // VmHWM is the peak resident size over the process's life, so one reading at the end covers
    // the whole hold. It has to be taken while the hall still runs.
    const long peak_kb = memory_kb(hall.pid(), "VmHWM");
    // Both threads are joined before the first ASSERT below, which may return from the test:
    // destroying a thread that is still joinable ends the program.
    slow.join();
    sender.join();

    std::sort(ms.begin(), ms.end());
    ASSERT_FALSE(ms.empty());
    // With 1000 samples this is index 990 of the sorted times. The index stays below the size for
    // any non-empty list, which the check above ensures.
    const double p99 = ms[ms.size() * 99 / 100];
    std::printf(
        "held %d slow clients (%d reopened after their deadline): %zu reads, p50 %.2f ms, "
        "p99 %.2f ms; %d runs accepted; peak memory %ld KB\n",
        SLOW_CLIENTS, reopened.load(), ms.size(), ms[ms.size() / 2], p99, accepted.load(), peak_kb);
    EXPECT_EQ(failed, 0);
    EXPECT_LE(p99, P99_LIMIT_MS);
    // Half of the recordings is enough here, since slow answers can use up the hold before all are
    // sent; any refusal still fails the next check.
    EXPECT_GE(accepted, 20);
    EXPECT_EQ(refused, 0);
    EXPECT_GT(peak_kb, 0);
    EXPECT_LT(peak_kb, MEMORY_LIMIT_KB);
}
}  // namespace
