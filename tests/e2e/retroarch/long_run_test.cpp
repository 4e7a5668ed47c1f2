// Long runs in the real RetroArch: rewind and run-ahead keep pace after ten minutes of machine
// time, and a state of an hour's run comes back in a RetroArch started again. The long runs are
// states made here (RetroArch loads them by playing the run again, as for any state from
// another process), not minutes of waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "e2e/retroarch/retroarch_checks.h"
#include "e2e/retroarch/retroarch_session.h"
#include "frontend/libretro/libretro_core.h"
#include "support/window/display_test.h"
#include "unit/libretro/retro_test_host.h"

namespace fs = std::filesystem;

namespace {

constexpr double FPS = 24830.0 / 440.0;

// A state `minutes` into a run: through the title into a game with a few moves and drops, which
// then goes on alone (to its end and the name entry) with no more keys.
std::vector<uint8_t> long_run_state(int minutes) {
    RetroTestHost host;
    for (uint64_t f = 0; f < 1000; ++f) {
        static constexpr unsigned moves[] = {RETRO_DEVICE_ID_JOYPAD_LEFT, RETRO_DEVICE_ID_JOYPAD_B,
                                             RETRO_DEVICE_ID_JOYPAD_RIGHT,
                                             RETRO_DEVICE_ID_JOYPAD_A};
        host.held = f == 290 || f == 410      ? pad(RETRO_DEVICE_ID_JOYPAD_START)
                    : f >= 700 && f % 14 == 0 ? pad(moves[(f / 14) % 4])
                                              : 0;
        host.run();
    }
    const std::vector<uint8_t> now = host.save_state();
    SaveState state;
    std::string error;
    EXPECT_TRUE(save_state_read(now.data(), now.size(), state, error)) << error;
    state.frames = uint64_t(minutes * 60 * FPS);
    std::vector<uint8_t> bytes(SAVE_STATE_BYTES);
    EXPECT_TRUE(save_state_write(state, bytes.data(), bytes.size()));
    return bytes;
}

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

fs::path slot_file(const RetroArchSession& ra, int slot) {
    return ra.state_file().string() + (slot ? std::to_string(slot) : "");
}

// Loads the state of slot 1 and leaves RetroArch at slot 1.
void load_slot_one(const RetroArchSession& ra) {
    EXPECT_TRUE(ra.await_playing());
    ra.command("STATE_SLOT_PLUS");
    sleep_ms(200);
    ra.command("LOAD_STATE");
}

// RetroArch's hotkeys on keys the game does not read.
const std::string HOTKEYS =
    "input_save_state = \"f3\"\ninput_load_state = \"f4\"\ninput_state_slot_increase = "
    "\"f7\"\ninput_state_slot_decrease = \"nul\"\ninput_fps_toggle = \"nul\"\n"
    "input_rewind = \"f6\"\n";

// A long run as a state in slot 1, loaded and played on for `ms`; then the states of slot 2
// and, after `between`, of slot 3 saved: their frames, and the wall time from one to the other.
struct TwoSaves {
    uint64_t first = 0, second = 0;
    double seconds = 0;
};
TwoSaves two_saves(RetroArchSession& ra, int minutes, int ms, const std::string& config,
                   const std::function<void()>& between) {
    ra.put_state(1, long_run_state(minutes));
    TwoSaves saves;
    const RunResult r = ra.run(ra.with_config(HOTKEYS + config), [&] {
        EXPECT_TRUE(ra.await_playing());
        ra.hold_key("F7");
        ra.hold_key("F4");
        sleep_ms(ms);
        ra.hold_key("F7");
        const auto first = ra.hold_key("F3");
        between();
        ra.hold_key("F7");
        const auto second = ra.hold_key("F3");
        saves.seconds = std::chrono::duration<double>(second - first).count();
        await_file(slot_file(ra, 3), [&] { ra.hold_key("F3"); });
        await_file(slot_file(ra, 2), [] {});
        ra.hold_key("Escape");
    });
    EXPECT_EQ(r.exit_code, 0) << r.err;
    saves.first = read_state(slot_file(ra, 2)).frames;
    saves.second = read_state(slot_file(ra, 3)).frames;
    return saves;
}

using RetroArchLongRun = DisplayTest;

// RetroArch steps back one frame for each frame it shows while the key is held, so five
// seconds back take at least five seconds. The frames played on between the saves and the key
// (at the game's pace) are added back to the frames gone back; without them it is a little less.
TEST_F(RetroArchLongRun, RewindAfterTenMinutesGoesBackAsFastAsTheGamePlays) {
    RetroArchSession ra;
    double held = 0;
    const TwoSaves saves = two_saves(
        ra, 10, 7000,  // the rewind buffer fills
        "rewind_enable = \"true\"\nrewind_granularity = \"1\"\nrewind_buffer_size = \"512\"\n",
        [&] { held = seconds_since(ra.hold_key("F6", 5500)); });
    ASSERT_GT(saves.first, saves.second);
    const double plain = double(saves.first - saves.second) / FPS;
    const double back = plain + (saves.seconds - held);
    std::printf("rewound %.2f s of machine time (%.2f s between the saves) in %.2f s held\n", back,
                plain, held);
    EXPECT_GE(back, 5.0);
    EXPECT_LE(held, 5.8);
}

// Frames a second over four seconds of wall time, by the frames of two states. Nothing is pressed:
// with run-ahead RetroArch 1.14 loses the remote pad's buttons as it loses its commands, and the
// keys xdotool sends reach its hotkeys but not the core, so a second instance is never brought
// back in step with the first here.
double frames_a_second_with_run_ahead(bool second_instance) {
    RetroArchSession ra;
    const TwoSaves saves = two_saves(
        ra, 10, 1500,
        std::string("run_ahead_enabled = \"true\"\nrun_ahead_frames = \"1\"\n") +
            "run_ahead_secondary_instance = \"" + (second_instance ? "true" : "false") + "\"\n",
        [] { sleep_ms(4000); });
    EXPECT_GT(saves.second, saves.first);
    const double rate = double(saves.second - saves.first) / saves.seconds;
    std::printf("run-ahead 1 after 10 minutes (%s instance): %.1f frames a second\n",
                second_instance ? "second" : "one", rate);
    return rate;
}

TEST_F(RetroArchLongRun, RunAheadOfAFrameAfterTenMinutesKeepsFullSpeed) {
    EXPECT_GE(frames_a_second_with_run_ahead(false), 52.0);
}

TEST_F(RetroArchLongRun, RunAheadInASecondInstanceAfterTenMinutes) {
    EXPECT_GE(frames_a_second_with_run_ahead(true), 52.0);
}

// An hour's state, loaded and played on, saved; RetroArch started again loads that file and
// shows the run where it was: the headless program's frame of the same run at that time.
TEST_F(RetroArchLongRun, AnHoursStateSavedToDiskLoadsInARestartedRetroArch) {
    RetroArchSession ra;
    ra.put_state(1, long_run_state(60));
    const RunResult saved = ra.run({}, [&] {
        load_slot_one(ra);
        sleep_ms(1500);
        ra.command("STATE_SLOT_MINUS");
        sleep_ms(20);
        ra.command("SAVE_STATE");
        sleep_ms(40);
        ra.command("SCREENSHOT");
        await_file(slot_file(ra, 0), [&] { ra.command("SAVE_STATE"); });
        await_file([&] { return newest_png(ra.shots()); }, [&] { ra.command("SCREENSHOT"); });
        ra.command("QUIT");
    });
    ASSERT_EQ(saved.exit_code, 0) << saved.err;
    const fs::path before = newest_png(ra.shots());
    ASSERT_FALSE(before.empty());
    const SaveState state = with_key_times(read_state(slot_file(ra, 0)), ra.dir());
    ASSERT_GE(state.frames, uint64_t(60 * 60 * FPS));
    EXPECT_GE(matching_frame(before, ra.dir(), state, state.frames - 1), 0);

    // The run waits at its end by then: the state loaded shows that picture again.
    const fs::path kept = ra.dir() / "before.png";
    fs::rename(before, kept);
    const RunResult loaded = ra.run({}, [&] {
        EXPECT_TRUE(ra.await_playing());
        ra.command("LOAD_STATE");
        sleep_ms(1500);
        ra.command("SCREENSHOT");
        await_file([&] { return newest_png(ra.shots()); }, [&] { ra.command("SCREENSHOT"); });
        ra.command("QUIT");
    });
    ASSERT_EQ(loaded.exit_code, 0) << loaded.err;
    const fs::path after = newest_png(ra.shots());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(differing_pixels(after, kept), 0);
}

}  // namespace
