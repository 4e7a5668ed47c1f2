// Sprite drawing on the machine: the tiled backdrops use the plain put, the title the scaled one.
#include <benchmark/benchmark.h>

#include <vector>

#include "gfx/sprite.h"
#include "gfx/sprite_registry.h"
#include "machine/machine.h"

namespace {

int16_t add_tile() {
    std::vector<uint8_t> planes[4];
    for (int k = 0; k < 4; ++k) {
        planes[k].resize(4 * 32);
        for (size_t b = 0; b < planes[k].size(); ++b)
            planes[k][b] = static_cast<uint8_t>(b * 37 + k * 11);
    }
    const uint8_t* const p[4] = {planes[0].data(), planes[1].data(), planes[2].data(),
                                 planes[3].data()};
    return sprite_register(4, 32, p, 0);
}

// One page tiled with a 32x32 pattern, 260 puts, as at the game's end; x mod 8 from the argument.
void BM_TilePage(benchmark::State& state) {
    Machine m(MachineConfig{});
    machine_bind(&m);
    sprite_registry_reset();
    int16_t tile = add_tile();
    const int16_t offset = static_cast<int16_t>(state.range(0));
    for (auto _ : state) {
        for (int16_t y = 0; y <= 384; y += 32)
            for (int16_t x = 0; x <= 608; x += 32) sprite_put(x + offset, y, tile);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 260);
    sprite_registry_reset();
}
BENCHMARK(BM_TilePage)->Arg(0)->Arg(1);

// One 32x32 pattern at scale 4, as each piece of the title artwork.
void BM_ScaledPut(benchmark::State& state) {
    Machine m(MachineConfig{});
    machine_bind(&m);
    sprite_registry_reset();
    int16_t tile = add_tile();
    for (auto _ : state) {
        sprite_put_scaled(30, 40, tile, 4);
        benchmark::ClobberMemory();
    }
    sprite_registry_reset();
}
BENCHMARK(BM_ScaledPut);

}  // namespace

BENCHMARK_MAIN();
