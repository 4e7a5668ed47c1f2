// vorn-hall under recordings that cost the whole of a replay's wall budget, from many
// addresses at once: a cheap run from another address waits for no more than one budget, and
// an address that spent its share is refused for what it costs, not for how often it sends.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "bot_game.h"
#include "hall_process.h"
#include "support/game_data.h"
#include "support/scratch_dir.h"

namespace {
using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr int WALL_BUDGET_MS = 500;
constexpr int ATTACKERS = 8;

httplib::Result post_from(int port, const std::string& address, const std::string& recording) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(60);
    return c.Post("/api/runs", {{"X-Forwarded-For", address}}, recording, "text/plain");
}

// A recording that waits at the title for hours of machine time: each replay of it takes the
// whole wall budget.
std::string expensive(const std::string& cheap) {
    std::string head;
    for (size_t at = 0; at < cheap.size() && cheap[at] == '#';) {
        const size_t end = cheap.find('\n', at) + 1;
        head += cheap.substr(at, end - at);
        at = end;
    }
    return head + "14000 SPACE\n";
}

TEST(HallBudget, ACheapRunWaitsNoMoreThanOneBudgetBehindExpensiveOnes) {
    if (SANITIZED) GTEST_SKIP() << "its bounds of time are for the optimised build";
    const std::string cheap =
        bot_recording(2 * NS_PER_SECOND, "cheap", DateTime{2026, 5, 1, 8, 0, 0}, game_data_dir());
    const std::string costly = expensive(cheap);
    ScratchDir dir;
    HallProcess hall({"--db", (dir.path() / "h.sqlite").string(), "--data",
                      game_data_dir().string(), "--rate", "0", "--replays", "1", "--wall-budget",
                      std::to_string(WALL_BUDGET_MS), "--trusted-proxy", "127.0.0.1"});
    ASSERT_NE(hall.port(), 0) << hall.output();

    std::atomic<int> answered{0}, refused{0};
    std::vector<std::thread> attackers;
    for (int i = 0; i < 2 * ATTACKERS; ++i)
        attackers.emplace_back([&, i] {
            const auto r =
                post_from(hall.port(), "198.51.100." + std::to_string(i % ATTACKERS), costly);
            refused += r && (r->status == 422 || r->status == 429);
            ++answered;
        });
    while (answered == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto t0 = Clock::now();
    const auto r = post_from(hall.port(), "192.0.2.7", cheap);
    const auto waited = Clock::now() - t0;
    for (std::thread& t : attackers) t.join();

    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 201) << r->body;
    EXPECT_LT(waited, std::chrono::milliseconds(2 * WALL_BUDGET_MS))
        << "the cheap run waited behind the expensive ones";
    EXPECT_EQ(refused, 2 * ATTACKERS);
    // the same address once more: its share of replay time is spent
    const auto again = post_from(hall.port(), "198.51.100.0", costly);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 429) << again->body;
    EXPECT_EQ(json::parse(again->body).value("error", ""), "over_cost_budget");
    EXPECT_TRUE(again->has_header("Retry-After"));
}
}  // namespace
