// Whole games headless from a fixed time of day, and the STOP key at every stage of a run.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/glyph_memory.h"
#include "score/score_file.h"
#include "support/game_data.h"
#include "support/run_vorn.h"
#include "support/scratch_dir.h"
#include "support/text_dump.h"

namespace {

namespace fs = std::filesystem;

std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The two keys of the title, then `moves` for each piece, 0.1 s apart, a piece every 0.5 s;
// nothing more after 72 s, so the run waits at the game-over sign.
std::string play_script(const std::vector<std::string>& moves, const std::string& extra = "") {
    std::string script = "5 RETURN\n7 RETURN\n";
    for (int k = 0; k < 120; ++k)
        for (size_t i = 0; i < moves.size(); ++i) {
            char line[48];
            snprintf(line, sizeof line, "%d.%d %s\n", 12 + k / 2, int(k % 2 * 5 + i),
                     moves[i].c_str());
            script += line;
        }
    return script + extra;
}

const std::vector<std::string> TO_THE_LEFT = {"4", "SPACE"};
const std::vector<std::string> RIGHT_CYCLE_DOWN = {"RIGHT", "UP", "DOWN", "DOWN"};

// Ten lines of 0 points: any game with points would enter this table.
std::string zero_table() {
    std::string file;
    for (int i = 0; i < SCORE_LINES; ++i) {
        char code[3];
        check_code("zero", 0, 1, 0, 0, code);
        char line[SCORE_SLOT_BYTES];
        format_score_line(line, "zero", 0, 1, 0, 0, 2025, 12, 24, 18, 30, 0, code);
        std::string text(line);
        file += text.insert(text.size() - 1, "\r");
    }
    return file;
}

struct Game {
    RunResult run;
    std::string dump;
    std::string wav;
    std::string score_file;
};

// With `ranking_table` the score file holds zero_table(), else the game creates its own.
Game play(const std::string& time, const std::string& script, const std::string& run_for,
          bool ranking_table = true) {
    ScratchDir dir;
    copy_game_data(dir.path());
    std::ofstream(dir.path() / "keys.txt") << script;
    if (ranking_table) std::ofstream(dir.path() / "vorn.scr", std::ios::binary) << zero_table();
    Game game;
    game.run =
        run_vorn({"--headless", "--dir", dir.path().string(), "--time", time, "--keys", "keys.txt",
                  "--run-for", run_for, "--dump-text", "screen.txt", "--wav", "sound.wav"},
                 dir.path());
    game.dump = read_bytes(dir.path() / "screen.txt");
    game.wav = read_bytes(dir.path() / "sound.wav");
    game.score_file = read_bytes(dir.path() / "vorn.scr");
    return game;
}

const std::string SEP = glyph_utf8(0xEBBB);

struct GameCase {
    const char* time;
    std::vector<std::string> moves;
    const char* level;
    const char* score;
    const char* points;  // of the last landing, not added to the score at game over
    const char* chain;
    const char* blocks;
    const char* entry;  // score, level, max chain and blocks cleared in the score file
};

const GameCase GAMES[] = {
    {"12:00:00", TO_THE_LEFT, "4", "108", "0", "0", "12", "00000108 004 02 0012"},
    {"12:34:56", RIGHT_CYCLE_DOWN, "10", "3298", "0", "0", "101", "00003298 010 04 0101"},
};

TEST(GameEnd, WholeGamesStopAtTheGameOverSign) {
    std::string sign;
    for (uint16_t code = 0xEBD1; code <= 0xEBD6; ++code) sign += glyph_utf8(code);
    for (const GameCase& g : GAMES) {
        Game game = play(g.time, play_script(g.moves), "150");
        ASSERT_EQ(game.run.exit_code, 124) << game.run.err;
        EXPECT_EQ(dump_row(game.dump, 20), std::string(29, ' ') + sign) << g.time;
        auto pad = [](const char* n, size_t w) { return std::string(w - strlen(n), ' ') + n; };
        const std::pair<int, std::string> panel[] = {
            {4, "Next:  "},
            {6, "Level " + pad(g.level, 2)},
            {8, SEP + "    " + pad(g.score, 8) + " 点"},
            {10, "追加ﾎﾟｲﾝﾄ" + SEP + "  " + pad(g.points, 7) + " 点"},
            {12, "連鎖" + SEP + "           " + pad(g.chain, 3) + " 回"},
            {14, "消したブロック" + SEP + pad(g.blocks, 4) + " 個"},
        };
        for (const auto& [row, text] : panel)
            EXPECT_NE(dump_row(game.dump, row).find(text), std::string::npos)
                << g.time << ": " << dump_row(game.dump, row);
    }
}

// A key after the sign, the name "go" and the key that ends the table.
TEST(GameEnd, AKeyAfterTheSignLeadsToScoreEntryAndTheBanner) {
    for (const GameCase& g : GAMES) {
        Game game = play(
            g.time, play_script(g.moves, "150 RETURN\n152 g\n152.1 o\n153 RETURN\n155 RETURN\n"),
            "300");
        ASSERT_EQ(game.run.exit_code, 1) << game.run.err;
        EXPECT_NE(game.dump.find("\nvorn: 遊んでくれてありがとう。またね！\n"), std::string::npos)
            << game.dump;
        EXPECT_NE(game.score_file.find(std::string(" go ") + g.entry), std::string::npos)
            << game.score_file;
        EXPECT_LT(game.score_file.find(" go "), game.score_file.find("zero"));
    }
}

// The pieces depend on hour + minute + second only: 12:34:56 and 13:33:56 both seed 102. The
// game's own table takes no entry: no name entry waits for keys.
TEST(GameEnd, SameSeedPlaysTheSameGame) {
    Game a = play("12:34:56", play_script(TO_THE_LEFT), "150", false);
    Game b = play("13:33:56", play_script(TO_THE_LEFT), "150", false);
    Game c = play("12:34:57", play_script(TO_THE_LEFT), "150", false);
    EXPECT_EQ(a.dump, b.dump);
    EXPECT_EQ(a.wav, b.wav);
    EXPECT_NE(a.dump, c.dump);
}

struct StopCase {
    const char* when;
    const char* keys;
};

// STOP or Ctrl-C at every stage ends the run at once, with no score entry.
TEST(StopKey, EndsTheRunFromAnywhere) {
    const StopCase cases[] = {
        {"title animation", "3 STOP\n"},
        {"title key wait, read as a key", "5 CTRL-C\n"},
        {"opening song in the first resolution", "5 RETURN\n7 RETURN\n10 STOP\n"},
        {"steering", "5 RETURN\n7 RETURN\n14 STOP\n"},
        {"steering, read as a key", "5 RETURN\n7 RETURN\n14 CTRL-C\n"},
        {"game-over wait", nullptr},
    };
    const std::string message = "うわーー ストップキーが押された～～ 強制終了します";
    for (const StopCase& c : cases) {
        std::string script = c.keys ? c.keys : play_script(TO_THE_LEFT, "150 STOP\n");
        Game game = play("12:00:00", script, "300");
        EXPECT_EQ(game.run.exit_code, 1) << c.when << game.run.err;
        EXPECT_EQ(dump_row(game.dump, 1), message) << c.when;
        EXPECT_EQ(dump_row(game.dump, 2), "vorn: 遊んでくれてありがとう。またね！") << c.when;
        EXPECT_EQ(game.score_file, zero_table()) << c.when;
    }
}

}  // namespace
