// The player's cost: one interval-timer interrupt, loading the game's music file, and how fast a
// free-running machine runs while music plays.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "machine/machine.h"
#include "music/music.h"
#include "music/music_player.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "support/scratch_dir.h"

namespace {

constexpr int16_t NORMAL_SONG = 2;

struct GameMusicMachine {
    ScratchDir dir;
    MachineConfig config;
    std::unique_ptr<Machine> machine;
    GameMusicMachine() {
        std::filesystem::copy_file(VORN_MUSIC_FILE, dir.path() / "vorn.bgm");
        config.game_dir = dir.path();
        machine = std::make_unique<Machine>(config);
        machine_bind(machine.get());
        music_init(4096);
        music_load("vorn.bgm", 140, 0);
    }
    ~GameMusicMachine() {
        music_finish();
        machine_bind(nullptr);
    }
};

// Called directly, so that only the player's own work is counted (the beeper log aside).
void BM_TimerInterrupt(benchmark::State& state) {
    GameMusicMachine gm;
    music_select(NORMAL_SONG);
    music_start();
    for (auto _ : state) timer_handler();
}
BENCHMARK(BM_TimerInterrupt)->Iterations(2'000'000);

void BM_LoadGameMusic(benchmark::State& state) {
    GameMusicMachine gm;
    for (auto _ : state) {
        music_finish();
        music_init(4096);
        benchmark::DoNotOptimize(music_load("vorn.bgm", 140, 0));
    }
}
BENCHMARK(BM_LoadGameMusic);

// Ten minutes of machine time of a polling loop with the normal song playing.
void BM_FreeRunningWithMusic(benchmark::State& state) {
    constexpr int64_t RUN_SECONDS = 600;
    for (auto _ : state) {
        GameMusicMachine gm;
        gm.machine->set_time_limit(RUN_SECONDS * NS_PER_SECOND);
        benchmark::DoNotOptimize(machine_run(*gm.machine, [] {
            music_select(NORMAL_SONG);
            music_start();
            for (;;) key_read();
        }));
    }
    state.counters["machine_s_per_wall_s"] = benchmark::Counter(
        double(RUN_SECONDS) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FreeRunningWithMusic)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
