// Movies RetroArch records from the core's start: the playback enters the keys the core kept,
// whatever RetroArch plays back of the pad, and then the pad is the player's again.
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/libretro/libretro_core.h"
#include "unit/libretro/retro_test_host.h"

namespace {

const GameSession& session() {
    return *libretro_core().session();
}

// Into the game on the pad, a move typed on the keyboard, more on the pad.
void record_a_game(RetroTestHost& host) {
    host.run(290);
    host.press(pad(RETRO_DEVICE_ID_JOYPAD_START));
    host.run(120);
    host.press(pad(RETRO_DEVICE_ID_JOYPAD_START));
    host.run(300);
    host.keyboard(true, RETROK_LEFT, 0, 0);
    host.run(30);
    for (uint16_t b : {pad(RETRO_DEVICE_ID_JOYPAD_B), pad(RETRO_DEVICE_ID_JOYPAD_RIGHT)}) {
        host.press(b);
        host.run(40);
    }
}

// RetroArch started again on the same folders, not yet run.
void restart() {
    retro_unload_game();
    ASSERT_TRUE(retro_load_game(nullptr));
}

TEST(Movie, PlaysBackTheKeysTheCoreKeptNotWhatRetroArchPlaysBackOfThePad) {
    RetroTestHost host;
    const std::vector<uint8_t> start = host.save_state();  // as RetroArch begins to record
    record_a_game(host);
    const std::vector<uint32_t> recorded = libretro_core().frame();
    const uint64_t frames = session().frames();
    const size_t keys = session().keys().size();
    restart();
    ASSERT_TRUE(host.load_state(start));
    EXPECT_TRUE(host.messages.empty()) << host.messages.back();
    // A pad played back out of step: held Right and Start would move and pause.
    host.held = pad(RETRO_DEVICE_ID_JOYPAD_RIGHT) | pad(RETRO_DEVICE_ID_JOYPAD_START);
    host.run(int(frames));
    host.held = 0;
    EXPECT_TRUE(libretro_core().frame() == recorded);
    ASSERT_EQ(session().keys().size(), keys);
    host.press(pad(RETRO_DEVICE_ID_JOYPAD_LEFT));
    EXPECT_EQ(session().keys().size(), keys + 1);
}

TEST(Movie, AStateTakenDuringThePlaybackHoldsOnlyTheKeysSoFar) {
    RetroTestHost host;
    const std::vector<uint8_t> start = host.save_state();
    record_a_game(host);
    const size_t keys = session().keys().size();
    restart();
    ASSERT_TRUE(host.load_state(start));
    host.run(300);
    const std::vector<uint8_t> midway = host.save_state();
    const std::vector<uint32_t> picture = libretro_core().frame();
    ASSERT_TRUE(host.load_state(midway));
    EXPECT_LT(session().keys().size(), keys);
    EXPECT_TRUE(libretro_core().frame() == picture);
}

TEST(Movie, WithoutItsKeptKeysAMoviePlaysThePadAndSaysSo) {
    RetroTestHost host;
    const std::vector<uint8_t> start = host.save_state();
    record_a_game(host);
    restart();
    std::filesystem::remove_all(host.save.path() / "vorn" / "movies");
    ASSERT_TRUE(host.load_state(start));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find("keys of this movie are not"), std::string::npos);
    host.run(10);
    host.press(pad(RETRO_DEVICE_ID_JOYPAD_START));
    EXPECT_EQ(session().keys().size(), 1u);
}

TEST(Movie, OnlyAStateBeforeTheFirstFrameBeginsOne) {
    RetroTestHost host;
    host.run();
    host.save_state();
    EXPECT_FALSE(std::filesystem::exists(host.save.path() / "vorn" / "movies"));
}

}  // namespace
