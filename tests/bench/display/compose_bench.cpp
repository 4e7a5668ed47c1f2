// Composing one frame: the graphics page under a full text screen, as the play screen shows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "machine/compositor.h"
#include "machine/machine.h"
#include "machine/machine_parts.h"
#include "platform/console.h"
#include "platform/glyph_memory.h"
#include "platform/graphics.h"

namespace {

void fill_screen() {
    gfx_start();
    // The multiplier runs from 3 to 6, so the four planes hold different bytes: at i = 10 they get
    // 30, 40, 50 and 60.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < VRAM_PLANE_BYTES; ++i)
            vram_plane(k)[i] = static_cast<uint8_t>(i * (k + 3));
    uint8_t glyph[UCG_BYTES];
    for (int i = 0; i < UCG_BYTES; ++i) glyph[i] = static_cast<uint8_t>(0x5A ^ i);
    for (int k = 0; k < 256; ++k) ucg_write(k, glyph);
    const char* lines[] = {"\x1b[36m\xeb\xaf\xeb\xb0\xec\x4f\x1b[m", "\x93\xfa\x96\x7b\x8c\xea",
                           "\x1b[41mSCORE 0001234\x1b[m", "\xb6\xc0\xb6\xc5 text",
                           "\x1b[46;5mblink\x1b[m"};
    for (int row = 1; row <= 24; ++row) {
        text_locate(1, row);
        // The first string shifts by one with each row, so the five attributes and character kinds
        // are spread over the screen: row 1 starts with lines[1], row 5 with lines[0].
        for (int i = 0; i < 16; ++i) console_write(lines[(row + i) % 5]);
    }
}

void BM_ComposeFrame(benchmark::State& state) {
    MachineConfig config;
    Machine m(config);
    // Binding has to come before fill_screen, whose drawing and console calls name no machine.
    machine_bind(&m);
    fill_screen();
    std::vector<uint32_t> frame(FRAME_WIDTH * FRAME_HEIGHT);
    for (auto _ : state) {
        m.compose(frame.data());
        // Nothing reads the frame, so this and the clobber keep the compiler from dropping the
        // writes to it.
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
