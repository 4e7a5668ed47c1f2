/*
 * Checks when a break request reaches the handler the program installed and what the handler's
 * result does to the run. The request comes from a scheduled STOP key, from Ctrl-C at the head of
 * the key buffer, or straight from request_break(). A test runs a lambda as the program on a fresh
 * machine and then compares the exit code, the machine time and what the handler recorded.
 * Handlers take no arguments, so they report through globals that have to be cleared before they
 * are used again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine_fixture.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/machine_time.h"
#include "platform/timing.h"
#include "platform/tone.h"

namespace {
int handler_calls = 0;
int handler_result = 1;
std::vector<int64_t> handler_times;

int counting_handler() {
    ++handler_calls;
    // Taken before the delay below, so the recorded time is that of entry: 100 ms for a key at 100
    // ms, not 110.
    handler_times.push_back(machine_now());
    machine().request_break();  // ignored while the handler runs
    delay_ms(10);               // the handler may let time pass
    return handler_result;
}

class Break : public ::testing::Test {
  protected:
    void SetUp() override {
        handler_calls = 0;
        handler_result = 1;
        handler_times.clear();
    }
};

TEST_F(Break, WithoutAHandlerTheProgramEndsWithCodeOne) {
    MachineTest t;
    t.m().schedule_key(100 * MS, {HostKeyKind::STOP});
    bool went_on = false;
    const int code = t.run([&] {
        delay_ms(1000);
        went_on = true;
    });
    EXPECT_EQ(code, 1);
    EXPECT_FALSE(went_on);
    EXPECT_EQ(t.m().now(), 100 * MS);
}

TEST_F(Break, AHandlerRunsAtTheStopKeyAndResumesOrEnds) {
    for (int result : {1, 0}) {
        // The framework calls SetUp once per test, so the second pass would otherwise start with
        // one call already counted. It also sets handler_result back to 1, so it must come before
        // the next line.
        SetUp();
        handler_result = result;
        MachineTest t;
        t.m().schedule_key(100 * MS, {HostKeyKind::STOP});
        bool went_on = false;
        const int code = t.run([&] {
            break_handler_install(counting_handler);
            delay_ms(1000);
            went_on = true;
            dos_exit(5);
        });
        EXPECT_EQ(handler_calls, 1) << result;
        EXPECT_EQ(handler_times, (std::vector<int64_t>{100 * MS})) << result;
        EXPECT_EQ(went_on, result != 0);
        EXPECT_EQ(code, result != 0 ? 5 : 1);
    }
}

TEST_F(Break, KeyWaitingTakesCtrlCAtTheHeadAsABreak) {
    MachineTest t;
    int first = -1, second = -1;
    t.run([&] {
        break_handler_install(counting_handler);
        // Ctrl-C lies in front of 'z', so key_waiting() has to take it out and run the handler
        // before it can answer for 'z'.
        t.m().press({HostKeyKind::CTRL_C});
        t.m().press({HostKeyKind::BYTE, 'z'});
        first = key_waiting();
        second = key_read();
    });
    EXPECT_EQ(handler_calls, 1);
    EXPECT_EQ(first, 1);  // 'z' still waits
    EXPECT_EQ(second, 'z');
}

TEST_F(Break, ReadsReturnCtrlCAsAnOrdinaryCode) {
    MachineTest t;
    std::vector<int> codes;
    t.run([&] {
        break_handler_install(counting_handler);
        for (int i = 0; i < 3; ++i) t.m().press({HostKeyKind::CTRL_C});
        codes = {key_read(), console_direct_input(), key_get()};
    });
    EXPECT_EQ(codes, (std::vector<int>{3, 3, 3}));
    EXPECT_EQ(handler_calls, 0);
}

TEST_F(Break, APendingBreakWaitsForTimeToPassOrAKeyCheck) {
    MachineTest t;
    std::vector<int> calls;
    t.run([&] {
        break_handler_install(counting_handler);
        t.m().request_break();
        calls.push_back(handler_calls);  // nothing yet: no service has run
        t.m().press({HostKeyKind::SPACE});
        key_waiting();
        calls.push_back(handler_calls);
        t.m().request_break();
        delay_ms(1);
        calls.push_back(handler_calls);
    });
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 2}));
}

TEST_F(Break, TimeLimitEndsTheRunWith124) {
    MachineTest t;
    t.m().set_time_limit(2 * NS_PER_SECOND);
    const int code = t.run([] {
        for (;;) key_read();
    });
    EXPECT_EQ(code, 124);
    EXPECT_EQ(t.m().now(), 2 * NS_PER_SECOND);
}
}  // namespace

namespace {
std::string order;
void note_timer() {
    order += 'T';
}
int note_break() {
    order += 'B';
    // Nonzero lets the program go on, so the run's code comes from the time limit (124) and not
    // from the break (1).
    return 1;
}

TEST(Scheduler, EventsAtOneTimeRunBeforeTheTimeLimitEndsTheRun) {
    MachineTest t;
    order.clear();
    t.m().schedule_key(10 * MS, {HostKeyKind::STOP});
    t.m().set_time_limit(10 * MS);
    const int code = t.run([] {
        break_handler_install(note_break);
        timer_install(note_timer, 24576);  // 10 ms
        for (;;) key_read();
    });
    EXPECT_EQ(order, "TB");
    EXPECT_EQ(code, 124);
}
}  // namespace
