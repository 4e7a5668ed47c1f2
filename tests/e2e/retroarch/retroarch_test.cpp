// The core in the real RetroArch: its frames are the headless program's frames at the same
// machine times, a BSV recording plays back to the same screen, and a state loads back.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "e2e/retroarch/retroarch_checks.h"
#include "e2e/retroarch/retroarch_session.h"
#include "frontend/common/key_script.h"
#include "frontend/common/language_choice.h"
#include "frontend/libretro/libretro_core.h"
#include "frontend/libretro/save_state.h"
#include "game/main_loop.h"
#include "support/game_data.h"
#include "support/window/display_test.h"

namespace fs = std::filesystem;

namespace {

// The one file in `dir`; empty when there is not exactly one.
fs::path only_file(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) files.push_back(e.path());
    EXPECT_EQ(files.size(), 1u) << dir;
    return files.size() == 1 ? files[0] : fs::path();
}

using RetroArchRun = DisplayTest;

TEST_F(RetroArchRun, TheTitleIsTheHeadlessFrameAtTheSameMachineTime) {
    RetroArchSession ra;
    const fs::path shot = ra.shots() / "title.png";
    const RunResult r = ra.run_free(
        {"--max-frames=300", "--max-frames-ss", "--max-frames-ss-path=" + shot.string()});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    SaveState none;
    none.start.language = Language::EN;  // RetroArch's own language here
    // Frame 300 shows machine time of retrace 299; the title does not depend on the clock.
    EXPECT_EQ(differing_pixels(shot, headless_frame(ra.dir(), none, 299)), 0);
}

std::function<fs::path()> newest_png_of(const RetroArchSession& ra) {
    return [&ra] { return newest_png(ra.shots()); };
}

// Through the title (which takes keys once its opening has played) into the game with the pad,
// then a move and a cycle: about 12 seconds.
void into_the_game(const RetroArchSession& ra) {
    sleep_ms(6000);
    for (int i = 0; i < 2; ++i) {
        ra.press(RETRO_DEVICE_ID_JOYPAD_START);
        sleep_ms(2500);
    }
    ra.press(RETRO_DEVICE_ID_JOYPAD_LEFT);
    ra.press(RETRO_DEVICE_ID_JOYPAD_B);
}

// The frame among the few around frame k of the state's run (no keys came near it) that the

TEST_F(RetroArchRun, PlayIsTheHeadlessFrameAndAStateLoadsBackToIt) {
    RetroArchSession ra;
    // RetroArch takes no state while paused: the picture comes a frame or two from the state.
    const RunResult played = ra.run({}, [&] {
        into_the_game(ra);
        sleep_ms(500);
        ra.command("SAVE_STATE");
        sleep_ms(40);
        ra.command("SCREENSHOT");
        // RetroArch writes both in the background, and a busy machine takes its time.
        await_file(ra.state_file(), [&] { ra.command("SAVE_STATE"); });
        await_file(newest_png_of(ra), [&] { ra.command("SCREENSHOT"); });
        ra.command("QUIT");
    });
    ASSERT_EQ(played.exit_code, 0) << played.err;
    const fs::path picture = newest_png(ra.shots());
    ASSERT_FALSE(picture.empty());
    const SaveState state = with_key_times(read_state(ra.state_file()), ra.dir());
    ASSERT_GE(state.keys.size(), 4u);
    EXPECT_GE(matching_frame(picture, ra.dir(), state, state.frames - 1), 0);

    // Loaded into a fresh RetroArch, the state goes on from its run: a state saved a moment
    // later has its start and keys, and more frames.
    fs::rename(ra.state_file(), ra.state_file().string() + "1");
    const RunResult loaded = ra.run({}, [&] {
        EXPECT_TRUE(ra.await_playing());
        ra.command("STATE_SLOT_PLUS");
        sleep_ms(200);
        ra.command("LOAD_STATE");
        sleep_ms(800);
        ra.command("STATE_SLOT_MINUS");
        sleep_ms(200);
        ra.command("SAVE_STATE");
        await_file(ra.state_file(), [&] { ra.command("SAVE_STATE"); });
        ra.command("QUIT");
    });
    ASSERT_EQ(loaded.exit_code, 0) << loaded.err;
    const SaveState again = with_key_times(read_state(ra.state_file()), ra.dir());
    EXPECT_EQ(again.start.start.second, state.start.start.second);
    EXPECT_EQ(again.start.start.minute, state.start.start.minute);
    EXPECT_EQ(again.keys.size(), state.keys.size());
    EXPECT_GT(again.frames, state.frames);
}

