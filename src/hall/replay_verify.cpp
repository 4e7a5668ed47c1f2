/*
 * Plays a recording again from start to end and turns what happened into a Verdict. replay_verify
 * checks the language and starts a thread for replay_here, which finds the data files, sets up a
 * Machine, schedules the keys and runs the game. BudgetHost watches from inside the run, noting
 * when the pit fills and stopping the machine once the wall time is spent. judge then picks the
 * verdict, and replay_here adds the facts that do not depend on it.
 */
#include "hall/replay_verify.h"

#include <algorithm>
#include <map>
#include <thread>

#include "frontend/common/game_dir.h"
#include "frontend/common/replay_dir.h"
#include "game/game_result.h"
#include "game/main_loop.h"
#include "game/program_reset.h"
#include "hall/run_outcome.h"
#include "run/run_config.h"
#include "run/run_exit.h"
#include "texts/language_table.h"

namespace fs = std::filesystem;

namespace {

// Free-running, with the wall-clock budget.
class BudgetHost : public Host {
  public:
    explicit BudgetHost(std::chrono::steady_clock::time_point deadline) : deadline_(deadline) {}

    // Reports the awaited moment as reached at once, so machine time runs ahead without sleeping.
    int64_t wait_until(Machine&, int64_t until) override { return until; }
    void on_retrace(Machine& m) override {
        // the last time the pit filled: whatever the memory held before the first game
        const bool full = pit_top_reached();
        // Only the change from not full to full counts, and a later one overwrites an earlier one.
        if (full && !pit_was_full_) game_over_ns_ = m.now();
        pit_was_full_ = full;
        if (std::chrono::steady_clock::now() > deadline_) {
            out_of_time_ = true;
            // Moving the limit to the present moment ends the run; out_of_time_ tells judge that
            // wall time, not machine time, was the cause.
            m.set_time_limit(m.now());
        }
    }
    bool out_of_time() const { return out_of_time_; }
    int64_t game_over_ns() const { return game_over_ns_; }

