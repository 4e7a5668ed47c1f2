/*
 * Raises SIGINT, SIGTERM and SIGHUP for real and follows each one through the machine. A first
 * signal has to reach the running program as one closing break and stay in the host's list of
 * closes. A second, once the first is taken, has to kill the process, so that part runs in a death
 * test's child.
 */
#include "frontend/common/close_signal.h"

#include <gtest/gtest.h>

#include <csignal>

#include "frontend/headless/headless_host.h"
#include "platform/dos.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "support/scratch_dir.h"

namespace {
int breaks = 0;
int closing_breaks = 0;
int count_break() {
    ++breaks;
    closing_breaks += run_closing();
    return 1;
}

class CloseSignal : public testing::TestWithParam<int> {
  protected:
    // Signal handlers belong to the whole process, so the default goes back before other tests
    // run.
    void TearDown() override { std::signal(GetParam(), SIG_DFL); }
};

TEST_P(CloseSignal, BecomesOneCloseAtTheNextWait) {
    ScratchDir dir;
    MachineConfig config;
    config.game_dir = dir.path();
    HeadlessHost host({});
    Machine m(config, &host);
    machine_bind(&m);
    close_signal_install();
    breaks = closing_breaks = 0;
    // The program lambda captures nothing and can reach the signal only as a static; assigning it
    // separately renews it for each parameter, where an initializer would run once.
    static int sig;
    sig = GetParam();
    machine_run(m, [] {
        break_handler_install(count_break);
        std::raise(sig);
        delay_ms(1);  // time passes through the host, which sees the signal
        delay_ms(1);
    });
    EXPECT_EQ(breaks, 1);
    EXPECT_EQ(closing_breaks, 1);
    EXPECT_TRUE(m.closing());
    ASSERT_EQ(host.closes().size(), 1u) << "the close is kept for a recording";
    EXPECT_EQ(host.closes()[0].key.kind, HostKeyKind::CLOSE);
}

TEST_P(CloseSignal, ASecondSignalAfterTheFirstWasTakenEndsTheProgram) {
    const int sig = GetParam();
    // Exit code 2 means the first signal was not there to take, 3 that the second was survived;
    // either fails the match.
    EXPECT_EXIT(
        {
            close_signal_install();
            std::raise(sig);
            if (!close_signal_take()) std::_Exit(2);
            std::raise(sig);
            std::_Exit(3);
        },
        testing::KilledBySignal(sig), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, CloseSignal, testing::Values(SIGINT, SIGTERM, SIGHUP));
}  // namespace
