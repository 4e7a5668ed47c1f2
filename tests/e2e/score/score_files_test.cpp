// The score file as players keep it: behind a link (a table shared between accounts, in a
// synced folder), and locked for long by something else (a stopped run, a sync tool).
#include <fcntl.h>
#include <poll.h>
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

class ScoreFiles : public ScoreTableDir {
  protected:
    StartedProgram start_game() {
        std::ofstream(dir_.path() / "keys.txt", std::ios::binary)
            << score_game_keys("62 a\n62.1 b\n");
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
    while (lock_waiters(score_file()) < 1 && Clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto waiting = Clock::now();
    std::string said;
    pollfd err{run.err_fd, POLLIN, 0};
    while (said.find('\n') == std::string::npos && Clock::now() < give_up &&
           ::poll(&err, 1, 100) >= 0) {
        char buf[256];
        const ssize_t n = (err.revents & POLLIN) ? ::read(run.err_fd, buf, sizeof buf) : 0;
        if (n > 0) said.append(buf, static_cast<size_t>(n));
    }
    const auto told = Clock::now() - waiting;
    EXPECT_EQ(said, "vorn: another vorn is saving " + score_file().string() +
                        "; waiting for it to finish\n");
    EXPECT_LT(told, std::chrono::seconds(5));
    ::close(held);
    const RunResult r = finish_program(run);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_TRUE(table_holds(file_bytes(score_file()), "ab")) << file_bytes(score_file());
}

}  // namespace
