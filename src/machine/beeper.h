#pragma once
// The square-wave tone generator and the log of its changes in machine time.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "machine/records.h"

class Beeper {
    friend struct MachineSnapshot;

  public:
    void set_divisor(int64_t t, uint16_t divisor);
    void set_on(int64_t t, bool on);
    uint16_t divisor() const { return divisor_; }
    bool on() const { return on_; }
    const std::vector<BeepEvent>& log() const { return log_; }
    // Drops the first `count` events of the log (all when there are fewer).
    void consume(size_t count);

  private:
    uint16_t divisor_ = 0;
    bool on_ = false;
    std::vector<BeepEvent> log_;
};

// The divisor that sounds hz on a generator clocked at clock_hz: rounded to nearest, 0 (for
// 65536, the lowest tone) when it does not fit in 16 bits or hz is 0.
uint16_t beep_divisor(uint32_t clock_hz, uint16_t hz);
