// A game whose score cannot be saved: the old table stays, the run says why on stderr and ends
// with exit code 3, whatever stood in the way.
#include <gtest/gtest.h>

#include "../score/score_game_keys.h"
#include "files_fixture.h"

namespace {

using namespace files_e2e;

std::string typed_game() {
    return score_game_keys("62 a\n62.1 b\n62.2 c\n");
}

// Ten lines of 50 points, CR LF each: a game of 108 points enters at the top.
std::string low_table() {
    std::string line =
        " " + std::string(13, ' ') + "old 00000050 001 01 0005 2025/01/01 00:00:00 AAA\r\n";
    std::string table;
    for (int i = 0; i < 10; ++i) table += line;
    return table;
}

TEST(SaveFailureE2e, AFailedSaveEndsTheRunWithExit3AndSaysWhy) {
    GameDir dir;
    put_in_place(dir.path() / "vorn.scr", Stand::DIRECTORY);
    write_bytes(dir.path() / "keys.txt", typed_game());
    const RunResult r = dir.run({"--keys", "keys.txt", "--run-for", "100"});
    EXPECT_EQ(r.exit_code, 3) << r.err;
    EXPECT_NE(
        r.err.find("cannot write " + (dir.path() / "vorn.scr").string() + ": it is a directory"),
        std::string::npos)
        << r.err;
    EXPECT_TRUE(fs::is_directory(dir.path() / "vorn.scr"));
}

TEST(SaveFailureE2e, UnderAFileSizeLimitTheWriteFailsAndTheOldTableSurvives) {
    GameDir dir;
    write_bytes(dir.path() / "vorn.scr", low_table());
    write_bytes(dir.path() / "keys.txt", typed_game());
    // 1 block of 512 bytes: less than a table, so the rewrite meets the limit
    const RunResult r = run_program(
        "/bin/sh",
        {"-c", "ulimit -f 1 && exec \"$0\" \"$@\"", vorn_binary().string(), "--headless", "--dir",
         dir.path().string(), "--keys", "keys.txt", "--run-for", "100"},
        dir.path(), 60);
    EXPECT_EQ(r.exit_code, 3) << "not killed by SIGXFSZ (153): " << r.err;
    EXPECT_NE(r.err.find("cannot write " + (dir.path() / "vorn.scr").string() + ": File too large"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(file_bytes(dir.path() / "vorn.scr"), low_table());
    for (const auto& entry : fs::directory_iterator(dir.path()))
        EXPECT_NE(entry.path().filename().string().rfind(".vorn.scr.", 0), 0u) << entry.path();
}

}  // namespace
