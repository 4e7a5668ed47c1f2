/*
 * Keeps the retrace schedule exact by carrying the division's remainder from step to step, and
 * counts ticks while the counter is started.
 */
#include "machine/clock.h"

int64_t retrace_time(uint64_t k) {
    // 128-bit so that the product stays exact for any run length
    const __int128 ns = static_cast<__int128>(k) * RETRACE_LINES * 1'000'000'000 / LINE_RATE_HZ;
    return static_cast<int64_t>(ns);
}

void Clock::run_retrace() {
    constexpr int64_t STEP = RETRACE_LINES * 1'000'000'000;
    ++retraces_run_;
    next_retrace_ns_ += STEP / LINE_RATE_HZ;
    next_retrace_rest_ += STEP % LINE_RATE_HZ;
    // Both addends are below LINE_RATE_HZ, so one subtraction is enough to bring the remainder
    // back in range.
    if (next_retrace_rest_ >= LINE_RATE_HZ) {
        next_retrace_rest_ -= LINE_RATE_HZ;
        ++next_retrace_ns_;
    }
    if (counting_) ++ticks_;
}

int Clock::tick_start() {
    if (counting_) return 1;
    ticks_ = 0;
    counting_ = true;
    return 0;
}

int Clock::tick_stop() {
    if (!counting_) return 1;
    counting_ = false;
    return 0;
}
