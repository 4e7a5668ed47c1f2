#pragma once
// Following an audio device's own clock: the synthesised sound is resampled by a ratio that a
// controller keeps near the rate at which the device really takes samples, so that its queue
// stays at a target level and no sample is ever dropped. A real device's clock is off by
// hundredths of a percent, which the ratio follows inaudibly; timer-driven devices (SDL's dummy
// and disk drivers) run a few percent slow, which the limit still covers.
#include <cstdint>
#include <vector>

class DriftControl {
  public:
    static constexpr double MAX_DEVIATION = 0.04;  // the ratio stays within 1 +- this
    static constexpr double SMOOTHING_S = 0.3;     // the queue's level is averaged over this
    static constexpr double GAIN_PER_MS = 0.001;   // ratio change per ms off the target
    static constexpr double DRIFT_GAIN = 0.0005;   // drift estimate change per ms per second

    explicit DriftControl(double target_ms) : target_ms_(target_ms) {}

    // A reading of the device's queue, dt_s seconds after the last; returns the ratio of output
    // to input samples for the sound that goes out now (above 1 fills the queue).
    double update(double queued_ms, double dt_s);
    double ratio() const { return ratio_; }
    // The averaged level: the queue's latency as the controller sees it.
    double level_ms() const { return level_ms_; }

  private:
    double target_ms_;
    double level_ms_ = -1;  // none yet
    double drift_ = 0;      // the device's rate against the nominal, minus 1, as estimated
    double ratio_ = 1;
};

// Linear interpolation at a ratio that may change from chunk to chunk, continuous across
// chunks. At ratio 1 the samples pass through unchanged, one sample late.
class DriftResampler {
  public:
    // Appends `in` resampled to `out`: about in.size() * ratio samples.
    void process(const std::vector<int16_t>& in, double ratio, std::vector<int16_t>& out);

  private:
    double pos_ = -1;   // where the next output sample lies, in input samples from this chunk's
                        // start; -1 is the last sample of the chunk before
    int16_t last_ = 0;  // that sample
};
