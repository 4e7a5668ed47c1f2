// Free-running machine time against wall time, and key-to-frame latency in machine time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "machine/machine.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "platform/tone.h"
#include "support/scratch_dir.h"

namespace {
constexpr int64_t RUN_SECONDS = 600;

void music_like_interrupt() {}

// The steering loop's shape: poll the keys and the tick counter until the time limit ends it.
void polling_loop(int timer_count) {
    if (timer_count != 0) timer_install(music_like_interrupt, static_cast<uint16_t>(timer_count));
    tick_start();
    for (;;) {
        key_read();
        tick_count();
    }
}

void BM_FreeRunningPoll(benchmark::State& state) {
    ScratchDir dir;
    MachineConfig config;
    config.game_dir = dir.path();
    const int timer_count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Machine m(config);
        machine_bind(&m);
        m.set_time_limit(RUN_SECONDS * NS_PER_SECOND);
        benchmark::DoNotOptimize(machine_run(m, [&] { polling_loop(timer_count); }));
    }
    // machine seconds per wall second: the factor over real time
    state.counters["x_real_time"] = benchmark::Counter(
        static_cast<double>(RUN_SECONDS * state.iterations()), benchmark::Counter::kIsRate);
}
// retraces only; with a 1 kHz interval timer as the music would install
BENCHMARK(BM_FreeRunningPoll)->Arg(0)->Arg(2458)->Unit(benchmark::kMillisecond);

// Records when a frame first shows the echo of the last key.
class LatencyHost : public Host {
  public:
    int64_t wait_until(Machine&, int64_t until) override { return until; }
    void on_retrace(Machine& m) override {
        if (pending && m.text_code(1, 1) == expected) {
            worst = std::max(worst, m.now() - pressed_at);
            total += m.now() - pressed_at;
            ++frames;
            pending = false;
        }
    }
    bool pending = false;
    uint16_t expected = 0;
    int64_t pressed_at = 0, worst = 0, total = 0;
    int frames = 0;
};

void BM_KeyToFrameLatency(benchmark::State& state) {
    ScratchDir dir;
    MachineConfig config;
    config.game_dir = dir.path();
    std::mt19937 random(1);
    LatencyHost host;
    for (auto _ : state) {
        Machine m(config, &host);
        machine_bind(&m);
        int64_t t = 0;
        for (int i = 0; i < 100; ++i) {
            t += 5'000'000 + random() % 200'000'000;
            m.schedule_key(t, {HostKeyKind::BYTE, static_cast<uint8_t>('A' + i % 26)});
        }
        m.set_time_limit(t + NS_PER_SECOND);
        machine_run(m, [&] {
            for (;;) {
                const uint16_t code = key_read();
                if (code == 0) continue;
                host.pressed_at = machine().now();
                host.expected = code;
                host.pending = true;
                const char text[] = {static_cast<char>(code), 0};
                text_locate(1, 1);
                console_write(text);
            }
        });
    }
    state.counters["worst_ms"] = static_cast<double>(host.worst) / 1e6;
    state.counters["mean_ms"] = static_cast<double>(host.total) / 1e6 / std::max(host.frames, 1);
    state.counters["retrace_ms"] = 440.0 / 24830 * 1e3;
    if (host.worst > 17'720'500) state.SkipWithError("a key took longer than one retrace");
}
BENCHMARK(BM_KeyToFrameLatency)->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
