#pragma once
// Following an audio device's own clock: the synthesised sound is resampled by a ratio that a
// controller keeps at the rate at which the device really takes samples (measured over a few
// seconds), corrected by how far its queue is off a target level, so that no sample is ever
// dropped and the latency stays put. A real device's clock is off by
// hundredths of a percent, which the ratio follows inaudibly; timer-driven devices (SDL's dummy
// and disk drivers) run a few percent slow, which the limit still covers.
#include <cstdint>
#include <vector>

class DriftControl {
  public:
    static constexpr double MAX_DEVIATION = 0.04;  // the ratio stays within 1 +- this
    static constexpr double SMOOTHING_S = 0.3;     // the queue's level is averaged over this
    static constexpr double RATE_WINDOW_S = 2.0;   // the device's rate is measured over this
    static constexpr double GAIN_PER_MS = 0.001;   // ratio change per ms off the target
    static constexpr double START_MS = 40;         // a device that took this much is running

    explicit DriftControl(double target_ms) : target_ms_(target_ms) {}

    // A reading of the device's queue, dt_s seconds after the last; returns the ratio of output
    // to input samples for the sound that goes out now (above 1 fills the queue faster).
    double update(double queued_ms, double dt_s);
    // What went into the queue after the reading, in ms of sound.
    void pushed(double ms) { pushed_ms_ += ms; }
    double ratio() const { return ratio_; }
    // The device's rate against the nominal, as measured since it started taking sound.
    double device_rate() const;
    // Whether the device has taken any sound yet.
    bool started() const { return all_taken_ms_ >= START_MS; }

  private:
    double target_ms_;
    double level_ms_ = -1;  // the averaged level; none yet
    double after_ms_ = 0;   // the level after the last push
    double pushed_ms_ = 0;
    double all_taken_ms_ = 0;
    double taken_ms_ = 0, taken_s_ = 0;  // sound the device took, over how long (decaying)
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
