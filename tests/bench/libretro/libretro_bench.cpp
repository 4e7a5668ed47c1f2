// The core's own cost: CPU per frame while the game plays (beyond what RetroArch spends), and
// the time a state load takes after 1, 10 and 60 minutes of play.
#include <benchmark/benchmark.h>
#include <time.h>

#include "frontend/libretro/libretro_core.h"
#include "unit/libretro/retro_test_host.h"

namespace {

constexpr double FPS = 24830.0 / 440.0;

double thread_cpu_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// A player's hands: through the title, then a move, a cycle or a drop twice a second.
uint16_t player(uint64_t frame) {
    if (frame == 290 || frame == 410) return pad(RETRO_DEVICE_ID_JOYPAD_START);
    if (frame < 700 || frame % 14 != 0) return 0;
    static constexpr unsigned moves[] = {RETRO_DEVICE_ID_JOYPAD_LEFT, RETRO_DEVICE_ID_JOYPAD_B,
                                         RETRO_DEVICE_ID_JOYPAD_RIGHT, RETRO_DEVICE_ID_JOYPAD_RIGHT,
                                         RETRO_DEVICE_ID_JOYPAD_A};
    return pad(moves[(frame / 14) % 5]);
}

void play(RetroTestHost& host, uint64_t frames, bool hands = true) {
    for (uint64_t f = 0; f < frames; ++f) {
        host.held = hands ? player(libretro_core().session()->frames()) : 0;
        host.run();
    }
}

// A minute of frames as RetroArch calls them, after `range(0)` minutes of play (0: the title
// and the first minute of the game).
void BM_FrameCpu(benchmark::State& state) {
    RetroTestHost host;
    play(host, uint64_t(double(state.range(0)) * 60 * FPS));
    const uint64_t frames = uint64_t(60 * FPS);
    double cpu = 0;
    for (auto _ : state) {
        const double start = thread_cpu_seconds();
        play(host, frames);
        cpu += thread_cpu_seconds() - start;
    }
    const double per_frame = cpu / double(frames * state.iterations());
    state.counters["us_per_frame"] = per_frame * 1e6;
    state.counters["percent_of_a_core"] = per_frame * FPS * 100;
}
BENCHMARK(BM_FrameCpu)
    ->ArgName("after_minutes")
    ->Arg(0)
    ->Arg(3)
    ->Arg(9)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// After range(0) minutes: the title and a game that ends within minutes, then its name entry
// (which the player never finishes); with range(1) 0, the title's loop alone.
void BM_StateLoad(benchmark::State& state) {
    RetroTestHost host;
    play(host, uint64_t(double(state.range(0)) * 60 * FPS), state.range(1) != 0);
    const std::vector<uint8_t> saved = host.save_state();
    for (auto _ : state) {
        if (!host.load_state(saved)) state.SkipWithError("the state did not load");
    }
    state.counters["keys"] = double(libretro_core().session()->keys().size());
}
BENCHMARK(BM_StateLoad)
    ->ArgNames({"minutes", "played"})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({60, 1})
    ->Args({10, 0})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
