#pragma once
// Machine time, the vertical-retrace schedule and the tick counter it drives.
#include <cstdint>
#include <limits>

#include "machine/machine_model.h"

class Host;

class Clock {
  public:
    static constexpr int64_t NEVER = std::numeric_limits<int64_t>::max();

    int64_t now() const { return now_; }
    void set_now(int64_t t) { now_ = t; }

    // Retraces that have run so far, and the time of the next one.
    uint64_t retraces_run() const { return retraces_run_; }
    int64_t next_retrace_time() const { return next_retrace_ns_; }
    // Marks the next retrace as run and counts it when the tick counter is started.
    void run_retrace();

    int tick_start();
    int tick_stop();
    uint16_t tick_count() const { return ticks_; }
    void tick_reset() { ticks_ = 0; }

    Host* host = nullptr;         // paces machine time; nullptr runs free
    int64_t time_limit = NEVER;   // the run ends with code 124 here
    int32_t last_tick_seen = -1;  // tick_count idles while the count stays at this

  private:
    int64_t now_ = 0;
    uint64_t retraces_run_ = 0;
    // retrace_time(retraces_run_), kept as the whole nanoseconds and the remainder of
    // retraces_run_ * RETRACE_LINES * 1e9 / LINE_RATE_HZ, so that each step adds instead of
    // dividing
    int64_t next_retrace_ns_ = 0;
    int64_t next_retrace_rest_ = 0;
    uint16_t ticks_ = 0;
    bool counting_ = false;
};
