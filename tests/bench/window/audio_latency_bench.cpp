// Audio latency of the window frontend: how much sound waits between the machine and the
// speaker when the log is synthesised and queued at every retrace, how much is dropped or
// padded, and the drift control's ratio, on SDL's dummy device, its disk device (writing to
// /dev/null) and PulseAudio (a null sink, when the environment names a server); each keeps a
// clock of its own that drifts from the wall clock. Wall-clock paced: one iteration takes about
// five seconds; "settled" counts from the second second on.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "frontend/sdl/sdl_audio.h"

namespace {

constexpr int64_t RETRACE_NS = 440'000'000'000 / 24830;

void BM_AudioQueueLatency(benchmark::State& state, const char* driver) {
    SDL_setenv("SDL_AUDIODRIVER", driver, 1);
    SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    double queued_max = 0, queued_min = 1e9, settled_max = 0, ratio = 1;
    int underruns = 0;
    double dropped = 0, padded = 0;
    for (auto _ : state) {
        SdlAudio audio(2457600);
        std::string error;
        if (!audio.open(error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        const std::vector<BeepEvent> log{{0, 5586, true}};
        const auto start = std::chrono::steady_clock::now();
        for (int64_t t = RETRACE_NS; t < 5 * NS_PER_SECOND; t += RETRACE_NS) {
            std::this_thread::sleep_until(start + std::chrono::nanoseconds(t));
            if (audio.queued_ms() < 1.0) ++underruns;
            audio.top_up(log, t);
            queued_max = std::max(queued_max, audio.queued_ms());
            queued_min = std::min(queued_min, audio.queued_ms());
            if (t >= NS_PER_SECOND) settled_max = std::max(settled_max, audio.queued_ms());
        }
        ratio = audio.ratio();
        dropped = audio.dropped_ms();
        padded = audio.padded_ms();
    }
    const double device_ms = 1000.0 * SdlAudio::DEVICE_SAMPLES / SYNTH_RATE;
    const double synth_ms = 1000.0 * BeeperSynth::latency_samples() / SYNTH_RATE;
    state.counters["queued_max_ms"] = queued_max;
    state.counters["queued_min_ms"] = queued_min;
    state.counters["latency_max_ms"] = queued_max + device_ms + synth_ms;
    state.counters["latency_settled_max_ms"] = settled_max + device_ms + synth_ms;
    state.counters["ratio"] = ratio;
    state.counters["underruns"] = underruns;
    state.counters["dropped_ms"] = dropped;
    state.counters["padded_ms"] = padded;
    state.counters["dropped_samples"] = dropped * SYNTH_RATE / 1000;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
BENCHMARK_CAPTURE(BM_AudioQueueLatency, dummy, "dummy")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AudioQueueLatency, disk, "disk")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AudioQueueLatency, pulseaudio, "pulseaudio")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
