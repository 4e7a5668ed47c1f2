// A whole game headless: title, listing, play, game over, a typed name, the rewritten table.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "score/score_file.h"
#include "score_game_keys.h"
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

void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A line of an earlier game, as the table holds it.
std::string old_line(int i, int32_t score) {
    char name[8];
    snprintf(name, sizeof name, "p%d", i);
    char line[SCORE_SLOT_BYTES];
    format_score_line(line, name, score, 5, 2, 30, 2025, 12, 24, 18, 30, 0, "KQX");
    return line;
}

std::string crlf(std::string line) {
    // The line must end in "\n": the "\r" goes in front of that last character, so "KQX\n" becomes
    // "KQX\r\n".
    return line.insert(line.size() - 1, "\r");
}

// The name "vrnゆ", the last character through the input method.
std::string key_script() {
    // The TEXT bytes are the UTF-8 form of the character; the score file is expected to hold it as
    // the two bytes 82 E4.
    return score_game_keys("62 v\n62.1 r\n62.2 n\n62.3 TEXT \xE3\x82\x86\n");
}

TEST(ScoreGame, TypedNameEntersTheTableAndTheFile) {
    ScratchDir dir;
    copy_game_data(dir.path());
    // Highest first, so a line's index is also its place in the table.
    const int32_t scores[10] = {5000, 4000, 3000, 2000, 1000, 500, 100, 50, 10, 0};
    std::vector<std::string> old;
    std::string file;
    for (int i = 0; i < 10; ++i) {
        old.push_back(old_line(i, scores[i]));
        file += crlf(old.back());
    }
    write_bytes(dir.path() / "vorn.scr", file);
    write_bytes(dir.path() / "keys.txt", key_script());

    RunResult run =
        run_vorn({"--headless", "--dir", dir.path().string(), "--time", "12:00:00", "--date",
                  "2026-01-01", "--keys", "keys.txt", "--run-for", "100", "--dump-text",
                  "final.txt", "--shot", "62.25:entry.png", "--shot", "64:table.png"},
                 dir.path());
    ASSERT_EQ(run.exit_code, 1) << run.err;

    // The game this script plays: 108 points, level 4, chain 2, 12 blocks; input began at 60 s.
    const char* name = "vrn\x82\xE4";
    char code[3];
    // The code is computed from the same values as the entry below, so the expected line agrees
    // with itself.
    check_code(name, 108, 4, 2, 12, code);
    char entry[SCORE_SLOT_BYTES];
    // The clock starts at 12:00:00 and input begins 60 s later, which gives the 12:01:00 here.
    format_score_line(entry, name, 108, 4, 2, 12, 2026, 1, 1, 12, 1, 0, code);
    std::vector<std::string> table(old.begin(), old.begin() + 6);
    table.push_back(entry);
    table.insert(table.end(), old.begin() + 6, old.begin() + 9);

    std::string expected;
    for (const std::string& line : table) expected += crlf(line);
    // Comparing the whole file also catches a wrong order, a lost "\r" or leftover bytes at the
    // end.
    EXPECT_EQ(read_bytes(dir.path() / "vorn.scr"), expected);

    const std::string dump = read_bytes(dir.path() / "final.txt");
    EXPECT_EQ(dump_row(dump, 4), "　　　　　　　　      　　        スコアだよ～ん");
    for (int i = 0; i < 10; ++i) {
        // Drops the "\n" that a table line carries and a dump row does not.
        std::string text = table[i].substr(0, table[i].size() - 1);
        // The dump is UTF-8, so the five name bytes (three letters and one double-byte character)
        // are swapped for their UTF-8 spelling.
        if (i == 6) text.replace(text.find(name), 5, "vrnゆ");
        char head[16];
        snprintf(head, sizeof head, "      %2d ", i + 1);
        // Ranks 1 to 10 stand on rows 6 to 15; the new entry, i = 6, is rank 7 on row 12.
        EXPECT_EQ(dump_row(dump, 6 + i), head + std::string("位  ") + text) << "rank " << i + 1;
    }
    EXPECT_EQ(dump_row(dump, 18),
              "（順位 名前 ｽｺｱ ﾚﾍﾞﾙ 最大連鎖数 消したﾌﾞﾛｯｸ 日 時間 パスワード の形式っす(^^;）");
}

}  // namespace
