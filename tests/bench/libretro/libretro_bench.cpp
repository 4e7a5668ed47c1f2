// The core's own cost: CPU per frame while the game plays (beyond what RetroArch spends), and
// the time a state load takes after 1, 10 and 60 minutes of play.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdlib>

#include "frontend/libretro/libretro_core.h"
#include "frontend/libretro/save_state.h"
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

// The core starts at the host's time of day, and another start is another game: every
// measurement plays the same one, from a state of this start and no keys.
void start_at_noon(RetroTestHost& host) {
    host.run();
    const std::vector<uint8_t> now = host.save_state();
    SaveState start;
    std::string error;
    if (!save_state_read(now.data(), now.size(), start, error)) std::abort();
    start.start.start = DateTime{2026, 1, 1, 12, 0, 0};
    start.frames = 0;
    start.keys.clear();
    std::vector<uint8_t> noon(SAVE_STATE_BYTES);
    if (!save_state_write(start, noon.data(), noon.size()) || !host.load_state(noon)) std::abort();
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
    start_at_noon(host);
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
    state.counters["program_ended"] = libretro_core().session()->ended();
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
    start_at_noon(host);
    play(host, uint64_t(double(state.range(0)) * 60 * FPS), state.range(1) != 0);
    const std::vector<uint8_t> saved = host.save_state();
    for (auto _ : state) {
        if (!host.load_state(saved)) state.SkipWithError("the state did not load");
    }
    state.counters["keys"] = double(libretro_core().session()->keys().size());
    state.counters["program_ended"] = libretro_core().session()->ended();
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
