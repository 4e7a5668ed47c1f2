// Verifications per core-second: the hall's replay of whole 5-minute games played by a bot,
// from the recording's text to the facts a board stores.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "bot_game.h"
#include "hall/replay_verify.h"
#include "support/game_data.h"

namespace {
// User and system time of the whole process, so work done on other threads counts too. Seconds and
// microseconds are summed apart: 1.6 s user and 0.5 s system give 1 + 1.1 = 2.1.
double cpu_seconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Built on the first call and kept, since the library may run a benchmark function several times
// while it settles the iteration count.
const std::vector<std::string>& five_minute_games() {
    static const std::vector<std::string> games = [] {
        std::vector<std::string> g;
        for (int i = 0; i < 4; ++i) {
            const DateTime start{2026, 1, 1 + i, 12, 7 * i, 3 * i};
            g.push_back(bot_recording(300 * NS_PER_SECOND, "bot" + std::to_string(i), start,
                                      game_data_dir()));
        }
        return g;
    }();
    return games;
}

void BM_VerifyFiveMinuteGame(benchmark::State& state) {
    std::vector<Recording> recordings;
    for (const std::string& text : five_minute_games()) {
        Recording r;
        std::string error;
        // Parsing is done ahead of the loop, so the figures cover the replay alone.
        if (!recording_parse(text, r, error)) return state.SkipWithError(error.c_str());
        recordings.push_back(std::move(r));
    }
    ReplayBudget budget;
    // A generous wall limit, so that a slow computer shows up as a low figure rather than a
    // rejected game.
    budget.wall = std::chrono::milliseconds(60000);
    double machine_s = 0, score = 0;
    size_t i = 0;
    const double cpu_before = cpu_seconds();
    for (auto _ : state) {
        const Verdict v =
            replay_verify(recordings[i++ % recordings.size()], {game_data_dir()}, budget);
        if (v.kind != Verdict::ACCEPTED) return state.SkipWithError(v.reason.c_str());
        machine_s += v.facts.machine_ms / 1000.0;
        score += v.facts.score;
    }
    const double cpu = cpu_seconds() - cpu_before;
    // Divided by CPU time, not wall time: 12 games in 6 CPU seconds give 2, however many threads
    // shared the work.
    state.counters["verifications_per_core_s"] = double(state.iterations()) / cpu;
    state.counters["machine_s_per_game"] = machine_s / double(state.iterations());
    state.counters["mean_score"] = score / double(state.iterations());
}
BENCHMARK(BM_VerifyFiveMinuteGame)->Unit(benchmark::kMillisecond)->MinTime(5);

// A player who takes 50 s over the name: verified within the server's own wall budget (2 s).
void BM_VerifyLongNameEntry(benchmark::State& state) {
    static const std::string text =
        bot_recording(60 * NS_PER_SECOND, "slow", DateTime{2026, 1, 9, 18, 4, 5}, game_data_dir(),
                      50 * NS_PER_SECOND);
    Recording r;
    std::string error;
    if (!recording_parse(text, r, error)) return state.SkipWithError(error.c_str());
    double machine_s = 0;
    for (auto _ : state) {
        // No budget is passed, so the default one applies and running over it ends the benchmark
        // with the verdict's reason.
        const Verdict v = replay_verify(r, {game_data_dir()});
        if (v.kind != Verdict::ACCEPTED) return state.SkipWithError(v.reason.c_str());
        // Assigned, not summed, as every iteration replays the same recording.
        machine_s = v.facts.machine_ms / 1000.0;
    }
    state.counters["machine_s_per_game"] = machine_s;
}
// Measured in real time because the limit in question is one of wall time.
BENCHMARK(BM_VerifyLongNameEntry)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
}  // namespace

BENCHMARK_MAIN();
