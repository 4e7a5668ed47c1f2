#include "frontend/libretro/frame_audio.h"

#include <algorithm>

FrameAudio::FrameAudio(uint32_t clock_hz, int64_t origin_ns)
    : synth_(clock_hz), origin_(origin_ns) {}

void FrameAudio::take_log(const std::vector<BeepEvent>& log) {
    if (taken_ == 0 && origin_ > 0) {
        // The generator as it stood at the origin is where the sound starts.
        BeepEvent state{0, 0, false};
        for (; taken_ < log.size() && log[taken_].t <= origin_; ++taken_) {
            state.divisor = log[taken_].divisor;
            state.on = log[taken_].on;
        }
        log_.push_back(state);
    }
    for (; taken_ < log.size(); ++taken_) {
        BeepEvent e = log[taken_];
        e.t -= origin_;
        log_.push_back(e);
    }
}

const std::vector<int16_t>& FrameAudio::render(const std::vector<BeepEvent>& log, int64_t now_ns) {
    mono_.clear();
    if (origin_ == 0) {
        synth_.render(log, now_ns, mono_);
    } else {
        take_log(log);
        synth_.render(log_, now_ns - origin_, mono_);
    }
    stereo_.clear();
    for (int16_t s : mono_) {
        const auto v = int16_t(int32_t(s) * volume_ / 100);
        stereo_.push_back(v);
        stereo_.push_back(v);
    }
    return stereo_;
}

const std::vector<int16_t>& FrameAudio::silence(int64_t from_ns, int64_t to_ns) {
    const int64_t n = to_ns * SYNTH_RATE / NS_PER_SECOND - from_ns * SYNTH_RATE / NS_PER_SECOND;
    stereo_.assign(static_cast<size_t>(2 * std::max<int64_t>(n, 0)), 0);
    return stereo_;
}
