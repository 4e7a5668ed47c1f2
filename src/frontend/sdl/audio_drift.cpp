#include "frontend/sdl/audio_drift.h"

#include <algorithm>
#include <cmath>

double DriftControl::update(double queued_ms, double dt_s) {
    if (level_ms_ < 0) level_ms_ = queued_ms;
    level_ms_ += (queued_ms - level_ms_) * std::min(1.0, dt_s / SMOOTHING_S);
    const double error = target_ms_ - level_ms_;
    drift_ = std::clamp(drift_ + DRIFT_GAIN * error * dt_s, -MAX_DEVIATION, MAX_DEVIATION);
    ratio_ = 1 + std::clamp(drift_ + GAIN_PER_MS * error, -MAX_DEVIATION, MAX_DEVIATION);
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
    pos_ -= static_cast<double>(in.size());
    last_ = in.back();
}
