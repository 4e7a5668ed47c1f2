#pragma once
// The beeper's event log as PCM: a band-limited square wave through a small-speaker model.
#include <array>
#include <cstdint>
#include <vector>

#include "frontend/common/blep_kernel.h"
#include "platform/machine/machine.h"

constexpr int SYNTH_RATE = 48000;

class BeeperSynth {
  public:
    explicit BeeperSynth(uint32_t clock_hz, int rate = SYNTH_RATE);

    // Appends the samples that lie before machine time until_ns, reading the log from where the
    // last call stopped (the log only grows). The sound comes latency_samples() late.
    void render(const std::vector<BeepEvent>& log, int64_t until_ns, std::vector<int16_t>& out);
    static constexpr int latency_samples() { return blep::HALF_WIDTH; }
    int64_t samples_done() const { return emitted_; }
    // The count of log events read since the last call; the next render() reads the log from
    // its start, so that the caller may drop those events from its front.
    size_t forget_read();

  private:
    double to_samples(int64_t ns) const;
    void apply_event(const BeepEvent& e);
    void set_level(double level, double at);
    void emit_until(int64_t n, std::vector<int16_t>& out);
    double next_toggle() const;

    double clock_hz_;
    int rate_;
    size_t log_pos_ = 0;
    int64_t emitted_ = 0;

    // Tone generator as last set; the square's phase counts from the last divisor change.
    uint32_t divisor_ = 0;
    bool on_ = false;
    double phase_start_ = 0.0;  // in samples
    double half_period_ = 0.0;  // in samples
    int64_t toggles_ = 0;       // half periods passed since phase_start_
    bool audible_ = false;      // on, with a square slow enough to be drawn edge by edge
    double level_ = 0.0;

    std::array<float, 64> ring_{};  // pending step increments, one per output sample
    double integrator_ = 0.0;
    double lowpass_ = 0.0;
    double dc_in_ = 0.0, dc_out_ = 0.0;
};

// What a sound output calls: renders the machine's beeper up to until_ns and drops the events
// it has read from the machine's log, which then holds only what is not sound yet.
void synth_take(BeeperSynth& synth, Machine& m, int64_t until_ns, std::vector<int16_t>& out);

// All sound of a log from machine time 0 to end_ns, aligned to machine time.
std::vector<int16_t> synth_render_all(const std::vector<BeepEvent>& log, uint32_t clock_hz,
                                      int64_t end_ns, int rate = SYNTH_RATE);
