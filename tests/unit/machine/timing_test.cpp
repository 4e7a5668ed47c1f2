/*
 * Checks machine time to the nanosecond: retraces, the tick counter, delays and the interval
 * timer. Clock and IntervalTimer are also driven directly and compared with closed formulas over
 * long runs, where small rounding errors would add up. The other tests run a program and record
 * the times it sees. The timer handler works through the globals fired and next_count, which
 * outlive a test, so a test that runs it must reset both before installing it.
 */
#include "platform/timing.h"

#include <gtest/gtest.h>

#include <vector>

#include "machine/clock.h"
#include "machine/interval_timer.h"
#include "machine_fixture.h"
#include "platform/tone.h"

namespace {
TEST(Clock, RetracesFallAtWholeLinePeriods) {
    EXPECT_EQ(retrace_time(0), 0);
    // The exact value is 17,720,499.4 ns. After 24830 retraces the fractions add up to whole
    // nanoseconds, giving exactly 440 s.
    EXPECT_EQ(retrace_time(1), 17'720'499);  // 440 / 24830 s
    EXPECT_EQ(retrace_time(24830), 440 * NS_PER_SECOND);
    // far into a run the product must not overflow
    EXPECT_EQ(retrace_time(24830ull * 1'000'000), 440'000'000 * NS_PER_SECOND);
}

TEST(Clock, NextRetraceStepsMatchTheClosedForm) {
    Clock clock;
    // Adding a rounded period each time would lose about 0.4 ns per retrace and differ from the
    // formula within the first few steps.
    for (uint64_t k = 0; k < 200'000; ++k) {
        ASSERT_EQ(clock.next_retrace_time(), retrace_time(k)) << k;
        clock.run_retrace();
    }
}

TEST(Timing, TickCounterCountsRetracesWhileStarted) {
    MachineTest t;
    std::vector<int> results;
    uint16_t after_second = 0, after_stop = 0;
    t.run([&] {
        results.push_back(tick_stop());   // not counting: 1
        results.push_back(tick_start());  // 0
        results.push_back(tick_start());  // already counting: 1
        delay_ms(1000);
        after_second = tick_count();
        results.push_back(tick_stop());  // 0
        delay_ms(1000);
        after_stop = tick_count();
    });
    EXPECT_EQ(results, (std::vector<int>{1, 0, 1, 0}));
    // 1000 ms / 17.72 ms is 56.4, so the 57th retrace falls after the delay.
    EXPECT_EQ(after_second, 56);  // retraces 1..56 fall within the first second
    EXPECT_EQ(after_stop, 56);
}

TEST(Timing, PollingAnUnchangedCountWaitsForTheNextRetrace) {
    MachineTest t;
    std::vector<uint16_t> counts;
    std::vector<int64_t> times;
    t.run([&] {
        tick_start();
        for (int i = 0; i < 3; ++i) {
            counts.push_back(tick_count());
            times.push_back(machine_now());
        }
        tick_reset();
        counts.push_back(tick_count());
    });
    // the first read finds a new count at once; the next ones let a retrace pass each
    EXPECT_EQ(counts, (std::vector<uint16_t>{0, 1, 2, 0}));
    EXPECT_EQ(times, (std::vector<int64_t>{0, retrace_time(1), retrace_time(2)}));
}

TEST(Timing, DelayPassesExactlyItsTimeAndWaitRetraceReachesTheNext) {
    MachineTest t;
    int64_t after_zero = -1, after_delay = -1, after_wait = -1;
    t.run([&] {
        delay_ms(0);
        after_zero = machine_now();
        delay_ms(25);
        after_delay = machine_now();
        // 25 ms lies between retrace 1 at 17.72 ms and retrace 2 at 35.44 ms, so the wait ends at
        // the second.
        machine_wait_retrace();
        after_wait = machine_now();
    });
    EXPECT_EQ(after_zero, 0);
    EXPECT_EQ(after_delay, 25 * MS);
    EXPECT_EQ(after_wait, retrace_time(2));
}

TEST(Timing, TickCounterWrapsAt16Bits) {
    MachineTest t;
    // Starts at 1 so that the expected 0 can only come from tick_count.
    uint16_t count = 1;
    t.run([&] {
        tick_start();
        machine_advance_to(retrace_time(65536));
        count = tick_count();
    });
    EXPECT_EQ(count, 0);
}

// Interval timer interrupts, recorded by their machine times.
std::vector<int64_t> fired;
uint16_t next_count = 0;
void record_interrupt() {
    fired.push_back(machine_now());
    // Runs in every interrupt while next_count is set; 0 leaves the timer's count alone.
    if (next_count != 0) timer_set_count(next_count);
}

TEST(IntervalTimer, InterruptsEveryCountCyclesAndReloadsAtTheNextOne) {
    MachineTest t;
    fired.clear();
    next_count = 0;
    t.run([&] {
        timer_install(record_interrupt, 24576);  // 100 Hz at 2.4576 MHz
        delay_ms(30);
        // Set at 30 ms, this is first seen by the handler at 40 ms. The period up to 50 ms is
        // already under way with the old count, so 20 ms steps start there: 70 ms, and the next
        // would be 90 ms, after the removal at 80 ms.
        next_count = 49152;  // set inside the handler: the interrupt after next is 20 ms on
        delay_ms(50);
        timer_remove();
        delay_ms(100);
    });
    EXPECT_EQ(fired, (std::vector<int64_t>{10 * MS, 20 * MS, 30 * MS, 40 * MS, 50 * MS, 70 * MS}));
}

TEST(IntervalTimer, SlowClockAndCountZero) {
    MachineConfig config;
    config.slow_clock = true;
    MachineTest t(config);
    fired.clear();
    next_count = 0;
    t.run([&] {
        timer_install(record_interrupt, 0);  // 65536 cycles of 1.9968 MHz
        delay_ms(100);
    });
    // A fourth interrupt would come at about 131 ms, after the delay has ended.
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0], 32'820'513);  // ceil(65536 / 1996800 s)
    EXPECT_EQ(fired[2], 98'461'539);  // counted in cycles: no drift
}

// The first nanosecond at or after cycle c's edge.
int64_t cycle_edge(__int128 cycle, uint32_t clock_hz) {
    // Adding clock_hz - 1 rounds the division up: cycle 1 at 2,457,600 Hz is at 406.9 ns and gives
    // 407.
    return static_cast<int64_t>((cycle * 1'000'000'000 + clock_hz - 1) / clock_hz);
}

TEST(IntervalTimer, InterruptTimesMatchTheClosedFormOverALongRun) {
    struct Case {
        uint32_t clock_hz;
        uint16_t count;
        int64_t start;
    };
    const Case cases[] = {{2'457'600, 2458, 0},
                          {1'996'800, 0, 123'456'789},
                          {2'457'600, 1, 999'999'999'999},
                          {1'996'800, 7, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        IntervalTimer timer;
        timer.install(record_interrupt, c.count, c.clock_hz, c.start);
        // Counting begins at the first cycle edge at or after start. For start 5 at 1,996,800 Hz
        // that is cycle 1, so with count 7 the first interrupt is at cycle 8, 4007 ns.
        const __int128 first =
            (static_cast<__int128>(c.start) * c.clock_hz + 999'999'999) / 1'000'000'000;
        const uint64_t reload = c.count == 0 ? 65536 : c.count;
        for (uint64_t n = 1; n <= 100'000; ++n) {
            ASSERT_EQ(timer.next_time(), cycle_edge(first + n * reload, c.clock_hz)) << n;
            timer.fire();
        }
    }
}
}  // namespace
