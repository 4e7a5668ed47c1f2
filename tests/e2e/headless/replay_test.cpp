/*
 * Plays one key script twice, each time in a HeadlessRun of its own, and expects the files left by
 * both runs to match. The first test drives the real game through play(), the second the probe
 * program, whose echo includes machine times.
 */
#include <gtest/gtest.h>

#include "headless_fixture.h"
#include "support/game_data.h"

namespace {
// One play of the real game from a fixed time of day: keys that move, cycle and drop pieces.
const char* GAME_SCRIPT =
    "3 SPACE\n6 RETURN\n8 SPACE\n9 4\n9.5 6\n10 8\n10.5 2\n12 6\n12.2 6\n13 2\n15 4\n16 2\n"
    "18 8\n18.5 2\n21 2\n24 2\n";

RunResult play(HeadlessRun& run) {
    copy_game_data(run.dir.path());
    run.write("keys.txt", GAME_SCRIPT);
    // Both runs get the same clock and date, so neither depends on when the test is started. The
    // 30 seconds outlast the last key, at 24.
    return run_vorn(
        {"--headless", "--time", "09:30:00", "--date", "2026-03-14", "--keys", "keys.txt",
         "--run-for", "30", "--dump-text", "t.txt", "--png", "p.png", "--wav", "w.wav"},
        run.dir.path());
}

TEST(Replay, TheSameScriptGivesTheSameScreenPictureAndSound) {
    HeadlessRun first, second;
    const RunResult a = play(first);
    const RunResult b = play(second);
    EXPECT_EQ(a.exit_code, b.exit_code);
    EXPECT_EQ(first.read("t.txt"), second.read("t.txt"));
    EXPECT_EQ(first.read("p.png"), second.read("p.png"));
    EXPECT_EQ(first.read("w.wav"), second.read("w.wav"));
    EXPECT_EQ(first.read("vorn.scr"), second.read("vorn.scr"));
}

TEST(Replay, TheProbesEchoIsTheSameTwice) {
    HeadlessRun first, second;
    // The closing b makes the probe beep for 200 ms, which gives the WAVs a tone to compare.
    const char* script = "0.1 TEXT テスト\n0.2 UP\n0.3 STOP\n0.4 CTRL-C\n0.5 b\n";
    first.probe(script, {"--run-for", "2", "--dump-text", "t.txt", "--wav", "w.wav"});
    second.probe(script, {"--run-for", "2", "--dump-text", "t.txt", "--wav", "w.wav"});
    EXPECT_EQ(first.read("t.txt"), second.read("t.txt"));
    EXPECT_EQ(first.read("w.wav"), second.read("w.wav"));
}
}  // namespace
