// The score file as players keep it: behind a link (a table shared between accounts, in a
// synced folder), and locked for long by something else (a stopped run, a sync tool).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "score_fixture.h"
#include "score_game_keys.h"
#include "support/file_bytes.h"
#include "support/run_vorn.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::set<std::string> names_in(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// The first line the program says on stderr, read until `until`.
std::string first_line_said(const StartedProgram& run, Clock::time_point until) {
    std::string said;
    pollfd err{run.err_fd, POLLIN, 0};
    while (said.find('\n') == std::string::npos && Clock::now() < until &&
           ::poll(&err, 1, 100) >= 0) {
        char buf[256];
        const ssize_t n = (err.revents & POLLIN) ? ::read(run.err_fd, buf, sizeof buf) : 0;
        if (n > 0) said.append(buf, static_cast<size_t>(n));
    }
    return said;
}

class ScoreFiles : public ScoreTableDir {
  protected:
    StartedProgram start_game(const std::string& name = "ab") {
        std::ofstream(dir_.path() / "keys.txt", std::ios::binary)
            << score_game_keys("62 " + name.substr(0, 1) + "\n62.1 " + name.substr(1) + "\n");
        return start_program(
            vorn_binary(),
            {"--headless", "--dir", dir_.path().string(), "--keys", "keys.txt", "--run-for", "100"},
            dir_.path());
    }
};

TEST_F(ScoreFiles, ALinkedTableGetsTheLineBehindTheLink) {
    const fs::path shared = dir_.path() / "shared";
    fs::create_directory(shared);
    fs::rename(score_file(), shared / "table.scr");
    fs::create_symlink("shared/table.scr", score_file());
    const RunResult r = finish_program(start_game());
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_TRUE(fs::is_symlink(score_file()));
    EXPECT_TRUE(table_holds(file_bytes(shared / "table.scr"), "ab"))
        << file_bytes(shared / "table.scr");
    EXPECT_EQ(names_in(shared), std::set<std::string>{"table.scr"}) << "no temporary left";
}

// Something else holding the lock for long is told within seconds; the run waits on and
// keeps its line once the lock goes.
TEST_F(ScoreFiles, ALockHeldForLongIsToldWithinFiveSeconds) {
    const int held = ::open(score_file().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const StartedProgram run = start_game();
    const auto give_up = Clock::now() + std::chrono::seconds(120);  // a hang guard only
    ASSERT_TRUE(kernel_state_holds([&] { return lock_waiters(score_file()) >= 1; },
                                   std::chrono::seconds(120)));
    const auto waiting = Clock::now();
    const std::string said = first_line_said(run, give_up);
    const auto told = Clock::now() - waiting;
    EXPECT_EQ(said, "vorn: another vorn is saving " + score_file().string() +
                        "; waiting for it to finish\n");
    EXPECT_LT(told, std::chrono::seconds(5));
    ::close(held);
    const RunResult r = finish_program(run);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_TRUE(table_holds(file_bytes(score_file()), "ab")) << file_bytes(score_file());
}

fs::path kept_file(const ScratchDir& dir) {
    return dir.path() / "vornkept.scr";
}

// A run closed while something else holds the lock gives up with its line kept beside the table;
// the next run that has the lock enters it and removes the kept lines.
TEST_F(ScoreFiles, ALockNeverReleasedEndsWithTheLineKeptForTheNextRun) {
    const std::string table = low_score_table();
    const int held = ::open(score_file().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const StartedProgram run = start_game("ab");
    const auto give_up = Clock::now() + std::chrono::seconds(120);  // a hang guard only
    EXPECT_NE(first_line_said(run, give_up).find("another vorn is saving"), std::string::npos);
    ASSERT_EQ(::kill(run.pid, SIGTERM), 0);
    const RunResult r = finish_program(run);
    EXPECT_EQ(r.exit_code, 3) << r.err;
    EXPECT_NE(r.err.find("another program kept it locked"), std::string::npos) << r.err;
    EXPECT_EQ(file_bytes(score_file()), table) << "the held table is not written";
    EXPECT_TRUE(table_holds(file_bytes(kept_file(dir_)), "ab")) << file_bytes(kept_file(dir_));
    ::close(held);

    const RunResult next = finish_program(start_game("cd"));
    EXPECT_EQ(next.exit_code, 1) << next.err;
    const std::string merged = file_bytes(score_file());
    EXPECT_TRUE(table_holds(merged, "ab")) << merged;
    EXPECT_TRUE(table_holds(merged, "cd")) << merged;
    EXPECT_EQ(merged.size(), table.size());
    EXPECT_FALSE(fs::exists(kept_file(dir_)));
}

// Kept lines as a crash, an editor or a full disk may leave them: the score lines among them
// are entered, the rest dropped, and the run's own line and the table are kept.
TEST_F(ScoreFiles, DamagedKeptLinesAreDroppedAndNothingElseIsLost) {
    const std::string kept_line =
        " " + std::string(14, ' ') + "zz 00000500 003 01 0012 2026/01/01 12:00:27 EUD\r\n";
    const struct {
        const char* what;
        std::string bytes;
        bool holds_zz;
    } cases[] = {
        {"empty", "", false},
        {"junk", std::string("\x00\xff\x1a junk\n\n", 11), false},
        {"a line among junk", "junk\r\n" + kept_line + std::string(200, 'x') + "\r\n", true},
        {"a line cut short", kept_line.substr(0, 30), false},
        {"no end", std::string(200'000, '7'), false},
    };
    for (const auto& c : cases) {
        std::ofstream(score_file(), std::ios::binary) << low_score_table();
        std::ofstream(kept_file(dir_), std::ios::binary) << c.bytes;
        const RunResult r = finish_program(start_game("ab"));
        EXPECT_EQ(r.exit_code, 1) << c.what << r.err;
        const std::string merged = file_bytes(score_file());
        EXPECT_TRUE(table_holds(merged, "ab")) << c.what << merged;
        EXPECT_EQ(merged.find(" zz 00000500") != std::string::npos, c.holds_zz) << c.what << merged;
        EXPECT_EQ(merged.size(), low_score_table().size()) << c.what;
        EXPECT_FALSE(fs::exists(kept_file(dir_))) << c.what;
    }
}

}  // namespace
