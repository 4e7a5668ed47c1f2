// The replay slots go to waiters in the order they came, and one that gives up does not hold
// up those behind it.
#include "hall/replay_slots.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>
#include <vector>

namespace {
using namespace std::chrono_literals;

// Starts waiters one at a time, each queued before the next starts.
struct Queue {
    explicit Queue(ReplaySlots& s) : slots(s) {}
    ReplaySlots& slots;
    // Guards order, which the waiter threads append to while the test thread reads its size.
    std::mutex lock;
    std::vector<int> order;
    std::vector<std::thread> threads;

    void add(int who, std::chrono::milliseconds wait, bool& got, double spent = 0) {
        const size_t before = slots.waiting();
        threads.emplace_back([this, who, wait, &got, spent] {
            got = slots.acquire_for(wait, spent);
            if (!got) return;
            std::lock_guard<std::mutex> held(lock);
            order.push_back(who);
        });
        while (slots.waiting() == before) std::this_thread::yield();
    }
    size_t served() {
        std::lock_guard<std::mutex> held(lock);
        return order.size();
    }
    void join() {
        for (std::thread& t : threads) t.join();
    }
};

TEST(ReplaySlots, FreeSlotsAreTakenAtOnceThenWaitersAreServedInTheirOrder) {
    ReplaySlots slots(2);
    ASSERT_TRUE(slots.acquire_for(0ms));
    ASSERT_TRUE(slots.acquire_for(0ms));
    EXPECT_FALSE(slots.acquire_for(1ms));
    Queue q(slots);
    bool got[6] = {};
    for (int who = 0; who < 6; ++who) q.add(who, 60s, got[who]);
    for (size_t served = 0; served < 6; ++served) {
        // One release at a time, each followed by a wait for its waiter to be recorded; otherwise
        // two served threads could race for the lock and swap places in order.
        slots.release();
        while (q.served() != served + 1) std::this_thread::yield();
    }
    q.join();
    EXPECT_EQ(q.order, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(ReplaySlots, AnAddressThatSpentLessGoesFirst) {
    ReplaySlots slots(1);
    ASSERT_TRUE(slots.acquire_for(0ms));
    Queue q(slots);
    bool got[4] = {};
    q.add(0, 60s, got[0], 0.9);
    q.add(1, 60s, got[1], 0.9);
    q.add(2, 60s, got[2], 0.5);
    q.add(3, 60s, got[3], 0);
    for (size_t served = 0; served < 4; ++served) {
        slots.release();
        while (q.served() != served + 1) std::this_thread::yield();
    }
    q.join();
    EXPECT_EQ(q.order, (std::vector<int>{3, 2, 0, 1}));
}

TEST(ReplaySlots, AWaiterThatGivesUpLeavesTheQueue) {
    ReplaySlots slots(1);
    ASSERT_TRUE(slots.acquire_for(0ms));
    Queue q(slots);
    bool impatient = true, patient = false;
    // long enough for the patient one to queue behind it, however slow the machine
    q.add(0, 500ms, impatient);
    q.add(1, 60s, patient);
    while (slots.waiting() != 1) std::this_thread::yield();
    slots.release();
    q.join();
    EXPECT_FALSE(impatient);
    EXPECT_TRUE(patient);
    EXPECT_EQ(q.order, (std::vector<int>{1}));
    slots.release();
    EXPECT_TRUE(slots.acquire_for(0ms));
}
}  // namespace
