#include "gfx/sprite.h"
#include "gfx/sprite_registry.h"
#include "gfx/vram_fill.h"

void sprite_put_scaled(int16_t x, int16_t y, int16_t number, int16_t scale) {
    const SpritePattern* pattern = sprite_pattern(number);
    if (pattern == nullptr || scale < 1) return;
    for (int j = 0; j < pattern->height; ++j) {
        long top = y + static_cast<long>(j) * scale;
        for (int i = 0; i < pattern->width_bytes * 8; ++i) {
            int colour = sprite_pixel_colour(pattern, i, j);
            if (colour == 0) continue;
            long left = x + static_cast<long>(i) * scale;
            vram_fill_box(left, top, left + scale - 1, top + scale - 1, colour);
        }
    }
}
