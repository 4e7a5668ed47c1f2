// The player's controls: tempo and timer count, select, start, stop, wait for the end.
#include "music/music.h"
#include "music/music_player.h"
#include "music/music_store.h"
#include "music_fixture.h"
#include "platform/machine_time.h"

namespace {

// The counts expected from the timer at the 2457600 Hz clock and at the 1996800 Hz clock.
struct TempoCase {
    int16_t tempo;
    uint16_t fast_count, slow_count;
};

// Each count is the one for tempo 120, times 120, divided by the tempo and cut to a whole number:
// 2458 * 120 / 140 = 2106.86 gives 2106, and 1996 * 120 / 190 = 1260.6 gives 1260.
const TempoCase TEMPO_CASES[] = {
    {120, 2458, 1996}, {140, 2106, 1710}, {30, 9832, 7984}, {240, 1229, 998}, {190, 1552, 1260},
};

class TempoTest : public MusicTest,
                  public ::testing::WithParamInterface<std::tuple<TempoCase, bool>> {
  protected:
    void SetUp() override {
        // Has to come before the base SetUp, which builds the machine from config.
        config.slow_clock = std::get<1>(GetParam());
        MusicTest::SetUp();
    }
};

TEST_P(TempoTest, TimerCountFollowsTheClock) {
    const auto& [c, slow] = GetParam();
    ASSERT_EQ(music_set_tempo(c.tempo), 0);
    EXPECT_EQ(music_player.tempo, c.tempo);
    EXPECT_EQ(music_player.timer_count, slow ? c.slow_count : c.fast_count);
}

INSTANTIATE_TEST_SUITE_P(Music, TempoTest,
                         ::testing::Combine(::testing::ValuesIn(TEMPO_CASES), ::testing::Bool()));

TEST_F(MusicTest, TempoOutOfRangeChangesNothing) {
    // 140 differs from the initial 120, so a rejected tempo that fell back to the default would
    // show.
    ASSERT_EQ(music_set_tempo(140), 0);
    // 29 and 241 lie just outside the accepted range of 30 to 240.
    for (int16_t tempo : {29, 241, 0, -140}) {
        EXPECT_EQ(music_set_tempo(tempo), E_BAD_ARG) << tempo;
        EXPECT_EQ(music_player.tempo, 140);
        EXPECT_EQ(music_player.timer_count, 2106);
    }
}

TEST_F(MusicTest, StartsIdleAtTempo120) {
    EXPECT_EQ(music_player.tempo, 120);
    EXPECT_EQ(music_player.repeat, 1);
    EXPECT_EQ(music_player.playing, 0);
    EXPECT_EQ(music_init(0), 0);  // a second init changes nothing
    EXPECT_FALSE(beeper().on);
}

TEST_F(MusicTest, StartNeedsASelectedSong) {
    EXPECT_EQ(music_start(), E_BAD_ARG);
    ASSERT_EQ(store("c*d"), 0);
    // Storing songs fetches notes but selects no song, so start still refuses.
    EXPECT_EQ(music_start(), E_BAD_ARG);
    EXPECT_EQ(music_player.playing, 0);
    // With two songs stored, the valid numbers are 1 and 2.
    for (int16_t song : {0, 3, -1}) EXPECT_EQ(music_select(song), E_BAD_ARG) << song;
    EXPECT_EQ(music_select(2), 0);
    EXPECT_EQ(music_start(), 0);
    EXPECT_EQ(music_player.playing, 1);
}

TEST_F(MusicTest, StopAndWaitWithNothingPlaying) {
    EXPECT_EQ(music_stop(), E_NOT_PLAYING);
    EXPECT_EQ(music_wait_end(), E_NOT_PLAYING);
    ASSERT_EQ(store("c"), 0);
    ASSERT_EQ(music_select(1), 0);
    // A selected song that was not started still counts as not playing.
    EXPECT_EQ(music_wait_end(), E_NOT_PLAYING);
    ASSERT_EQ(music_start(), 0);
    EXPECT_EQ(music_stop(), 0);
    EXPECT_EQ(music_stop(), E_NOT_PLAYING);
    EXPECT_FALSE(beeper().on);
}

// The songs are stored with tempo 140. A "T" in song 2 raises the player to 200, and selecting
// song 1 brings back 140, so a tempo set by one song's text does not leak into the next.
TEST_F(MusicTest, SelectUsesTheSongsOwnTempo) {
    ASSERT_EQ(store("c*t200 d*,t60 e"), 0);
    ASSERT_EQ(music_select(2), 0);
    EXPECT_EQ(music_player.tempo, 200);
    ASSERT_EQ(music_select(1), 0);
    EXPECT_EQ(music_player.tempo, 140);
    // Part 1's "T" is met when select fetches part 1's first note.
    ASSERT_EQ(music_select(3), 0);
    EXPECT_EQ(music_player.tempo, 60);
}

// The song "a4" with repeat on lasts 8 units of 60 interrupts at tempo 140.
TEST_F(MusicTest, WaitEndPlaysTheSongOnceAndPutsRepeatBack) {
    ASSERT_EQ(store("a4"), 0);
    ASSERT_EQ(music_select(1), 0);
    ASSERT_EQ(music_start(), 0);
    int64_t start = machine_now();
    ASSERT_EQ(music_wait_end(), 0);
    EXPECT_EQ(music_player.playing, 0);
    // Repeat is on at the start, so waiting must suspend it for the song to end at all, and then
    // restore it.
    EXPECT_EQ(music_player.repeat, 1);
    EXPECT_FALSE(beeper().on);
    // Nanoseconds times the clock over the timer count, divided by a second's nanoseconds, gives
    // interrupts.
    double interrupts = double(machine_now() - start) * 2457600 / 2106 / NS_PER_SECOND;
    // 8 * 60 = 480, and the tolerance of 20 is one sequencer step.
    EXPECT_NEAR(interrupts, 480, 20);
    // Nothing restarts it afterwards.
    size_t events = machine_->beep_log().size();
    machine_advance_to(machine_now() + NS_PER_SECOND);
    EXPECT_EQ(machine_->beep_log().size(), events);
}

TEST_F(MusicTest, RepeatOnPlaysOnAndRepeatOffStopsAtTheEnd) {
    ASSERT_EQ(store("a4"), 0);
    ASSERT_EQ(music_select(1), 0);
    ASSERT_EQ(music_start(), 0);
    // One pass lasts 480 * 2106 / 2457600 = 0.41 seconds, so after 2 seconds the song has started
    // over several times.
    machine_advance_to(2 * NS_PER_SECOND);
    EXPECT_EQ(music_player.playing, 1);
    EXPECT_TRUE(beeper().on);
    music_repeat_off();
    // Repeat off lets the current pass finish, which takes less than this second.
    machine_advance_to(3 * NS_PER_SECOND);
    EXPECT_EQ(music_player.playing, 0);
    EXPECT_FALSE(beeper().on);
}

TEST_F(MusicTest, SelectSilencesAPlayingSong) {
    ASSERT_EQ(store("a1*c1"), 0);
    ASSERT_EQ(music_select(1), 0);
    ASSERT_EQ(music_start(), 0);
    // A1 lasts 32 units, about 1.6 seconds, so the song is still in its first note.
    machine_advance_to(NS_PER_SECOND / 2);
    ASSERT_TRUE(beeper().on);
    ASSERT_EQ(music_select(2), 0);
    EXPECT_EQ(music_player.playing, 0);
    EXPECT_FALSE(beeper().on);
    // An unchanged log size shows that the timer no longer touches the beeper.
    size_t events = machine_->beep_log().size();
    machine_advance_to(NS_PER_SECOND);
    EXPECT_EQ(machine_->beep_log().size(), events);
    // Start plays the newly selected song from its start.
    ASSERT_EQ(music_start(), 0);
    machine_advance_to(machine_now() + NS_PER_SECOND / 10);
    // 37592 is the divisor of C in octave 2; two octaves up, in octave 4, it is a quarter of that.
    EXPECT_EQ(beeper().divisor, 37592 / 4);
}

TEST_F(MusicTest, FinishRemovesTheTimerAndTheSongs) {
    ASSERT_EQ(store("a4"), 0);
    ASSERT_EQ(music_select(1), 0);
    ASSERT_EQ(music_start(), 0);
    // Lets the song get under way, so that finish has a running timer to remove.
    machine_advance_to(NS_PER_SECOND / 10);
    music_finish();
    EXPECT_FALSE(beeper().on);
    size_t events = machine_->beep_log().size();
    machine_advance_to(NS_PER_SECOND);
    EXPECT_EQ(machine_->beep_log().size(), events);
    // The store is empty after finish, so even song 1 is no valid choice.
    EXPECT_EQ(music_select(1), E_BAD_ARG);
    EXPECT_EQ(music_start(), E_BAD_ARG);
    EXPECT_EQ(music_stop(), E_NOT_PLAYING);
}

}  // namespace
