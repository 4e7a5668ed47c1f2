/*
 * Turns the machine's beeper log into stereo samples, one batch a call. With origin 0 synth_take
 * works on the machine directly; with a later origin the events move into log_, timed from that
 * origin, and the machine's own log is consumed. Both ways fill mono_, which is scaled by the
 * volume and doubled into stereo_. The reference returned is to stereo_, so the next render or
 * silence overwrites it.
 */
#include "frontend/libretro/frame_audio.h"

#include <algorithm>

FrameAudio::FrameAudio(uint32_t clock_hz, int64_t origin_ns)
    : synth_(clock_hz), origin_(origin_ns) {}

void FrameAudio::take_log(const std::vector<BeepEvent>& log) {
    size_t i = 0;
    if (!started_) {
        // The generator as it stood at the origin is where the sound starts.
        BeepEvent state{0, 0, false};
        // Events up to the origin fold into one state at time 0: with origin 100, events at 40,
        // 100 and 130 become the state set at 100, placed at 0, and an event at 30.
        for (; i < log.size() && log[i].t <= origin_; ++i) {
            state.divisor = log[i].divisor;
            state.on = log[i].on;
        }
        log_.push_back(state);
        started_ = true;
    }
    for (; i < log.size(); ++i) {
        BeepEvent e = log[i];
        e.t -= origin_;
        log_.push_back(e);
    }
}

const std::vector<int16_t>& FrameAudio::render(Machine& m, int64_t now_ns) {
    mono_.clear();
    if (origin_ == 0) {
        synth_take(synth_, m, now_ns, mono_);
    } else {
        take_log(m.beep_log());
        m.beep_log_consume(m.beep_log().size());
        synth_.render(log_, now_ns - origin_, mono_);
        log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(synth_.forget_read()));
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
    // Each end is rounded down on its own, so fractions of a sample carry over and adjoining
    // frames neither lose nor repeat one. At 48 kHz, three spans of 30000 ns give 1, 1 and 2
    // samples.
    const int64_t n = to_ns * SYNTH_RATE / NS_PER_SECOND - from_ns * SYNTH_RATE / NS_PER_SECOND;
    stereo_.assign(static_cast<size_t>(2 * std::max<int64_t>(n, 0)), 0);
    return stereo_;
}

void FrameAudio::save(SnapshotOut& out) const {
    out.value(synth_);
    out.value(origin_);
    out.value(started_);
    out.value(uint64_t(log_.size()));
    out.bytes(log_.data(), log_.size() * sizeof(BeepEvent));
}

bool FrameAudio::load(SnapshotIn& in) {
    uint64_t n = 0;
    if (!in.value(synth_) || !in.value(origin_) || !in.value(started_) || !in.value(n) ||
        n > (uint64_t(1) << 32))
        return false;
    log_.resize(n);
    return in.bytes(log_.data(), n * sizeof(BeepEvent));
}