  private:
    std::chrono::steady_clock::time_point deadline_;
    bool out_of_time_ = false;
    // Stays -1 when the pit never filled during the run.
    int64_t game_over_ns_ = -1;
    // Starts true so that a pit that looks full at the first retrace is not taken for one that has
    // just filled.
    bool pit_was_full_ = true;
};

Verdict refused(Verdict::Kind kind, std::string reason) {
    Verdict v;
    v.kind = kind;
    v.reason = std::move(reason);
    return v;
}

// The order of the checks decides the verdict. A run cut off by wall time or hit by a failed save
// is refused before its result is read; after that a readable outcome is accepted whatever the
// exit code.
Verdict judge(const Machine& m, const BudgetHost& host, int code, const ReplayBudget& budget) {
    if (host.out_of_time())
        return refused(Verdict::OVER_BUDGET, "over budget: the replay took more than " +
                                                 std::to_string(budget.wall.count()) +
                                                 " ms of wall time");
    // The scratch table that did not reach the disk is the hall's fault, not the player's.
    if (!m.failed_saves().empty())
        return refused(Verdict::UNPLAYABLE,
                       "the hall cannot replay now: " + m.failed_saves().front());
    const GameResult result = game_result();
    Verdict v;
    if (run_outcome_read(result, v.facts, v.reason)) {
        v.kind = Verdict::ACCEPTED;
        return v;
    }
    // The exit code is the same for both limits set in replay_here, so the clock tells them apart:
    // stopping some time after the last key is no budget matter and falls through to the checks
    // below.
    if (code == exit_code(RunExit::TIME_LIMIT) && m.now() >= budget.machine_ns)
        return refused(Verdict::OVER_BUDGET,
                       "over budget: the game ran past 4 hours of machine time");
    if (!result.game_over)
        return refused(Verdict::NOT_ENDED,
                       "the game did not end: it was stopped, or its keys ran "
                       "out before the pit filled");
    return refused(Verdict::NO_NAME, v.reason.empty() ? "no name was entered" : v.reason);
}

// The first data folder that holds every data file: a replay reads from it and writes to memory.
const fs::path* whole_data_dir(const std::vector<fs::path>& data_dirs) {
    for (const fs::path& dir : data_dirs) {
        std::error_code ec;
        const auto& names = game_data_files();
        // With an error code, is_regular_file returns false instead of throwing, so a missing or
        // unreadable folder is passed over.
        if (std::all_of(names.begin(), names.end(),
                        [&](const std::string& n) { return fs::is_regular_file(dir / n, ec); }))
            return &dir;
    }
    return nullptr;
}

Verdict replay_here(const Recording& r, const std::vector<fs::path>& data_dirs,
                    const ReplayBudget& budget) {
    // In memory over the data folder: nothing of a replay reaches a disk. Data spread over
    // folders are gathered in a scratch directory instead.
    const fs::path* data = whole_data_dir(data_dirs);
    ReplayDir scratch;
    std::string error;
    if (!data && !scratch.make(data_dirs, r.start.table, error))
        return refused(Verdict::UNPLAYABLE, "the hall cannot replay now: " + error);
    const MachineConfig config = run_config(r.start, data ? *data : scratch.path());
    BudgetHost host(std::chrono::steady_clock::now() + budget.wall);
    Machine m(config, &host);
    if (data) {
        std::map<std::string, std::string> table;
        // The table goes in only when the recording had one; otherwise the map stays empty.
        if (r.start.table.state == RecordedTable::PRESENT) table["vorn.scr"] = r.start.table.bytes;
        m.set_game_memory(*data, std::move(table));
    }
    // Takes the last key as the latest, which relies on the keys being in order of time.
    const int64_t last_key = r.keys.empty() ? 0 : r.keys.back().t;
    for (const ScriptedKey& k : r.keys) m.schedule_key(k.t, k.key);
    // The earlier limit wins: with a budget of 100 s, a last key at 10 s and 30 s allowed after
    // it, the machine stops at 40 s.
    m.set_time_limit(std::min(budget.machine_ns, last_key + budget.after_last_key_ns));
    const int code = machine_run(m, game_main);
    // Comes before program_release, while the result of the game can still be read.
    Verdict v = judge(m, host, code, budget);
    DateTime seeded;
    if (m.first_calendar_read(seeded)) {
        v.facts.seeded_at = seeded;
        // A sum, not a time of day: 13:05:40 gives 13 + 5 + 40 = 58, and the highest is 23 + 59 +
        // 59 = 141. Refused runs get these facts too.
        v.facts.seed = seeded.hour + seeded.minute + seeded.second;
    }
    v.facts.daily = r.start.daily;
    v.facts.language = r.start.language;
    v.facts.machine_ms = m.now() / 1'000'000;
    v.facts.game_over_ns = host.game_over_ns();
    program_release();
    // The machine is local to this function, so it is unbound before it is destroyed.
    machine_bind(nullptr);
    return v;
}
}  // namespace

const char* verdict_code(Verdict::Kind kind) {
    switch (kind) {
        case Verdict::ACCEPTED:
            return "accepted";
        case Verdict::MALFORMED:
            return "malformed";
        case Verdict::OVER_BUDGET:
            return "over_budget";
        case Verdict::NOT_ENDED:
            return "not_ended";
        case Verdict::NO_NAME:
            return "no_name";
        case Verdict::UNPLAYABLE:
            return "unplayable";
    }
    return "unplayable";
}

Verdict replay_verify(const Recording& recording, const std::vector<fs::path>& data_dirs,
                      const ReplayBudget& budget) {
    // Checked first, so an unknown language costs neither a thread nor a machine.
    if (!language_of_code(recording.start.language))
        return refused(Verdict::UNPLAYABLE,
                       "this hall does not play the language '" + recording.start.language + "'");
    Verdict verdict;
    // A fresh thread is a fresh game: all its state starts as the program's start has it.
    std::thread run([&] {
        // An exception leaving a thread's function would end the whole process, so it becomes a
        // verdict here.
        try {
            verdict = replay_here(recording, data_dirs, budget);
        } catch (const std::exception& e) {
            verdict = refused(Verdict::UNPLAYABLE, std::string("the replay failed: ") + e.what());
        }
    });
    // The thread writes verdict and uses the caller's arguments by reference; joining before the
    // read makes both sound without a lock.
    run.join();
    return verdict;
}
