// A bounded load test of vorn-hall on loopback: CLIENTS clients submit real recordings for
// SECONDS against one server over SQLite or a PostgreSQL server of its own, then every
// accepted run is read back. Prints accepted runs per second, p50/p99 latency and losses.
//   hall_load sqlite|postgresql [CLIENTS] [SECONDS]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "bot_game.h"
#include "hall_process.h"
#include "postgres_server.h"
#include "support/game_data.h"
#include "support/scratch_dir.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int RECORDINGS = 1500;

// Shared by all client threads: lock guards the two vectors, while the counters are atomic and
// need none. main reads everything without the lock, which is sound only after the threads are
// joined.
struct Results {
    std::mutex lock;
    std::vector<double> latency_ms;
    std::vector<std::pair<int64_t, size_t>> accepted;  // id, recording
    std::atomic<int> refused{0}, failed{0};
};

// Each recording is sent once (the hall keeps one entry per run), until all are sent or the
// time is up.
void client(int port, const std::vector<std::string>& recordings, Clock::time_point end,
            std::atomic<size_t>& next, Results& out) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(60);
    for (size_t which; Clock::now() < end && (which = next++) < recordings.size();) {
        const auto t0 = Clock::now();
        const auto r = c.Post("/api/runs", recordings[which], "text/plain");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (!r) {
            if (out.failed++ == 0)
                std::fprintf(stderr, "hall_load: %s after %.0f ms\n",
                             httplib::to_string(r.error()).c_str(), ms);
            continue;
        }
        if (r->status != 201) {
            ++out.refused;
            continue;
        }
        const auto body = nlohmann::json::parse(r->body);
        std::lock_guard<std::mutex> hold(out.lock);
        out.latency_ms.push_back(ms);
        out.accepted.emplace_back(body["id"].get<int64_t>(), which);
    }
}

// Every accepted run is stored with the recording that was sent.
int lost_runs(int port, const std::vector<std::string>& recordings, const Results& results) {
    httplib::Client c("127.0.0.1", port);
    int lost = 0;
    for (const auto& [id, which] : results.accepted) {
        const auto r = c.Get("/api/runs/" + std::to_string(id) + "/replay");
        // A failed request, another status or a single differing byte all count as a loss.
        if (!r || r->status != 200 || r->body != recordings[which]) ++lost;
    }
    return lost;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string db = argc > 1 ? argv[1] : "sqlite";
    const int clients = argc > 2 ? std::atoi(argv[2]) : 200;
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 60;
    std::vector<std::string> recordings;
    // distinct runs: each its own start (a day and a time) and its own name
    for (int i = 0; i < RECORDINGS; ++i)
        recordings.push_back(bot_recording(
            20 * NS_PER_SECOND, "load" + std::to_string(i),
            DateTime{2026, 1 + i / 28 % 12, 1 + i % 28, i % 24, i % 60, 0}, game_data_dir()));
    ScratchDir dir;
    std::unique_ptr<PostgresServer> pg;
    std::string url = (dir.path() / "hall.sqlite").string();
    if (db == "postgresql") {
        pg = std::make_unique<PostgresServer>();
        if (pg->url().empty()) {
            std::fprintf(stderr, "hall_load: %s\n", pg->error().c_str());
            return 1;
        }
        url = pg->url();
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    HallProcess hall({"--db", url, "--data", game_data_dir().string(), "--rate", "0",
                      "--replay-share", "0", "--replays", std::to_string(cores)});
    if (hall.port() == 0) {
        std::fprintf(stderr, "hall_load: the server did not start: %s\n", hall.output().c_str());
        return 1;
    }
    Results results;
    const auto start = Clock::now();
    const auto end = start + std::chrono::seconds(seconds);
    std::vector<std::thread> threads;
    std::atomic<size_t> next{0};
    for (int i = 0; i < clients; ++i)
        threads.emplace_back(client, hall.port(), std::cref(recordings), end, std::ref(next),
                             std::ref(results));
    for (std::thread& t : threads) t.join();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(results.latency_ms.begin(), results.latency_ms.end());
    const auto pct = [&](double p) {
        return results.latency_ms.empty()
                   ? 0.0
                   : results.latency_ms[std::min(results.latency_ms.size() - 1,
                                                 size_t(p * results.latency_ms.size()))];
    };
    const int lost = lost_runs(hall.port(), recordings, results);
    std::printf(
        "%s: %d clients, %.1f s, %u replays at once: %zu accepted (%.1f/s), %d refused, "
        "%d failed; latency p50 %.0f ms, p99 %.0f ms; lost %d\n",
        db.c_str(), clients, wall, cores, results.accepted.size(),
        double(results.accepted.size()) / wall, results.refused.load(), results.failed.load(),
        pct(0.5), pct(0.99), lost);
    return lost == 0 && results.failed == 0 ? 0 : 1;
}
