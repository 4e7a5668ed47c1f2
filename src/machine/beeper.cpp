/*
 * Logs the full tone state at every change, so an event can be read without those before it.
 */
#include "machine/beeper.h"

#include <algorithm>

void Beeper::set_divisor(int64_t t, uint16_t divisor) {
    divisor_ = divisor;
    log_.push_back({t, divisor_, on_});
}

void Beeper::set_on(int64_t t, bool on) {
    on_ = on;
    log_.push_back({t, divisor_, on_});
}

void Beeper::consume(size_t count) {
    log_.erase(log_.begin(),
               log_.begin() + static_cast<std::ptrdiff_t>(std::min(count, log_.size())));
}

uint16_t beep_divisor(uint32_t clock_hz, uint16_t hz) {
    if (hz == 0) return 0;
    // Adding half of hz rounds to nearest: 1000 over 400 gives 1200 / 400 = 3.
    const uint32_t divisor = (clock_hz + hz / 2) / hz;
    return divisor > 0xFFFF ? 0 : static_cast<uint16_t>(divisor);
}
