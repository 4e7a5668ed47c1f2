// Each address's bucket of replay time: taken by machine time before a replay and wall time
// after it, refused once spent with the time until it fills enough, filling again by itself.
#include "hall/cost_budget.h"

#include <gtest/gtest.h>

namespace {
using namespace std::chrono_literals;
using Clock = CostBudget::Clock;

CostRates rates() {
    CostRates r;
    r.wall_seconds = 4;
    r.wall_per_minute = 2;
    r.machine_seconds = 100;
    r.machine_per_minute = 50;
    return r;
}

TEST(CostBudget, SpentBucketsRefuseUntilTheyFillAgainAndOrderTheQueue) {
    CostBudget costs(rates());
    const Clock::time_point t0 = Clock::now();
    int retry = 0;
    // machine time: taken before the replay, refused when it would go past the bucket
    EXPECT_TRUE(costs.admit("a", 60, retry, t0));
    EXPECT_FALSE(costs.admit("a", 60, retry, t0));
    EXPECT_EQ(retry, 24);  // 20 s over at 50 per minute
    EXPECT_TRUE(costs.admit("b", 60, retry, t0)) << "another address has its own bucket";
    EXPECT_TRUE(costs.admit("a", 60, retry, t0 + 24s));
    // wall time: charged after the replay; once the bucket is spent, nothing is admitted
    costs.charge_wall("c", 5, t0);
    EXPECT_FALSE(costs.admit("c", 0, retry, t0));
    EXPECT_EQ(retry, 30);
    EXPECT_TRUE(costs.admit("c", 0, retry, t0 + 31s));
    // what an address has spent orders the slots' queue; a new one has spent nothing
    EXPECT_DOUBLE_EQ(costs.spent("new", t0), 0);
    EXPECT_GT(costs.spent("a", t0 + 24s), costs.spent("b", t0 + 24s));
    EXPECT_DOUBLE_EQ(costs.spent("b", t0 + 2min), 0) << "paid back in full";
}
}  // namespace
