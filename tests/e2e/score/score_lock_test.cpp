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

#include "score/score_file.h"
#include "score_game_keys.h"
#include "support/file_bytes.h"
#include "support/game_data.h"
#include "support/run_vorn.h"
#include "support/scratch_dir.h"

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
    return file.find(std::string(1, letter) + "run 00000108") != std::string::npos;
}

// How many runs wait for a lock on the file: /proc/locks marks each waiter with "->".
int lock_waiters(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return -1;
    const std::string inode = ":" + std::to_string(st.st_ino) + " ";
    std::ifstream locks("/proc/locks");
    int waiters = 0;
    for (std::string line; std::getline(locks, line);) {
        if (line.find("->") != std::string::npos && line.find(inode) != std::string::npos)
            ++waiters;
    }
    return waiters;
}

class ScoreLock : public testing::Test {
  protected:
    // A table of ten games of 50 points: a game of 108 enters it at the top.
    void SetUp() override {
        copy_game_data(dir_.path());
        std::string table;
        for (int i = 0; i < SCORE_LINES; ++i) {
            char line[SCORE_SLOT_BYTES];
            format_score_line(line, "old", 50, 1, 1, 5, 2025, 1, 1, 0, 0, 0, "AAA");
            table += std::string(line, strlen(line) - 1) + "\r\n";
        }
        std::ofstream(score_file(), std::ios::binary) << table;
    }
    fs::path score_file() const { return dir_.path() / "vorn.scr"; }
    ScratchDir dir_;
};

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
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (lock_waiters(score_file()) < 2 && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
