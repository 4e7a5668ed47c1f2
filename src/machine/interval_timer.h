#pragma once
// The interval timer: a periodic interrupt every count cycles of its input clock.
#include <cstdint>

class IntervalTimer {
  public:
    // Starts interrupts at now + count cycles; count 0 stands for 65536, as on the chip.
    void install(void (*handler)(), uint16_t count, uint32_t clock_hz, int64_t now);
    void remove() { handler_ = nullptr; }
    // Takes effect when the next interrupt reloads the counter.
    void set_count(uint16_t count) { count_ = count; }
    bool installed() const { return handler_ != nullptr; }
    int64_t next_time() const { return next_time_; }
    // Reloads the counter for the following interrupt and returns the handler to run.
    void (*fire())();
    bool in_handler = false;

  private:
    void advance(uint64_t cycles);
    uint64_t reload() const { return count_ == 0 ? 65536 : count_; }

    void (*handler_)() = nullptr;
    uint16_t count_ = 0;
    uint32_t clock_hz_ = 1;
    uint64_t next_cycle_ = 0;  // counted in input clock cycles from machine time 0: no drift
    // next_cycle_ * 1e9 / clock_hz_ as whole nanoseconds and remainder; next_time_ is the first
    // nanosecond at or after the cycle's edge
    int64_t next_ns_ = 0;
    int64_t next_rest_ = 0;
    int64_t next_time_ = 0;
};
