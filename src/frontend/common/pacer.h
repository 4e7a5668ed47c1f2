#pragma once
// Machine time against wall time for a paced run.
#include <cstdint>

class Pacer {
  public:
    // The machine may run ahead of the wall clock by this much without sleeping, so that a
    // 1 kHz timer interrupt does not wake the host a thousand times a second.
    static constexpr int64_t LEAD_NS = 5'000'000;
    // A machine further behind than this (a stalled host) skips ahead instead of racing.
    static constexpr int64_t MAX_LAG_NS = 100'000'000;

    Pacer(int64_t wall_ns, int64_t machine_ns) : offset_(wall_ns - machine_ns) {}

    int64_t machine_at(int64_t wall_ns) const { return wall_ns - offset_; }
    // Rebases when the machine at machine_ns lags wall_ns by more than MAX_LAG_NS.
    void catch_up(int64_t wall_ns, int64_t machine_ns);
    // How long to sleep before the machine may move to `until`: 0 while within the lead.
    int64_t sleep_before(int64_t wall_ns, int64_t until) const;
    // The same for a host that sleeps at most once a frame: no sleep before `until` while it
    // lies before the next frame at `frame` and no more than `frame_ns` ahead of the wall, so
    // the events between two frames (a 1 kHz timer) run in one go after the first; one further
    // ahead wakes the host with the frame, or when it is due if that comes first; and the
    // frame itself comes FRAME_EARLY_NS early, so that it is on screen by its time. A host
    // that wants a frame at once (to answer input) passes a `frame` past it.
    static constexpr int64_t FRAME_EARLY_NS = 3'000'000;
    int64_t sleep_before_frame(int64_t wall_ns, int64_t until, int64_t frame,
                               int64_t frame_ns) const;

  private:
    int64_t offset_;  // wall time minus machine time
};
