// What the tone generator is given: the pitch of every note code, and the timing on the machine.
#include <cmath>

#include "music/music.h"
#include "music/music_player.h"
#include "music/music_store.h"
#include "music_fixture.h"
#include "platform/machine_time.h"

namespace {

// The divisors expected at the 2457600 Hz and the 1996800 Hz clock.
struct PitchCase {
    uint16_t note;
    int16_t octave;
    uint32_t fast, slow;  // 0: silent
};

// Going up an octave halves the divisor: A sharp or flat is part of the code, as 'C' + 8 for C+.
// The slow values are the fast ones times 998 / 1229, cut to whole numbers, so 5586 becomes 4536.
// C in octave 1 would need 75184, too much for 16 bits, but at the slow clock it is 61052 and
// sounds.
const PitchCase PITCH_CASES[] = {
    {'A', 4, 5586, 4536},
    {'C', 2, 37592, 30526},
    {'B', 8, 311, 252},
    {'E' + 16, 3, 15804, 12833},  // E- is D+
    {'C', 1, 0, 61052},           // above 16 bits at 2.4576 MHz only
    {'C' + 8, 1, 0, 57635},
    {'D', 1, 0, 54400},
    {'D' + 8, 1, 63216, 51334},
    {'H', 4, 25, 20},
    {'B' + 8, 4, 25, 20},
    {'F' + 16, 4, 25, 20},
    {'H', 7, 3, 2},
    {'H', 8, 0, 0},  // divisor 1 is no inaudible tone
    {'C' + 24, 4, 0, 0},
    {'G' + 24, 4, 0, 0},
    {'P', 4, 0, 0},
    {'\r', 4, 0, 0},
    {'9', 4, 0, 0},
};

class PitchTest : public MusicTest,
                  public ::testing::WithParamInterface<std::tuple<PitchCase, bool>> {
  protected:
    void SetUp() override {
        // The clock must be chosen before the base SetUp builds the machine.
        config.slow_clock = std::get<1>(GetParam());
        MusicTest::SetUp();
    }
};

TEST_P(PitchTest, SoundsTheNoteOrFallsSilent) {
    const auto& [c, slow] = GetParam();
    uint32_t expected = slow ? c.slow : c.fast;
    EXPECT_EQ(note_divisor(c.note, c.octave), expected);
    // Writes the code straight into part 0, so the codes need not come from music text.
    music_part[0].note = c.note;
    music_part[0].octave = c.octave;
    sound_part(0);
    // A divisor of 0 must leave the generator off here, not play the lowest tone as it would in
    // the hardware's divisor.
    EXPECT_EQ(beeper().on, expected != 0);
    if (expected != 0) {
        EXPECT_EQ(beeper().divisor, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Music, PitchTest,
                         ::testing::Combine(::testing::ValuesIn(PITCH_CASES), ::testing::Bool()));

// Machine time of the first beeper change to the divisor, or -1.
int64_t first_change_to(const std::vector<BeepEvent>& log, uint16_t divisor) {
    // Asks for the on state too, because a divisor can be logged while the generator is still off.
    for (const BeepEvent& e : log)
        if (e.on && e.divisor == divisor) return e.t;
    return -1;
}

class TimingTest : public MusicTest, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        config.slow_clock = GetParam();
        MusicTest::SetUp();
    }
    uint32_t clock() const { return GetParam() ? 1996800 : 2457600; }
    // Scales a fast-clock divisor as the player's slow table does: 25 * 998 / 1229 = 20.3 gives
    // 20.
    uint16_t divisor(uint32_t fast) const {
        return static_cast<uint16_t>(GetParam() ? fast * 998 / 1229 : fast);
    }
};

TEST_P(TimingTest, AOfOctave4Is440HzAndAQuarterLasts480Interrupts) {
    ASSERT_EQ(store("o4 a4 b4 r4 a4"), 0);
    ASSERT_EQ(music_select(1), 0);
    ASSERT_EQ(music_start(), 0);
    // Four quarters last about 1.65 seconds, so all of them fit.
    machine_advance_to(2 * NS_PER_SECOND);
    const std::vector<BeepEvent>& log = machine_->beep_log();
    int64_t a = first_change_to(log, divisor(5586));
    int64_t b = first_change_to(log, divisor(4976));
    int64_t rest = first_change_to(log, divisor(25));
    // A divisor that never appeared gives -1, which this and the order checks below catch.
    ASSERT_GE(a, 0);
    ASSERT_GT(b, a);
    ASSERT_GT(rest, b);
    // 2457600 / 5586 = 439.96 Hz and 1996800 / 4536 = 440.21 Hz, both within the tolerance.
    EXPECT_NEAR(double(clock()) / divisor(5586), 440.0, 0.25);
    uint16_t count = GetParam() ? 1710 : 2106;
    double interrupt_ns = double(count) * NS_PER_SECOND / clock();
    // Notes begin on steps, so the distance between two starts is the note's exact length, 8 units
    // of 60 interrupts.
    EXPECT_NEAR((b - a) / interrupt_ns, 480, 1);
    EXPECT_NEAR((b - a) / 1e6, 411, 1);
    // All through the rest the generator stays on, far above hearing.
    for (const BeepEvent& e : log)
        if (e.t >= rest && e.t < rest + 400 * interrupt_ns) {
            EXPECT_TRUE(e.on);
            EXPECT_GT(double(clock()) / (e.divisor ? e.divisor : 65536), 20000.0);
        }
}

INSTANTIATE_TEST_SUITE_P(Music, TimingTest, ::testing::Bool());

}  // namespace
