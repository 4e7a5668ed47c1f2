// When the rendered sound starts and stops, and that rendering in pieces changes nothing.
#include <gtest/gtest.h>

#include <cstdlib>

#include "frontend/common/beeper_synth.h"
#include "unit/sound/spectrum.h"

namespace {

constexpr uint32_t CLOCK = 2457600;
constexpr int64_t MS = NS_PER_SECOND / 1000;
constexpr int LEVEL = 6000;

int64_t sample_at(int64_t ns) {
    return ns * SYNTH_RATE / NS_PER_SECOND;
}

int peak(const std::vector<int16_t>& pcm, int64_t from, int64_t to) {
    int p = 0;
    for (int64_t i = from; i < to; ++i) p = std::max(p, std::abs(int(pcm[i])));
    return p;
}

TEST(BeeperTiming, SoundStartsAndStopsAtTheSwitchingTimes) {
    // Odd start and stop times, between samples.
    const int64_t on = 100 * MS + 7'777, off = 300 * MS + 12'345;
    const auto pcm = synth_render_all({{on, 5586, true}, {off, 5586, false}}, CLOCK, 500 * MS);
    ASSERT_EQ(pcm.size(), size_t(SYNTH_RATE / 2));
    const int64_t s_on = sample_at(on), s_off = sample_at(off);
    // Only the band-limited step's pre-ringing may come before the edge.
    EXPECT_EQ(peak(pcm, 0, s_on - 24), 0);
    EXPECT_LT(peak(pcm, s_on - 24, s_on - 2), LEVEL / 10);
    EXPECT_GT(peak(pcm, s_on, s_on + 4), LEVEL / 4);
    // A full level right up to the stop, then only the DC blocker settling.
    EXPECT_GT(peak(pcm, s_off - 60, s_off), LEVEL * 8 / 10);
    EXPECT_LT(peak(pcm, s_off + 30, s_off + 480), LEVEL / 5);
    EXPECT_LT(peak(pcm, s_off + 2400, pcm.size()), LEVEL / 100);
    for (int64_t i = s_off + 30; i < int64_t(pcm.size()); ++i)
        ASSERT_LT(std::abs(pcm[i] - pcm[i - 1]), LEVEL / 50) << "click at sample " << i;
}

TEST(BeeperTiming, RestsBetweenNotesAreSilentWithoutClicks) {
    // The music's way: the generator stays on and rests at an ultrasonic pitch.
    const std::vector<BeepEvent> log{
        {0, 5586, true}, {200 * MS, 100, true}, {400 * MS, 2793, true}, {600 * MS, 2793, false}};
    const auto pcm = synth_render_all(log, CLOCK, 700 * MS);
    EXPECT_LT(peak(pcm, sample_at(250 * MS), sample_at(400 * MS) - 24), LEVEL / 100);
    EXPECT_LT(peak(pcm, 0, pcm.size()), LEVEL * 2);
    EXPECT_GT(rms(pcm, sample_at(450 * MS), 4800), LEVEL * 8 / 10);
}

TEST(BeeperTiming, RenderingInPiecesAsTheLogGrowsGivesTheSameSamples) {
    const std::vector<BeepEvent> full{{3 * MS, 5586, true},   {40 * MS, 1229, true},
                                      {40 * MS, 1229, false}, {41 * MS + 1, 1229, true},
                                      {90 * MS, 100, true},   {120 * MS, 351, true},
                                      {160 * MS, 0, true},    {230 * MS, 0, false}};
    const int64_t end = 300 * MS;
    BeeperSynth whole(CLOCK);
    std::vector<int16_t> expected;
    whole.render(full, end, expected);

    BeeperSynth pieces(CLOCK);
    std::vector<BeepEvent> log;
    std::vector<int16_t> got;
    // Steps that end inside one sample, on event times, and long ones.
    const int64_t steps[] = {1, 20'833, 7 * MS, 1 * MS + 3, 17'000'001, 40 * MS};
    int64_t t = 0;
    for (int i = 0; t < end; ++i) {
        t = std::min(end, t + steps[i % 6]);
        while (log.size() < full.size() && full[log.size()].t < t) log.push_back(full[log.size()]);
        pieces.render(log, t, got);
    }
    ASSERT_EQ(got.size(), expected.size());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(whole.samples_done(), sample_at(end));
}

}  // namespace
