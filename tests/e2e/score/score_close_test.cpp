// A run asked to close by a signal while a score is being entered or written keeps the line:
// at the game-over sign with no name, at the name prompt with the name as typed, and during the
// rewrite once the rewrite is done.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

#include "score_fixture.h"
#include "score_game_keys.h"
#include "support/file_bytes.h"
#include "support/run_vorn.h"

namespace {

namespace fs = std::filesystem;

constexpr std::chrono::milliseconds HANG_GUARD{120000};

enum class Where { GAME_OVER, NAME_PROMPT, REWRITE };

struct SignalCase {
    int sig;
    Where where;
    const char* name;  // the name the kept line holds: as typed, none at the game-over sign
};

class ScoreClose : public ScoreTableDir, public testing::WithParamInterface<SignalCase> {
  protected:
    StartedProgram start(const std::string& keys, const std::vector<std::string>& more = {}) {
        std::ofstream(dir_.path() / "keys.txt", std::ios::binary) << keys;
        std::vector<std::string> args{"--headless", "--dir", dir_.path().string(), "--keys",
                                      "keys.txt"};
        args.insert(args.end(), more.begin(), more.end());
        return start_program(vorn_binary(), args, dir_.path());
    }
};

TEST_P(ScoreClose, KeepsTheLine) {
    const SignalCase c = GetParam();
    int held = -1;
    StartedProgram run;
    if (c.where == Where::REWRITE) {
        // the run's rewrite waits for this lock; the signal comes while it waits
        held = ::open(score_file().c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(held, LOCK_EX), 0);
        run = start(score_game_keys("62 a\n62.1 b\n"));
        ASSERT_TRUE(
            kernel_state_holds([&] { return lock_waiters(score_file()) == 1; }, HANG_GUARD));
    } else {
        // the shot is written when the run waits at the sign, or in the entry with "ab" typed
        const bool sign = c.where == Where::GAME_OVER;
        run = start(score_game_keys_to_name(sign ? "" : "62 a\n62.1 b\n"),
                    {"--shot", sign ? "59:waits.png" : "63:waits.png"});
        ASSERT_TRUE(file_appears(dir_.path() / "waits.png", HANG_GUARD));
    }
    ASSERT_EQ(::kill(run.pid, c.sig), 0);
    if (held >= 0) {
        // the signal is taken before the lock goes
        ASSERT_TRUE(
            kernel_state_holds([&] { return !signal_pending(run.pid, c.sig); }, HANG_GUARD));
        ::close(held);
    }
    const RunResult r = finish_program(run);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    const std::string table = file_bytes(score_file());
    EXPECT_TRUE(table_holds(table, c.name)) << table;
    EXPECT_EQ(table.size(), 10 * 64u) << "ten lines, no temporary left";
    for (const auto& entry : fs::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".vorn.scr.", 0), std::string::npos);
}

std::string case_name(const testing::TestParamInfo<SignalCase>& info) {
    static const char* const places[] = {"AtGameOver", "AtNamePrompt", "InRewrite"};
    return std::string(strsignal(info.param.sig)).substr(0, 4) +
           places[static_cast<int>(info.param.where)];
}

INSTANTIATE_TEST_SUITE_P(Signals, ScoreClose,
                         testing::Values(SignalCase{SIGTERM, Where::NAME_PROMPT, "ab"},
                                         SignalCase{SIGHUP, Where::NAME_PROMPT, "ab"},
                                         SignalCase{SIGINT, Where::NAME_PROMPT, "ab"},
                                         SignalCase{SIGTERM, Where::GAME_OVER, "               "},
                                         SignalCase{SIGTERM, Where::REWRITE, "ab"},
                                         SignalCase{SIGHUP, Where::REWRITE, "ab"}),
                         case_name);

}  // namespace