TEST_F(RetroArchRun, ARecordedGamePlaysBackToTheSameScreen) {
    RetroArchSession ra;
    const fs::path movie = ra.dir() / "game.bsv";
    const std::string frames = "--max-frames=900";
    const fs::path recorded = ra.shots() / "recorded.png";
    const RunResult r = ra.run({"--bsvrecord", movie.string(), frames, "--max-frames-ss",
                                "--max-frames-ss-path=" + recorded.string()},
                               [&] { into_the_game(ra); });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // The movie starts from the core's state at its first frame; the core kept its keys.
    std::vector<fs::path> replayed;
    for (int i = 0; i < 2; ++i) {
        replayed.push_back(ra.shots() / ("replayed-" + std::to_string(i) + ".png"));
        const RunResult p = ra.run_free({"--bsvplay", movie.string(), frames, "--max-frames-ss",
                                         "--max-frames-ss-path=" + replayed.back().string()});
        ASSERT_EQ(p.exit_code, 0) << p.err;
    }
    EXPECT_EQ(differing_pixels(recorded, replayed[0]), 0);
    EXPECT_EQ(differing_pixels(replayed[0], replayed[1]), 0);
    // What was recorded is the headless program's game with those keys, in play by then.
    const SaveState kept = read_state(only_file(ra.dir() / "save" / "vorn" / "movies"));
    ASSERT_GE(kept.keys.size(), 4u);
    EXPECT_EQ(differing_pixels(recorded, headless_frame(ra.dir(), kept, 899)), 0);
    SaveState none;
    none.start.language = Language::EN;
    EXPECT_GT(differing_pixels(recorded, headless_frame(ra.dir(), none, 899)), 1000);
}

}  // namespace
namespace {
// The X display as it shows now, RetroArch's menu included (its own screenshots show the game).
void grab_display(const fs::path& png) {
    sleep_ms(600);
    ASSERT_EQ(std::system(("import -window root " + png.string()).c_str()), 0);
}

void menu(const RetroArchSession& ra, const char* command, int times = 1) {
    for (int i = 0; i < times; ++i) {
        ra.command(command);
        sleep_ms(150);
    }
}

// Quick Menu, then Controls and its first port, then the second (which the core does not read).
TEST_F(RetroArchRun, TheControlsMenuNamesTheButtonsOfTheOnePort) {
    RetroArchSession ra;
    const fs::path first = ra.dir() / "port1.png", second = ra.dir() / "port2.png";
    const RunResult r = ra.run({}, [&] {
        EXPECT_TRUE(ra.await_playing());
        sleep_ms(1000);
        menu(ra, "MENU_TOGGLE");
        menu(ra, "MENU_DOWN", 9);  // Controls
        menu(ra, "MENU_A");
        menu(ra, "MENU_DOWN", 2);  // Port 1 Controls
        menu(ra, "MENU_A");
        grab_display(first);
        menu(ra, "MENU_B");
        menu(ra, "MENU_DOWN");
        menu(ra, "MENU_A");
        grab_display(second);
        ra.command("QUIT");
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    // VORN_KEEP_SHOTS=FILE keeps the first port's screen to look at.
    if (const char* keep = std::getenv("VORN_KEEP_SHOTS")) fs::copy_file(first, keep);
    // The same menu but for the right-hand column: the buttons' names, where port 2 has "---".
    EXPECT_GT(differing_pixels(first, second), 5000);
}

// Core Options, the language changed, Restart in the same visit of the menu: the run that
// starts is in the new language (RetroArch's own is English here).
TEST_F(RetroArchRun, ALanguageChangedBeforeARestartPlaysAtTheRestart) {
    RetroArchSession ra;
    const RunResult r = ra.run({}, [&] {
        EXPECT_TRUE(ra.await_playing());
        sleep_ms(1000);
        menu(ra, "MENU_TOGGLE");
        menu(ra, "MENU_DOWN", 8);  // Core Options
        menu(ra, "MENU_A");
        menu(ra, "MENU_DOWN");  // Machine and language
        menu(ra, "MENU_A");
        menu(ra, "MENU_DOWN", 2);  // Language: auto, then Japanese
        menu(ra, "MENU_RIGHT");
        menu(ra, "MENU_B", 2);
        menu(ra, "MENU_UP", 7);  // Restart
        menu(ra, "MENU_A");
        sleep_ms(1500);
        ra.command("SAVE_STATE");
        await_file(ra.state_file(), [&] { ra.command("SAVE_STATE"); });
        ra.command("QUIT");
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_state(ra.state_file()).start.language, Language::JA);
}
}  // namespace
