#include "gfx/sprite.h"
#include "gfx/sprite_registry.h"
#include "gfx/vram_fill.h"

namespace {

// Draws one pattern row as lines `line` to `line + n - 1`, pixel by pixel through the column
// accumulator.
void draw_zoomed_row(const SpritePattern* pattern, int j, long x, long line, long n, int xzoom) {
    long accumulator = 128;
    long column = x;
    for (int i = 0; i < pattern->width_bytes * 8; ++i) {
        accumulator += xzoom;
        long m = accumulator / 256;
        accumulator %= 256;
        int colour = sprite_pixel_colour(pattern, i, j);
        if (m >= 1 && colour != 0)
            vram_fill_box(column, line, column + m - 1, line + n - 1, colour);
        column += m;
    }
}

}  // namespace

void sprite_put_zoomed(int16_t x, int16_t y, int16_t number, int16_t xzoom, int16_t yzoom) {
    const SpritePattern* pattern = sprite_pattern(number);
    // A zoom of 0 draws nothing by the accumulators; a negative one, which means nothing, neither.
    if (pattern == nullptr || xzoom < 1 || yzoom < 1) return;
    long accumulator = 128;
    long line = y;
    for (int j = 0; j < pattern->height; ++j) {
        accumulator += yzoom;
        long n = accumulator / 256;
        accumulator %= 256;
        if (n == 0) continue;
        draw_zoomed_row(pattern, j, x, line, n, xzoom);
        line += n;
    }
}
