// A whole game on a free-running machine: title, play by a key script, game over, the table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/main_loop.h"
#include "machine/machine.h"
#include "platform/machine_time.h"
#include "score/score_file.h"
#include "support/game_data.h"
#include "support/run_vorn.h"
#include "support/scratch_dir.h"

namespace {

constexpr int64_t MS = NS_PER_SECOND / 1000;

// The title's two keys, each piece moved to the left wall and pushed down, then keys for the
// game-over wait and the score table.
void schedule_game_keys(Machine& m) {
    m.schedule_key(5000 * MS, HostKey{HostKeyKind::RETURN});
    m.schedule_key(7000 * MS, HostKey{HostKeyKind::RETURN});
    for (int64_t k = 0; k < 120; ++k) {
        m.schedule_key((12000 + 500 * k) * MS, HostKey{HostKeyKind::BYTE, '4'});
        m.schedule_key((12100 + 500 * k) * MS, HostKey{HostKeyKind::SPACE});
    }
    for (int64_t k = 0; k < 4; ++k)
        m.schedule_key((150000 + 5000 * k) * MS, HostKey{HostKeyKind::RETURN});
}

// The game state is set once per process, so one whole game is the one iteration.
void BM_WholeGame(benchmark::State& state) {
    double machine_seconds = 0;
    for (auto _ : state) {
        ScratchDir dir;
        copy_game_data(dir.path());
        MachineConfig config;
        config.game_dir = dir.path();
        Machine m(config);
        schedule_game_keys(m);
        m.set_time_limit(600 * NS_PER_SECOND);
        int rc = machine_run(m, [] { game_main(); });
        if (rc != 1) state.SkipWithError("the game did not end with return code 1");
        machine_seconds += double(m.now()) / NS_PER_SECOND;
    }
    state.counters["machine_s"] = machine_seconds;
    state.counters["machine_s_per_wall_s"] =
        benchmark::Counter(machine_seconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGame)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// A table of ten zero scores, so that the game below ends in the name entry.
void write_low_table(const std::filesystem::path& dir) {
    std::ofstream out(dir / "vorn.scr", std::ios::binary);
    for (int i = 0; i < 10; ++i) {
        char code[3];
        check_code("p", 0, 1, 0, 0, code);
        char line[SCORE_SLOT_BYTES];
        format_score_line(line, "p", 0, 1, 0, 0, 2025, 12, 24, 18, 30, 0, code);
        std::string text(line);
        out << text.insert(text.size() - 1, "\r");
    }
}

// The title's two keys, fast drops until the pit fills and the key after the game-over sign:
// from 60 s on the name entry waits for a name, with the music playing.
void write_name_entry_keys(const std::filesystem::path& file) {
    std::ofstream out(file);
    out << "5 RETURN\n7 RETURN\n";
    for (int k = 0; k < 300; ++k)
        out << 10 + k / 20 << '.' << k % 20 * 5 / 10 << k % 20 * 5 % 10 << " SPACE\n";
    out << "60 RETURN\n";
}

// Wall seconds of a headless run of the game up to machine second `until`. A process each:
// the game's state starts once per process.
double headless_wall_seconds(const std::filesystem::path& dir, int64_t until) {
    write_low_table(dir);
    const auto start = std::chrono::steady_clock::now();
    const RunResult run =
        run_vorn({"--headless", "--dir", dir.string(), "--keys", "keys.txt", "--time", "12:00:00",
                  "--date", "2026-01-01", "--run-for", std::to_string(until)},
                 dir);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run.exit_code == 124 ? wall : -1;
}

// The name entry waiting for a key sprinkles a sprite at every empty poll: the costliest wait
// of the game on a free clock (and in the hall's replays). Timed: the run to 300 s of waiting in
// it less the run that ends as it begins.
void BM_NameEntry(benchmark::State& state) {
    constexpr int64_t ENTRY = 61, WAIT_SECONDS = 300;
    ScratchDir dir;
    copy_game_data(dir.path());
    write_name_entry_keys(dir.path() / "keys.txt");
    for (auto _ : state) {
        const double to_entry = headless_wall_seconds(dir.path(), ENTRY);
        const double through = headless_wall_seconds(dir.path(), ENTRY + WAIT_SECONDS);
        if (to_entry < 0 || through < 0) state.SkipWithError("a run did not reach its time limit");
        state.SetIterationTime(through - to_entry);
    }
    state.counters["machine_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(WAIT_SECONDS * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NameEntry)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
