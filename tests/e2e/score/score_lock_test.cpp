// Runs ending their games together in one game directory: each new line reaches the file,
// whichever rewrites it first, also with one more run started while the others wait to write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "score_fixture.h"
#include "score_game_keys.h"
#include "support/file_bytes.h"
#include "support/run_vorn.h"

namespace {

namespace fs = std::filesystem;

// Same game, same machine moments, a name of its own: "<letter>run".
std::string keys_naming(char letter) {
    return score_game_keys(std::string("62 ") + letter + "\n62.1 r\n62.2 u\n62.3 n\n");
}

std::future<RunResult> start_game(const fs::path& dir, char letter) {
    const std::string keys = std::string("keys_") + letter + ".txt";
    std::ofstream(dir / keys, std::ios::binary) << keys_naming(letter);
    return std::async(std::launch::async, [dir, keys] {
        return run_vorn({"--headless", "--dir", dir.string(), "--keys", keys, "--run-for", "100"},
                        dir);
    });
}

bool file_holds_name(const std::string& file, char letter) {
    return table_holds(file, std::string(1, letter) + "run");
}

using ScoreLock = ScoreTableDir;

TEST_F(ScoreLock, TwoRunsEndingTogetherBothKeepTheirLines) {
    std::future<RunResult> a = start_game(dir_.path(), 'a');
    std::future<RunResult> b = start_game(dir_.path(), 'b');
    EXPECT_EQ(a.get().exit_code, 1);
    EXPECT_EQ(b.get().exit_code, 1);
    const std::string file = file_bytes(score_file());
    EXPECT_TRUE(file_holds_name(file, 'a')) << file;
    EXPECT_TRUE(file_holds_name(file, 'b')) << file;
}

TEST_F(ScoreLock, RunsWaitingToWriteAndARunStartedMeanwhileAllKeepTheirLines) {
    // Holding the lock here keeps both runs at their rewrite until they are seen waiting.
    const int held = ::open(score_file().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::future<RunResult> a = start_game(dir_.path(), 'a');
    std::future<RunResult> b = start_game(dir_.path(), 'b');
    // a guard against a hang only: both runs get there in a few seconds
    ASSERT_TRUE(kernel_state_holds([&] { return lock_waiters(score_file()) >= 2; },
                                   std::chrono::seconds(120)));
    ASSERT_EQ(lock_waiters(score_file()), 2);
    std::future<RunResult> c = start_game(dir_.path(), 'c');
    ::close(held);
    EXPECT_EQ(a.get().exit_code, 1);
    EXPECT_EQ(b.get().exit_code, 1);
    EXPECT_EQ(c.get().exit_code, 1);
    const std::string file = file_bytes(score_file());
    for (char letter : {'a', 'b', 'c'}) EXPECT_TRUE(file_holds_name(file, letter)) << letter;
    EXPECT_EQ(file.size(), 10 * 64u) << "ten lines, no temporary, no mark at the end";
}

}  // namespace
