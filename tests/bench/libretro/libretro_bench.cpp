// The core's own cost: CPU per frame while the game plays (beyond what RetroArch spends), and
// the time a state load takes after 1, 10 and 60 minutes of play.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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

double seconds_now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

void min_median_max(benchmark::State& state, std::vector<double> ms, const char* name) {
    std::sort(ms.begin(), ms.end());
    state.counters[std::string(name) + "_min_ms"] = ms.front();
    state.counters[std::string(name) + "_median_ms"] = ms[ms.size() / 2];
    state.counters[std::string(name) + "_max_ms"] = ms.back();
}

// After range(0) minutes: the title and a game that ends within minutes, then its name entry
// (which the player never finishes); with range(1) 0, the title's loop alone. Twenty loads
// within the process, each after a frame played on; and one as another process loads it.
void BM_StateLoad(benchmark::State& state) {
    RetroTestHost host;
    start_at_noon(host);
    play(host, uint64_t(double(state.range(0)) * 60 * FPS), state.range(1) != 0);
    const std::vector<uint8_t> saved = host.save_state();
    std::vector<double> ms;
    double foreign_ms = 0;
    for (auto _ : state) {
        for (int i = 0; i < 20; ++i) {
            play(host, 1);
            const double start = seconds_now();
            if (!host.load_state(saved)) state.SkipWithError("the state did not load");
            ms.push_back((seconds_now() - start) * 1e3);
        }
        const std::vector<uint8_t> other = from_another_process(saved);
        const double start = seconds_now();
        if (!host.load_state(other)) state.SkipWithError("the state did not load");
        foreign_ms = (seconds_now() - start) * 1e3;
    }
    min_median_max(state, ms, "load");
    state.counters["another_process_ms"] = foreign_ms;
    state.counters["keys"] = double(libretro_core().session()->keys().size());
    state.counters["program_ended"] = libretro_core().session()->ended();
}
BENCHMARK(BM_StateLoad)
    ->ArgNames({"minutes", "played"})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({60, 1})
    ->Args({10, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Rewind as RetroArch does it after range(0) minutes: a state taken every frame while playing,
// then, step by step backwards, a state loaded and a frame run. Both rates must keep up with
// the machine's 56.4 frames a second.
void BM_Rewind(benchmark::State& state) {
    RetroTestHost host;
    start_at_noon(host);
    play(host, uint64_t(double(state.range(0)) * 60 * FPS));
    constexpr int STEPS = 300;
    std::vector<std::vector<uint8_t>> states(STEPS, std::vector<uint8_t>(retro_serialize_size()));
    double recording = 0, rewinding = 0;
    for (auto _ : state) {
        double start = seconds_now();
        for (auto& s : states) {
            host.held = player(libretro_core().session()->frames());
            host.run();
            if (!retro_serialize(s.data(), s.size())) state.SkipWithError("no state");
        }
        recording = seconds_now() - start;
        host.held = 0;
        start = seconds_now();
        for (int i = STEPS - 1; i >= 0; --i) {
            if (!host.load_state(states[size_t(i)])) state.SkipWithError("no load");
            host.run();
        }
        rewinding = seconds_now() - start;
    }
    state.counters["frames_a_second_recording"] = STEPS / recording;
    state.counters["steps_a_second"] = STEPS / rewinding;
}
BENCHMARK(BM_Rewind)->ArgName("minutes")->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

// Run-ahead of one frame, as RetroArch runs it in one instance: each frame the state before it
// is loaded, a frame is run unseen, a state taken, and the frame shown is run.
void BM_RunAhead(benchmark::State& state) {
    RetroTestHost host;
    start_at_noon(host);
    play(host, uint64_t(double(state.range(0)) * 60 * FPS));
    constexpr int FRAMES = 600;
    std::vector<uint8_t> saved(retro_serialize_size());
    if (!retro_serialize(saved.data(), saved.size())) state.SkipWithError("no state");
    double took = 0;
    for (auto _ : state) {
        const double start = seconds_now();
        for (int i = 0; i < FRAMES; ++i) {
            host.held = player(libretro_core().session()->frames());
            if (!host.load_state(saved)) state.SkipWithError("no load");
            host.run();
            if (!retro_serialize(saved.data(), saved.size())) state.SkipWithError("no state");
            host.run();
        }
        took = seconds_now() - start;
    }
    state.counters["frames_a_second"] = FRAMES / took;
}
BENCHMARK(BM_RunAhead)->ArgName("minutes")->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
