// A whole game on a free-running machine: title, play by a key script, game over, the table.
#include <benchmark/benchmark.h>

#include "game/main_loop.h"
#include "platform/machine/machine.h"
#include "platform/machine_time.h"
#include "support/game_data.h"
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

}  // namespace

BENCHMARK_MAIN();
