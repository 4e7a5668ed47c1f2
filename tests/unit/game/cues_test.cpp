/*
 * Runs the beeper cue and the key flush as game code on the emulated machine, then judges them by
 * its clock, its beeper log and what is left in the key queue.
 */
#include "game/cues.h"

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/keyboard.h"
#include "platform/machine_time.h"

namespace {

using CuesTest = GameTest;

TEST_F(CuesTest, ToneSoundsThenPauses20Ms) {
    int64_t spent_click = 0, spent_tone = 0;
    run([&] {
        int64_t t0 = machine_now();
        tone(2000, 0);
        spent_click = machine_now() - t0;
        t0 = machine_now();
        tone(440, 100);
        spent_tone = machine_now() - t0;
    });
    EXPECT_EQ(sounds_in(machine_->beep_log()),
              (std::vector<Sound>{tone_sound(2000, 0), tone_sound(440, 100)}));
    // A zero length still logs a 0 ms click, and the call costs just the pause.
    EXPECT_EQ(spent_click, 20'000'000);
    EXPECT_EQ(spent_tone, 120'000'000);
}

TEST_F(CuesTest, FlushKeysDropsWhatWaits) {
    for (uint8_t c : {'a', 'b', 'c'}) machine_->schedule_key(0, HostKey{HostKeyKind::BYTE, c});
    int left = -1;
    run([&] {
        flush_keys();
        left = key_waiting();
    });
    EXPECT_EQ(left, 0);
}

}  // namespace
