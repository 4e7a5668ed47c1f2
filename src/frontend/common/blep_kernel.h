#pragma once
// The band-limited step: how one instantaneous level change spreads over output samples.
#include <array>

namespace blep {

// Taps a step touches; the step's centre lies HALF_WIDTH samples after its time.
constexpr int WIDTH = 48;
constexpr int TAPS = WIDTH + 1;
constexpr int HALF_WIDTH = WIDTH / 2;
// Sub-sample positions the table holds; positions between are interpolated.
constexpr int PHASES = 64;

// Above this the step passes less than -70 dB at 48 kHz.
constexpr double STOPBAND_HZ = 11500.0;

// The step's taps at PHASES + 1 sub-sample offsets, made at build time (tools/blep).
extern const std::array<std::array<float, TAPS>, PHASES + 1> PHASE_TABLE;

// Per-sample increments of a unit step that falls `frac` (0 <= frac < 1) of a sample before
// the first tap; they sum to 1. At 48 kHz: flat to 7 kHz, -3 dB at 9 kHz.
void blep_taps(double frac, std::array<float, TAPS>& taps);

}  // namespace blep
