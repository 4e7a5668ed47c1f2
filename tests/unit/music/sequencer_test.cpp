// Which part has the tone generator, step by step: the priority rules of music_step.
#include "music/music.h"
#include "music/music_player.h"
#include "music/music_store.h"
#include "music_fixture.h"

namespace {

std::string times(const std::string& piece, int n) {
    std::string s;
    for (int k = 0; k < n; k++) s += piece;
    return s;
}

// One character of heard stands for the beeper's state after one music_step. Three steps, one turn
// for each part, make a unit, so a quarter note takes 8 * 3 = 24 steps. Steps count from 0, which
// puts the end of a single quarter at 23.
struct StepCase {
    const char* name;
    const char* song;
    std::string heard;  // per step: C, D, E, G of octave 4, r the rest's pitch, - off
    int end_step;       // the step that ends the song
};

// Without legato, parts 1 and 2 give up the generator in the last unit of a note, hence 7 rounds
// of the chord and a last round of part 0's tone. With legato, that round gives back just the
// turns of the lower parts: "r4,n1c4" ends in "rCC". A note of one unit is not shortened this way.
const StepCase STEP_CASES[] = {
    // Part 0 alone never breaks, not even at its notes' ends; the song then starts over.
    {"part_0_alone_keeps_the_tone", "c4d4", times("C", 24) + times("D", 24) + "CCC", 47},
    {"part_1_takes_part_0s_turn_then_rests_three_steps", "r4,c4", times("C", 21) + "rrr", 23},
    {"part_2_takes_the_turns_of_0_and_1", "r4,,c4", times("C", 21) + "rrr", 23},
    {"legato_part_1_loses_only_part_0s_turn", "r4,n1c4", times("C", 21) + "rCC", 23},
    {"legato_part_2_loses_the_turns_of_0_and_1", "r4,,n1c4", times("C", 21) + "rrC", 23},
    {"three_parts_arpeggio", "c4,e4,g4", times("CEG", 7) + "CCC", 23},
    {"part_1_keeps_its_tone_through_part_2s_rest", "c4,e4", times("CEE", 7) + "CCC", 23},
    {"part_0_sounding_keeps_part_2_off_part_1s_turn", "c4,r4,g4", times("CCG", 7) + "CCC", 23},
    {"parts_1_and_2_over_a_rest", "r4,e4,g4", times("EEG", 7) + "rrr", 23},
    {"length_32_keeps_its_single_unit", "r4,l32cccccccc", times("rCC", 8), 23},
};

class StepTest : public MusicTest, public ::testing::WithParamInterface<StepCase> {
  protected:
    // Names the tone by its divisor at the fast clock. The numerators are octave 2 divisors, and
    // dividing by 4 brings them to octave 4. A rest keeps the generator on at divisor 25, so it
    // differs from '-', and an unexpected divisor yields '?', which shows up in the compared
    // string.
    char heard() const {
        BeepEvent b = beeper();
        if (!b.on) return '-';
        switch (b.divisor) {
            case 37592 / 4:
                return 'C';
            case 33496 / 4:
                return 'D';
            case 29832 / 4:
                return 'E';
            case 25080 / 4:
                return 'G';
            case 100 / 4:
                return 'r';
            default:
                return '?';
        }
    }
};

TEST_P(StepTest, GivesTheGeneratorByPriority) {
    const StepCase& c = GetParam();
    ASSERT_EQ(store(c.song), 0);
    ASSERT_EQ(music_select(1), 0);
    ASSERT_EQ(music_start(), 0);
    std::string heard;
    int ended_at = -1;
    // Calls music_step directly instead of advancing machine time, so one pass is exactly one
    // step.
    for (size_t k = 0; k < c.heard.size(); k++) {
        // Keeps the first end alone, since a repeating song goes on after it.
        if (music_step() == 1 && ended_at < 0) ended_at = static_cast<int>(k);
        // The local string hides the member function, hence the this.
        heard += this->heard();
    }
    EXPECT_EQ(heard, c.heard);
    EXPECT_EQ(ended_at, c.end_step);
}

INSTANTIATE_TEST_SUITE_P(Music, StepTest, ::testing::ValuesIn(STEP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicTest, EveryTwentiethInterruptIsAStep) {
    ASSERT_EQ(store("c4,e4"), 0);
    ASSERT_EQ(music_select(1), 0);
    ASSERT_EQ(music_start(), 0);
    // Puts the interrupt count at a known start, so that 19 calls fall one short of a step.
    music_player.divider = 0;
    for (int k = 0; k < 19; k++) timer_handler();
    EXPECT_EQ(music_player.turn, 0);
    EXPECT_FALSE(beeper().on);
    timer_handler();
    EXPECT_EQ(music_player.turn, 1);
    // Turn 0 belongs to part 0, so the first step sounds its C.
    EXPECT_EQ(beeper().divisor, 37592 / 4);
}

TEST_F(MusicTest, NothingStepsWhileStopped) {
    ASSERT_EQ(store("c4"), 0);
    ASSERT_EQ(music_select(1), 0);
    // Enough for 5 steps if a selected song ran without being started.
    for (int k = 0; k < 100; k++) timer_handler();
    EXPECT_EQ(music_player.turn, 0);
    EXPECT_EQ(music_part[0].remaining, 8);
}

TEST_F(MusicTest, EndWithRepeatOffStopsAndSilences) {
    ASSERT_EQ(store("c32"), 0);
    ASSERT_EQ(music_select(1), 0);
    ASSERT_EQ(music_start(), 0);
    music_repeat_off();
    music_player.divider = 0;
    // The empty parts 1 and 2 run for 8 units: 8 rounds of 3 steps of 20 interrupts.
    for (int k = 0; k < 8 * 3 * 20 - 1; k++) timer_handler();
    EXPECT_EQ(music_player.playing, 1);
    timer_handler();
    EXPECT_EQ(music_player.playing, 0);
    EXPECT_FALSE(beeper().on);
}

}  // namespace
