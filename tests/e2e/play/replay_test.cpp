// A whole game played in a window and recorded replays headless to the same final screen and
// the same score file as the game itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "score/score_file.h"
#include "support/file_bytes.h"
#include "support/game_data.h"
#include "support/run_vorn.h"
#include "support/score_tables.h"
#include "support/scratch_dir.h"
#include "support/window/xvfb_display.h"

namespace {
namespace fs = std::filesystem;

// Title and listing, fast drops until the pit fills, the key after the game-over sign, a
// one-letter name and the keys that end the table: about 32 s of play.
std::string game_keys() {
    std::string keys = "5 RETURN\n6 RETURN\n";
    for (int k = 0; k < 300; ++k) {
        char line[32];
        std::snprintf(line, sizeof line, "%d.%02d SPACE\n", 7 + k / 20, k % 20 * 5);
        keys += line;
    }
    return keys + "27 RETURN\n29 v\n30 RETURN\n32 RETURN\n";
}

std::string read(const fs::path& file) {
    return file_bytes(file);
}

// A game directory with the data files, the table and the keys.
struct GameDir {
    GameDir() {
        copy_game_data(dir.path());
        std::ofstream(dir.path() / "vorn.scr", std::ios::binary) << low_score_table();
        std::ofstream(dir.path() / "keys", std::ios::binary) << game_keys();
    }
    fs::path operator/(const char* name) const { return dir.path() / name; }
    ScratchDir dir;
};

const std::vector<std::string> START = {"--time", "12:00:00", "--date", "2026-01-01"};

std::vector<std::string> with_start(std::vector<std::string> args) {
    args.insert(args.end(), START.begin(), START.end());
    return args;
}

TEST(PlayReplay, AGameRecordedInAWindowReplaysAnywhereToTheSameScreenAndScoreFile) {
    XvfbDisplay display;
    ASSERT_FALSE(display.name().empty()) << display.error();
    ScratchDir home;
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        ::setenv(name, (home.path() / name).c_str(), 1);

    GameDir played, window;
    const RunResult a =
        run_vorn(with_start({"--headless", "--keys", "keys", "--run-for", "60", "--dump-text",
                             "end.txt", "--record", "game.keys", "--lang", "en"}),
                 played.dir.path());
    ASSERT_EQ(a.exit_code, 1) << a.err;
    const std::string table = read(played / "vorn.scr");
    ASSERT_NE(table, low_score_table()) << "the game did not enter the table";

    const RunResult w = run_vorn(with_start({"--dir", ".", "--keys", "keys", "--record",
                                             "game.keys", "--free-running", "--lang", "en"}),
                                 window.dir.path());
    ASSERT_EQ(w.exit_code, 1) << w.err;
    EXPECT_EQ(read(window / "vorn.scr"), table);
    EXPECT_EQ(read(window / "game.keys"), read(played / "game.keys"))
        << "a headless run records what the window records for the same keys";

    // In an empty directory, and over the player's own table, which holds the new line by now.
    ScratchDir empty;
    fs::copy_file(window / "game.keys", empty.path() / "game.keys");
    for (const fs::path& dir : {empty.path(), window.dir.path()}) {
        const std::string own = read(dir / "vorn.scr");
        const RunResult r = run_vorn({"--headless", "--replay", "game.keys", "--run-for", "60",
                                      "--dump-text", "end.txt", "--dump-score", "end.scr"},
                                     dir);
        ASSERT_EQ(r.exit_code, 1) << r.err;
        EXPECT_EQ(read(dir / "end.scr"), table) << dir;
        // The recording names the language it was played in, and the replay shows it.
        EXPECT_EQ(read(dir / "end.txt"), read(played / "end.txt")) << dir;
        EXPECT_EQ(read(dir / "vorn.scr"), own) << "the replay touched the player's file";
    }
    EXPECT_FALSE(fs::exists(empty.path() / "vorn.scr"));
}

// Keys a script holds past the run's end were never played: the recording ends with the run.
TEST(PlayReplay, ARecordingEndsWhereTheRunEnded) {
    GameDir plain, longer;
    std::ofstream(longer / "keys", std::ios::binary | std::ios::app)
        << "200 RETURN\n900 SPACE\n3600 RETURN\n";
    for (GameDir* dir : {&plain, &longer}) {
        const RunResult r = run_vorn(
            with_start({"--headless", "--keys", "keys", "--record", "game.keys", "--lang", "en"}),
            dir->dir.path());
        ASSERT_EQ(r.exit_code, 1) << r.err;
    }
    EXPECT_EQ(read(longer / "game.keys"), read(plain / "game.keys"));
}

TEST(PlayReplay, AFileThatIsNoRecordingIsRefusedClearly) {
    GameDir dir;
    const RunResult r = run_vorn({"--headless", "--replay", "keys"}, dir.dir.path());
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.err.find("not a vorn recording"), std::string::npos) << r.err;
    const RunResult missing = run_vorn({"--headless", "--replay", "nothing.keys"}, dir.dir.path());
    EXPECT_EQ(missing.exit_code, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

}  // namespace
