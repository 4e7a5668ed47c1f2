#pragma once
// The beeper's event log as PCM: a band-limited square wave through a small-speaker model.
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "frontend/common/blep_kernel.h"
#include "machine/machine.h"

constexpr int SYNTH_RATE = 48000;

// The tone generator's output before the speaker, in samples: +1 or -1 while it is on and its
// square slow enough to be drawn edge by edge, else 0. The timer runs whether the speaker is on
// or not, and in its square-wave mode takes a newly written count at its next output
// transition: a change of pitch finishes the half period under way, never cutting it short.
class BeeperSquare {
  public:
    static constexpr double NEVER = std::numeric_limits<double>::infinity();

    BeeperSquare(double clock_hz, int rate) : clock_hz_(clock_hz), rate_(rate) {}
    // A write of the log at sample time `at` (no earlier than the last change).
    void apply(const BeepEvent& e, double at);
    // When the square itself next changes the level, or takes a written count; NEVER while it
    // is not drawn and no count waits.
    double next_change() const;
    // Makes that change.
    void advance();
    double level() const { return level_; }
    // Half a period of the square in effect, in samples; 0 before the first write.
    double half_period() const { return half_period_; }

  private:
    void load(uint32_t divisor, double at, bool high);
    bool high() const;
    void update_level();

    double clock_hz_;
    int rate_;
    uint32_t divisor_ = 0;  // the count in effect; 0 before the first write
    uint32_t written_ = 0;  // a count waiting for the next transition; 0 for none
    bool on_ = false;
    double phase_start_ = 0.0;  // a transition: the square's phase counts from here
    bool start_high_ = true;    // the output in the half period from phase_start_
    double half_period_ = 0.0;
    int64_t toggles_ = 0;  // half periods passed since phase_start_
    bool audible_ = false;
    double level_ = 0.0;
};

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
    void set_level(double level, double at);
    void emit_until(int64_t n, std::vector<int16_t>& out);

    int rate_;
    BeeperSquare square_;
    size_t log_pos_ = 0;
    int64_t emitted_ = 0;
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
