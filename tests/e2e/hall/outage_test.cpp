// vorn-hall while its PostgreSQL server goes away and comes back under a bounded load of
// submissions: refusals with 503 while it is gone, every answer within its deadline, service
// back by itself, every acknowledged run stored, no pooled connection lost.
#include <gtest/gtest.h>
#include <httplib.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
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
using nlohmann::json;

constexpr int CLIENTS = 4;
constexpr int RUNS = 48;
constexpr int READERS = 24;
constexpr auto ANSWER_DEADLINE = std::chrono::seconds(3);
constexpr auto RETRY_FOR = std::chrono::seconds(30);

struct Answers {
    std::mutex lock;
    std::vector<std::pair<int64_t, size_t>> stored;  // id, recording
    std::vector<int> statuses;
    std::condition_variable answered;  // told at each status
    Clock::duration slowest{};
};

// Each run is sent until it is stored, as a client does after a 503, for at most RETRY_FOR.
void send_all(int port, const std::vector<std::string>& runs, std::atomic<size_t>& next,
              Answers& out) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(10);
    for (size_t k; (k = next++) < runs.size();) {
        next.notify_all();
        for (const auto give_up = Clock::now() + RETRY_FOR; Clock::now() < give_up;) {
            const auto t0 = Clock::now();
            const auto r = c.Post("/api/runs", runs[k], "text/plain");
            const auto took = Clock::now() - t0;
            std::lock_guard<std::mutex> hold(out.lock);
            out.slowest = std::max(out.slowest, took);
            out.statuses.push_back(r ? r->status : 0);
            out.answered.notify_all();
            // 200: the retry of a run stored just before its first answer was lost
            if (r && (r->status == 201 || r->status == 200)) {
                out.stored.emplace_back(json::parse(r->body)["id"], k);
                break;
            }
        }
    }
}

// Readers at once, more than the hall's pool of connections; how many were served.
int read_at_once(int port) {
    std::atomic<int> served{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < READERS; ++i)
        readers.emplace_back([&] {
            httplib::Client r("127.0.0.1", port);
            r.set_read_timeout(5);
            const auto a = r.Get("/api/top?limit=100");
            served += a && a->status == 200;
        });
    for (std::thread& t : readers) t.join();
    return served;
}

int health(int port) {
    httplib::Client c("127.0.0.1", port);
    const auto r = c.Get("/healthz");
    return r ? r->status : 0;
}

bool wait_for_health(int port, int status) {
    for (const auto end = Clock::now() + std::chrono::seconds(20); Clock::now() < end;) {
        if (health(port) == status) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(HallOutage, PostgresRestartedAndItsSessionsEndedMidLoad) {
    PostgresServer pg;
    if (pg.url().empty()) GTEST_SKIP() << pg.error();
    std::vector<std::string> runs;
    for (int i = 0; i < RUNS; ++i)
        runs.push_back(bot_recording(2 * NS_PER_SECOND, "out" + std::to_string(i),
                                     DateTime{2026, 3, 1, 10, i, 0}, game_data_dir()));
    // under the sanitizers a replay may take its time: the outage, not the replay's speed, is tried
    HallProcess hall({"--db", pg.url(), "--data", game_data_dir().string(), "--rate", "0",
                      "--replay-share", "0", "--wall-budget", SANITIZED ? "30000" : "2000"});
    ASSERT_NE(hall.port(), 0) << hall.output();

    // the pool full of open connections, every one of which the server is about to end
    ASSERT_EQ(read_at_once(hall.port()), READERS);
    Answers answers;
    std::atomic<size_t> next{0};
    std::vector<std::thread> clients;
    for (int i = 0; i < CLIENTS; ++i)
        clients.emplace_back(send_all, hall.port(), std::cref(runs), std::ref(next),
                             std::ref(answers));
    for (size_t n; (n = next) < RUNS / 4;) next.wait(n);
    pg.sql(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = 'hall' AND "
        "pid <> pg_backend_pid()");
    for (size_t n; (n = next) < RUNS / 3;) next.wait(n);
    ASSERT_TRUE(pg.stop());
    EXPECT_TRUE(wait_for_health(hall.port(), 503));
    // submissions meet the outage before it ends
    {
        std::unique_lock<std::mutex> hold(answers.lock);
        answers.answered.wait_for(hold, std::chrono::seconds(10), [&answers] {
            return std::count(answers.statuses.begin(), answers.statuses.end(), 503) > 0;
        });
    }
    ASSERT_TRUE(pg.start());
    EXPECT_TRUE(wait_for_health(hall.port(), 200)) << "the hall did not come back by itself";
    for (std::thread& t : clients) t.join();

    if (!SANITIZED) {
        EXPECT_LT(answers.slowest, ANSWER_DEADLINE);
    }
    int outage = 0;
    for (const int status : answers.statuses) {
        EXPECT_TRUE(status == 201 || status == 200 || status == 503) << status;
        outage += status == 503;
    }
    EXPECT_GT(outage, 0) << "no submission met the outage";
    EXPECT_EQ(answers.stored.size(), runs.size());
    httplib::Client c("127.0.0.1", hall.port());
    for (const auto& [id, k] : answers.stored) {
        const auto r = c.Get("/api/runs/" + std::to_string(id) + "/replay");
        EXPECT_TRUE(r && r->body == runs[k]) << "run " << id << " acknowledged, not stored";
    }
    // every pooled connection is back: more readers at once than the pool holds are served
    EXPECT_EQ(read_at_once(hall.port()), READERS);
}
TEST(HallOutage, ALockedSqliteFileIsA503WithinASecondThenServedAgain) {
    const std::string run =
        bot_recording(2 * NS_PER_SECOND, "locked", DateTime{2026, 3, 2, 10, 0, 0}, game_data_dir());
    ScratchDir dir;
    const std::string file = (dir.path() / "h.sqlite").string();
    HallProcess hall({"--db", file, "--data", game_data_dir().string(), "--rate", "0"});
    ASSERT_NE(hall.port(), 0) << hall.output();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    httplib::Client c("127.0.0.1", hall.port());
    c.set_read_timeout(10);
    const auto t0 = Clock::now();
    const auto refused = c.Post("/api/runs", run, "text/plain");
    const auto took = Clock::now() - t0;
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503) << refused->body;
    EXPECT_EQ(json::parse(refused->body).value("error", ""), "unavailable");
    EXPECT_EQ(health(hall.port()), 503);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const auto stored = c.Post("/api/runs", run, "text/plain");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->status, 201) << stored->body;
    EXPECT_EQ(health(hall.port()), 200);
    // the replay's time and the wait for the lock: nothing waits on the database for long
    EXPECT_LT(took, std::chrono::seconds(2));
}
}  // namespace
