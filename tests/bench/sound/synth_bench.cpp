// Synthesising the beeper's log: seconds of sound per second of CPU, for the music's fast
// arpeggios, the highest tone drawn edge by edge, and an ultrasonic rest.
#include <benchmark/benchmark.h>

#include "frontend/common/beeper_synth.h"

namespace {

constexpr uint32_t CLOCK = 2457600;
constexpr int64_t SECONDS = 10;

// Three parts taking turns every 8 ms, as the sequencer hands the generator round.
std::vector<BeepEvent> arpeggio() {
    const uint16_t notes[] = {5586, 4434, 3728, 100};
    std::vector<BeepEvent> log;
    for (int64_t t = 0, i = 0; t < SECONDS * NS_PER_SECOND; t += 8'000'000, ++i)
        log.push_back({t, notes[i % 4], true});
    return log;
}

void render(benchmark::State& state, const std::vector<BeepEvent>& log) {
    for (auto _ : state) {
        BeeperSynth synth(CLOCK);
        std::vector<int16_t> out;
        out.reserve(SECONDS * SYNTH_RATE);
        // In retrace-sized pieces, as the window renders it.
        for (int64_t t = 17'720'000; t < SECONDS * NS_PER_SECOND; t += 17'720'000)
            synth.render(log, t, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["audio_s_per_cpu_s"] = benchmark::Counter(
        static_cast<double>(SECONDS) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_SynthArpeggio(benchmark::State& state) {
    render(state, arpeggio());
}
void BM_SynthHighestDrawnTone(benchmark::State& state) {
    render(state, {{0, 214, true}});
}
void BM_SynthUltrasonicRest(benchmark::State& state) {
    render(state, {{0, 1, true}});
}

BENCHMARK(BM_SynthArpeggio)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthHighestDrawnTone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthUltrasonicRest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
