// Steps of the beeper's square wave, each drawn with a band-limited step so that nothing
// above the audio band folds back; then a speaker low-pass and a DC blocker.
#include "frontend/common/beeper_synth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double AMPLITUDE = 6000.0;   // a comfortable level, well below full scale
constexpr double SPEAKER_HZ = 6000.0;  // the small speaker's treble roll-off
constexpr double DC_BLOCK_HZ = 20.0;   // and its lack of bass

}  // namespace

void BeeperSquare::apply(const BeepEvent& e, double at) {
    // A count of 0 stands for 65536. That also keeps 0 free to mean "no count" in divisor_ and
    // written_.
    const uint32_t divisor = e.divisor == 0 ? 65536u : e.divisor;
    if (divisor_ == 0) {
        load(divisor, at, true);
    } else {
        // While the square is not drawn, advance() is not called and toggles_ stands still, so it
        // is worked out from the time passed. With phase_start_ 100 and a half period of 40, a
        // write at 190 finds 2 toggles, and the next transition is at 220.
        toggles_ = static_cast<int64_t>((at - phase_start_) / half_period_);
        // Only the last count written before the transition is taken.
        written_ = divisor == divisor_ ? 0 : divisor;
    }
    // Unlike a new count, the on/off state takes effect at once, in the middle of a half period if
    // need be.
    on_ = e.on;
    update_level();
}

void BeeperSquare::load(uint32_t divisor, double at, bool high) {
    divisor_ = divisor;
    written_ = 0;
    phase_start_ = at;
    start_high_ = high;
    toggles_ = 0;
    // With a 1200000 Hz clock, a rate of 48000 and a count of 1000, half a period is 1000 * 48000
    // / 2400000 = 20 samples.
    half_period_ = divisor * static_cast<double>(rate_) / (2.0 * clock_hz_);
}

bool BeeperSquare::high() const {
    return start_high_ == (toggles_ % 2 == 0);
}

double BeeperSquare::next_change() const {
    // A waiting count still needs its transition while the speaker is silent, because the new
    // phase counts from there.
    if (!audible_ && written_ == 0) return NEVER;
    return phase_start_ + static_cast<double>(toggles_ + 1) * half_period_;
}

void BeeperSquare::advance() {
    // Both arguments are evaluated before load() resets the state, so the new phase starts at the
    // old square's transition and with the opposite output.
    if (written_ != 0)
        load(written_, next_change(), !high());
    else
        ++toggles_;
    update_level();
}

void BeeperSquare::update_level() {
    // A square above the step's stopband passes only its mean, zero: drawing its edges would
    // only add clicks where it starts and stops.
    audible_ = on_ && clock_hz_ / divisor_ < blep::STOPBAND_HZ * rate_ / SYNTH_RATE;
    level_ = audible_ ? (high() ? 1.0 : -1.0) : 0.0;
}

BeeperSynth::BeeperSynth(uint32_t clock_hz, int rate) : rate_(rate), square_(clock_hz, rate) {
    static_assert(blep::TAPS < 64, "ring must hold one step's taps");
}

double BeeperSynth::to_samples(int64_t ns) const {
    return static_cast<double>(ns) * rate_ / NS_PER_SECOND;
}

// Spreads a level change over the next TAPS ring slots. Steps that overlap simply add up there, as
// the slots hold increments and not levels.
void BeeperSynth::set_level(double level, double at) {
    const double delta = level - level_;
    level_ = level;
    if (delta == 0.0) return;
    // A change at 10.25 has its first tap at sample 11, with frac 0.75.
    auto first = static_cast<int64_t>(std::ceil(at));
    // Slots before emitted_ are already output and cleared; an increment put there would only
    // sound when the ring comes round again.
    first = std::max(first, emitted_);
    const double frac = std::clamp(static_cast<double>(first) - at, 0.0, 0.999999);
    std::array<float, blep::TAPS> taps;
    blep::blep_taps(frac, taps);
    for (int j = 0; j < blep::TAPS; ++j)
        ring_[(first + j) % ring_.size()] += static_cast<float>(delta) * taps[j];
}

// Summing the increments gives back the level, since the taps of a unit step add up to 1. The
// filter state lives in members, so the sound runs on unbroken from one call to the next.
void BeeperSynth::emit_until(int64_t n, std::vector<int16_t>& out) {
    const double lp = 1.0 - std::exp(-2.0 * std::numbers::pi * SPEAKER_HZ / rate_);
    const double dc = 1.0 - 2.0 * std::numbers::pi * DC_BLOCK_HZ / rate_;
    for (; emitted_ < n; ++emitted_) {
        float& slot = ring_[emitted_ % ring_.size()];
        integrator_ += slot;
        // The same slot serves the sample 64 places later and must start from zero.
        slot = 0.0f;
        lowpass_ += lp * (integrator_ - lowpass_);
        // Only changes of the input pass, and the previous output decays by dc, so a constant
        // level fades to zero.
        dc_out_ = lowpass_ - dc_in_ + dc * dc_out_;
        dc_in_ = lowpass_;
        const double s = std::clamp(std::round(dc_out_ * AMPLITUDE), -32768.0, 32767.0);
        out.push_back(static_cast<int16_t>(s));
    }
}

void BeeperSynth::render(const std::vector<BeepEvent>& log, int64_t until_ns,
                         std::vector<int16_t>& out) {
    if (log_pos_ > log.size()) log_pos_ = log.size();
    const auto target = static_cast<int64_t>(std::floor(to_samples(until_ns)));
    if (target <= emitted_) return;
    // A change after this sample has its first tap at target or later, so it can wait for a later
    // call without altering what is emitted now.
    const double last = static_cast<double>(target - 1);
    for (;;) {
        const double ev = log_pos_ < log.size() ? to_samples(log[log_pos_].t) : BeeperSquare::NEVER;
        const double change = square_.next_change();
        const double at = std::min(ev, change);
        if (at > last) break;
        // Samples before this step's first tap are final.
        emit_until(std::max(emitted_, static_cast<int64_t>(std::ceil(at))), out);
        // Log events and the square's own transitions are merged in time order; at a tie the log
        // event goes first.
        if (ev <= change)
            square_.apply(log[log_pos_++], at);
        else
            square_.advance();
        set_level(square_.level(), at);
    }
    emit_until(target, out);
}

size_t BeeperSynth::forget_read() {
    const size_t read = log_pos_;
    log_pos_ = 0;
    return read;
}

void synth_take(BeeperSynth& synth, Machine& m, int64_t until_ns, std::vector<int16_t>& out) {
    synth.render(m.beep_log(), until_ns, out);
    // Exactly the events that were read are dropped, which matches the log position that
    // forget_read() has just set back to 0.
    m.beep_log_consume(synth.forget_read());
}

std::vector<int16_t> synth_render_all(const std::vector<BeepEvent>& log, uint32_t clock_hz,
                                      int64_t end_ns, int rate) {
    BeeperSynth synth(clock_hz, rate);
    std::vector<int16_t> pcm;
    const int64_t late = BeeperSynth::latency_samples();
    // Renders the latency on top, so that the tail of the sound is not lost when the front is cut
    // off. The extra nanosecond makes up for the truncated division.
    synth.render(log, end_ns + late * NS_PER_SECOND / rate + 1, pcm);
    const auto want = static_cast<size_t>(end_ns * rate / NS_PER_SECOND);
    const size_t skip = std::min<size_t>(late, pcm.size());
    pcm.erase(pcm.begin(), pcm.begin() + skip);
    pcm.resize(want, 0);
    return pcm;
}
