/*
 * Checks that a SIGINT raised inside a running program reaches its break handler once, through the
 * host's wait and not at the raise itself.
 */
#include "frontend/common/break_signal.h"

#include <gtest/gtest.h>

#include <csignal>

#include "frontend/headless/headless_host.h"
#include "platform/dos.h"
#include "platform/timing.h"
#include "support/scratch_dir.h"

namespace {
int breaks = 0;
int count_break() {
    ++breaks;
    return 1;
}

TEST(BreakSignal, SigintBecomesOneBreakAtTheNextWait) {
    ScratchDir dir;
    MachineConfig config;
    config.game_dir = dir.path();
    HeadlessHost host({});
    Machine m(config, &host);
    machine_bind(&m);
    break_signal_install();
    breaks = 0;
    machine_run(m, [] {
        break_handler_install(count_break);
        std::raise(SIGINT);
        delay_ms(1);  // time passes through the host, which sees the signal
        // A second wait would count another break if the first had left the signal pending.
        delay_ms(1);
    });
    EXPECT_EQ(breaks, 1);
    std::signal(SIGINT, SIG_DFL);
}
}  // namespace
