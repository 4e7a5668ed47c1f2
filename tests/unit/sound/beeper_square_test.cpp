// The tone generator's square as the timer makes it: a new count waits for the next output
// transition, so no pulse comes out shorter than a half period of a pitch that sounds.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/common/beeper_synth.h"

namespace {

constexpr double CLOCK = 2457600;
constexpr int RATE = 48000;

// Sample times of the square's level changes up to `until`, with the level after each.
struct Change {
    double at, level;
};

std::vector<Change> changes(const std::vector<std::pair<double, BeepEvent>>& writes, double until) {
    BeeperSquare square(CLOCK, RATE);
    std::vector<Change> out;
    size_t i = 0;
    for (;;) {
        const double ev = i < writes.size() ? writes[i].first : BeeperSquare::NEVER;
        const double at = std::min(ev, square.next_change());
        if (at > until) break;
        const double before = square.level();
        if (ev <= at)
            square.apply(writes[i++].second, at);
        else
            square.advance();
        if (square.level() != before) out.push_back({at, square.level()});
    }
    return out;
}

// Half periods in samples: 1000 Hz and 440 Hz.
constexpr uint16_t KHZ = 2458, A4 = 5586;
constexpr double KHZ_HALF = KHZ * RATE / (2 * CLOCK), A4_HALF = A4 * RATE / (2 * CLOCK);

TEST(BeeperSquare, APitchChangeFinishesTheHalfPeriodUnderWay) {
    // The new count is written a third of the way into a half period.
    const double write = 10 * KHZ_HALF + KHZ_HALF / 3;
    const auto got = changes({{0, {0, KHZ, true}}, {write, {0, A4, true}}}, 40 * KHZ_HALF);
    ASSERT_GT(got.size(), 14u);
    EXPECT_EQ(got[0].at, 0);
    EXPECT_EQ(got[0].level, 1);
    for (size_t k = 1; k < got.size(); ++k) {
        EXPECT_EQ(got[k].level, -got[k - 1].level) << k;
        const double pulse = got[k].at - got[k - 1].at;
        EXPECT_NEAR(pulse, got[k].at <= 11 * KHZ_HALF + 1e-9 ? KHZ_HALF : A4_HALF, 1e-6) << k;
    }
}

TEST(BeeperSquare, OnlyTheLastCountWrittenBeforeTheTransitionIsTaken) {
    const auto got = changes(
        {{0, {0, KHZ, true}}, {KHZ_HALF / 4, {0, 100, true}}, {KHZ_HALF / 2, {0, A4, true}}},
        KHZ_HALF + 3 * A4_HALF);
    ASSERT_EQ(got.size(), 5u);
    EXPECT_NEAR(got[1].at, KHZ_HALF, 1e-9);
    EXPECT_NEAR(got[2].at - got[1].at, A4_HALF, 1e-6);
}

TEST(BeeperSquare, TheTimerRunsOnWhileTheSpeakerIsOff) {
    // Off for a while, then on again: the square goes on in the phase it would have had.
    const double off = 3 * A4_HALF + 1, on = 20 * A4_HALF + A4_HALF / 2;
    const auto got =
        changes({{0, {0, A4, true}}, {off, {0, A4, false}}, {on, {0, A4, true}}}, 23 * A4_HALF);
    ASSERT_GE(got.size(), 7u);
    EXPECT_EQ(got[4].level, 0);
    EXPECT_NEAR(got[5].at, on, 1e-9);
    EXPECT_EQ(got[5].level, 1);  // half period 20, high like the first
    EXPECT_NEAR(got[6].at, 21 * A4_HALF, 1e-6);
}

TEST(BeeperSquare, AnUltrasonicRestIsSilentAndANoteAfterItStartsAtOnce) {
    const auto got =
        changes({{0, {0, 100, true}}, {1000.3, {0, A4, true}}}, 1000.3 + A4_HALF * 1.5);
    ASSERT_EQ(got.size(), 2u);
    // The rest's count of 100 ends its half period within a sample.
    EXPECT_NEAR(got[0].at, 1000.3, 100 * RATE / (2 * CLOCK));
    EXPECT_NEAR(got[1].at - got[0].at, A4_HALF, 1e-6);
}

}  // namespace
