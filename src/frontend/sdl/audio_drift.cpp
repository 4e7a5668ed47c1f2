/*
 * Works out how far to stretch outgoing sound so that the device's queue stays near its target,
 * and does the stretching. DriftControl expects a cycle: update with a queue reading, then pushed
 * with what was queued afterwards, which the next update needs to tell how much the device took.
 * DriftResampler applies the ratio and carries its position and last sample from chunk to chunk.
 */
#include "frontend/sdl/audio_drift.h"

#include <algorithm>
#include <cmath>

double DriftControl::device_rate() const {
    return taken_s_ > 0 ? taken_ms_ / (1000 * taken_s_) : 1.0;
}

double DriftControl::update(double queued_ms, double dt_s) {
    // With 50 ms at the last reading, 10 pushed since and 45 queued now, the device took 15.
    const double taken = after_ms_ + pushed_ms_ - queued_ms;
    all_taken_ms_ += std::max(taken, 0.0);
    // Until the device is seen running (a sound server's stream starts late), nothing is known.
    if (started()) {
        // Both sums decay by the same factor, so their quotient is a rate weighted towards recent
        // readings.
        const double keep = std::exp(-dt_s / RATE_WINDOW_S);
        taken_ms_ = taken_ms_ * keep + std::max(taken, 0.0);
        taken_s_ = taken_s_ * keep + dt_s;
    }
    after_ms_ = queued_ms;
    pushed_ms_ = 0;
    if (level_ms_ < 0) level_ms_ = queued_ms;
    level_ms_ += (queued_ms - level_ms_) * std::min(1.0, dt_s / SMOOTHING_S);
    const double rate = std::clamp(device_rate(), 1 - MAX_DEVIATION, 1 + MAX_DEVIATION);
    // A level 10 ms under the target adds 0.01 to the ratio: more samples go out and the queue
    // fills.
    ratio_ = std::clamp(rate + GAIN_PER_MS * (target_ms_ - level_ms_), 1 - MAX_DEVIATION,
                        1 + MAX_DEVIATION);
    return ratio_;
}

void DriftResampler::process(const std::vector<int16_t>& in, double ratio,
                             std::vector<int16_t>& out) {
    if (in.empty()) return;
    const double step = 1 / ratio;
    const double end = static_cast<double>(in.size()) - 1;
    for (; pos_ < end; pos_ += step) {
        const auto i = static_cast<int64_t>(std::floor(pos_));
        const double a = i < 0 ? last_ : in[static_cast<size_t>(i)];
        const double b = in[static_cast<size_t>(i + 1)];
        const double v = std::lrint(a + (b - a) * (pos_ - static_cast<double>(i)));
        out.push_back(static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0)));
    }
    // Moves the position to the next chunk's start: at ratio 1, four samples are read from -1, 0,
    // 1 and 2, leaving 3, which becomes -1 again.
    pos_ -= static_cast<double>(in.size());
    last_ = in.back();
}
