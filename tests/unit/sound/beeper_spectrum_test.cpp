// The beeper's square wave measured in the rendered sound: pitch, silence above the audio
// band, and no aliases of the harmonics above the Nyquist frequency.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "frontend/common/beeper_synth.h"
#include "unit/sound/spectrum.h"

namespace {

constexpr uint32_t CLOCK = 2457600;
constexpr uint32_t SLOW_CLOCK = 1996800;
constexpr size_t RATE = SYNTH_RATE;

struct Tone {
    uint32_t clock;
    uint16_t divisor;
};

std::vector<int16_t> steady_tone(const Tone& t, double seconds = 1.0) {
    const auto end = static_cast<int64_t>(seconds * NS_PER_SECOND);
    return synth_render_all({{0, t.divisor, true}}, t.clock, end);
}

double frequency(const Tone& t) {
    return double(t.clock) / (t.divisor == 0 ? 65536 : t.divisor);
}

// A settled stretch of half a second, after the DC blocker has settled.
constexpr size_t FROM = RATE / 5, LEN = RATE / 2;

double reference_rms() {
    static const double r = rms(steady_tone({CLOCK, 5586}), FROM, LEN);
    return r;
}

class PitchTest : public testing::TestWithParam<Tone> {};

TEST_P(PitchTest, FundamentalLiesAtClockOverDivisor) {
    const Tone t = GetParam();
    const double hz = frequency(t);
    const auto pcm = steady_tone(t);
    const double peak = tone_amplitude(pcm, FROM, LEN, hz);
    // A square of amplitude A has a fundamental of 4A/pi; 6000 is the level we play at.
    EXPECT_GT(peak, 0.5 * 4.0 / std::numbers::pi * 6000.0) << hz;
    EXPECT_GT(peak, tone_amplitude(pcm, FROM, LEN, hz - 1.5)) << hz;
    EXPECT_GT(peak, tone_amplitude(pcm, FROM, LEN, hz + 1.5)) << hz;
    // An even harmonic would mean an uneven duty cycle.
    if (2 * hz < 9000) {
        EXPECT_LT(db(tone_amplitude(pcm, FROM, LEN, 2 * hz) / peak), -40.0) << hz;
    }
}

INSTANTIATE_TEST_SUITE_P(Divisors, PitchTest,
                         testing::Values(Tone{CLOCK, 5586},       // A4, 440 Hz
                                         Tone{SLOW_CLOCK, 4538},  // A4 on the slow clock
                                         Tone{CLOCK, 1229},       // the player's 2 kHz
                                         Tone{CLOCK, 0},          // 65536: the lowest tone
                                         Tone{CLOCK, 351}));      // 7 kHz

class SilentTest : public testing::TestWithParam<Tone> {};

TEST_P(SilentTest, TonesFromTwelveKilohertzUpAreInaudibleAndSwitchWithoutClicks) {
    const Tone t = GetParam();
    // Switched on and off again, as a rest at the start or end of a song is.
    const std::vector<BeepEvent> log{{NS_PER_SECOND / 10, t.divisor, true},
                                     {NS_PER_SECOND * 6 / 10, t.divisor, false}};
    const auto pcm = synth_render_all(log, t.clock, NS_PER_SECOND);
    EXPECT_LT(db(rms(pcm, 0, pcm.size()) / reference_rms()), -40.0) << frequency(t);
    int peak = 0;
    for (int16_t s : pcm) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LT(peak, 60) << frequency(t);
}

INSTANTIATE_TEST_SUITE_P(Divisors, SilentTest,
                         testing::Values(Tone{CLOCK, 205},       // 11.99 kHz
                                         Tone{CLOCK, 200},       // octave-1 rest, 12.3 kHz
                                         Tone{CLOCK, 150},       // 16.4 kHz
                                         Tone{CLOCK, 100},       // rest, 24.6 kHz
                                         Tone{CLOCK, 1},         // 2.46 MHz
                                         Tone{SLOW_CLOCK, 162},  // octave-1 rest, slow clock
                                         Tone{SLOW_CLOCK, 100}));

class AliasTest : public testing::TestWithParam<Tone> {};

// Odd harmonic k of the square folds to |k f - m RATE|; any of these in the audio band that
// is not itself a harmonic must stay far below the fundamental.
TEST_P(AliasTest, HarmonicsAboveNyquistDoNotFoldBack) {
    const Tone t = GetParam();
    const double hz = frequency(t);
    const auto pcm = steady_tone(t);
    const double fundamental = tone_amplitude(pcm, FROM, LEN, hz);
    int measured = 0;
    for (int k = 3; k < 200; k += 2) {
        const double folded = std::fmod(k * hz, double(RATE));
        const double alias = std::min(folded, RATE - folded);
        if (k * hz < RATE / 2.0 || alias < 30.0 || alias > 11000.0) continue;
        if (std::abs(std::remainder(alias, hz)) < 10.0) continue;  // lands on a real harmonic
        ++measured;
        EXPECT_LT(db(tone_amplitude(pcm, FROM, LEN, alias) / fundamental), -50.0)
            << "harmonic " << k << " of " << hz << " Hz folds to " << alias << " Hz";
    }
    EXPECT_GT(measured, 5);
}

INSTANTIATE_TEST_SUITE_P(Divisors, AliasTest,
                         testing::Values(Tone{CLOCK, 351},  // 7.0 kHz
                                         Tone{CLOCK, 823},  // 2986 Hz
                                         Tone{CLOCK, 245},  // 10.0 kHz
                                         Tone{SLOW_CLOCK, 617}));

}  // namespace
