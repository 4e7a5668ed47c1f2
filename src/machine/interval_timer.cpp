#include "machine/interval_timer.h"

void IntervalTimer::install(void (*handler)(), uint16_t count, uint32_t clock_hz, int64_t now) {
    handler_ = handler;
    count_ = count;
    clock_hz_ = clock_hz;
    const __int128 scaled = static_cast<__int128>(now) * clock_hz;
    const uint64_t now_cycle = static_cast<uint64_t>((scaled + 999'999'999) / 1'000'000'000);
    next_cycle_ = now_cycle;
    const __int128 at = static_cast<__int128>(now_cycle) * 1'000'000'000;
    next_ns_ = static_cast<int64_t>(at / clock_hz);
    next_rest_ = static_cast<int64_t>(at % clock_hz);
    advance(reload());
}

void IntervalTimer::advance(uint64_t cycles) {
    // Each step adds its own share of nanoseconds and carries the remainder: exact for any
    // run length, without dividing the whole count at every interrupt.
    const auto step = static_cast<int64_t>(cycles) * 1'000'000'000;
    next_cycle_ += cycles;
    next_ns_ += step / clock_hz_;
    next_rest_ += step % clock_hz_;
    if (next_rest_ >= clock_hz_) {
        next_rest_ -= clock_hz_;
        ++next_ns_;
    }
    next_time_ = next_ns_ + (next_rest_ != 0 ? 1 : 0);
}

void (*IntervalTimer::fire())() {
    advance(reload());
    return handler_;
}
