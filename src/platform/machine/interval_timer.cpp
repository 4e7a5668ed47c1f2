/*
 * Schedules a periodic handler in whole clock cycles and converts each due cycle to nanoseconds.
 */
#include "platform/machine/interval_timer.h"

int64_t IntervalTimer::cycle_time(uint64_t cycle, uint32_t clock_hz) {
    // the first nanosecond at or after the cycle's edge
    const __int128 scaled = static_cast<__int128>(cycle) * 1'000'000'000;
    return static_cast<int64_t>((scaled + clock_hz - 1) / clock_hz);
}

void IntervalTimer::install(void (*handler)(), uint16_t count, uint32_t clock_hz, int64_t now) {
    handler_ = handler;
    count_ = count;
    clock_hz_ = clock_hz;
    const __int128 scaled = static_cast<__int128>(now) * clock_hz;
    const uint64_t now_cycle = static_cast<uint64_t>((scaled + 999'999'999) / 1'000'000'000);
    next_cycle_ = now_cycle + reload();
    next_time_ = cycle_time(next_cycle_, clock_hz_);
}

void (*IntervalTimer::fire())() {
    // Counts on from the previous due cycle, not from the present time, so neither rounding nor a
    // late call makes the period drift. The caller runs the returned handler.
    next_cycle_ += reload();
    next_time_ = cycle_time(next_cycle_, clock_hz_);
    return handler_;
}
