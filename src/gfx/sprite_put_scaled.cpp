#include <algorithm>
#include <cstring>

#include "gfx/sprite.h"
#include "gfx/sprite_registry.h"
#include "gfx/vram_fill.h"
#include "platform/graphics.h"

namespace {

// Screen bytes at to at + 7 of a plane take the bits of `colour` where `opaque` has them.
void replace_word(uint8_t* plane, long at, uint64_t opaque, uint64_t colour) {
    uint64_t screen;
    std::memcpy(&screen, plane + at, sizeof screen);
    screen = (screen & ~opaque) | colour;
    std::memcpy(plane + at, &screen, sizeof screen);
}

// The same for screen bytes first_b to end_b - 1 of the word only, at the screen's edges.
void replace_bytes(uint8_t* plane, long at, long first_b, long end_b, uint64_t opaque,
                   uint64_t colour) {
    for (long b = first_b; b < end_b; ++b) {
        const int bit = sprite_landed_bit(static_cast<int>(b));
        const auto keep = static_cast<uint8_t>(~(opaque >> bit));
        plane[at + b] = static_cast<uint8_t>((plane[at + b] & keep) | (colour >> bit & 0xFF));
    }
}

// Scale 1 a row of screen bytes at a time from the pattern's landed rows, clipped to the
// screen (the edges clip; they do not wrap as the plain put's linear run does). Colour 0 is
// transparent, every other colour replaces the screen's.
void put_unscaled(long x, long y, const SpritePattern* pattern, const uint64_t* landed) {
    const long start = x >= 0 ? x / 8 : (x - 7) / 8;
    const long bytes = pattern->width_bytes + 1;
    const long first_b = std::max(0L, -start), end_b = std::min(bytes, VRAM_LINE_BYTES - start);
    const long first_j = std::max(0L, -y), end_j = std::min<long>(pattern->height, GFX_HEIGHT - y);
    // A whole word of screen bytes from the row's first: off the line's end only at the edges.
    const bool whole = start >= 0 && start + 8 <= VRAM_LINE_BYTES;
    uint8_t* planes[4];
    for (int k = 0; k < 4; ++k) planes[k] = vram_plane(k);
    for (long j = first_j; j < end_j; ++j) {
        const uint64_t* row = landed + j * SPRITE_LANDED_WORDS;
        if (row[0] == 0) continue;  // a transparent row leaves the screen as it is
        const long at = (y + j) * VRAM_LINE_BYTES + start;
        for (int k = 0; k < 4; ++k) {
            if (whole)
                replace_word(planes[k], at, row[0], row[k + 1]);
            else
                replace_bytes(planes[k], at, first_b, end_b, row[0], row[k + 1]);
        }
    }
}

// Every pixel as a scale x scale box.
void put_boxes(long x, long y, const SpritePattern* pattern, int scale) {
    const uint8_t* colours[4];
    for (int k = 0; k < 4; ++k) colours[k] = sprite_plane(pattern, k + 1);
    for (int j = 0; j < pattern->height; ++j) {
        const long top = y + static_cast<long>(j) * scale;
        const int row_at = j * pattern->width_bytes;
        for (int i = 0; i < pattern->width_bytes * 8; ++i) {
            const int at = row_at + i / 8, bit = 7 - i % 8;
            int colour = 0;
            for (int k = 0; k < 4; ++k) colour |= (colours[k][at] >> bit & 1) << k;
            if (colour == 0) continue;
            const long left = x + static_cast<long>(i) * scale;
            vram_fill_box(left, top, left + scale - 1, top + scale - 1, colour);
        }
    }
}

}  // namespace

void sprite_put_scaled(int16_t x, int16_t y, int16_t number, int16_t scale) {
    const SpritePattern* pattern = sprite_pattern(number);
    if (pattern == nullptr || scale < 1) return;
    const uint64_t* landed = scale == 1 ? sprite_landed(number, ((x % 8) + 8) % 8) : nullptr;
    if (landed != nullptr)
        put_unscaled(x, y, pattern, landed);
    else
        put_boxes(x, y, pattern, scale);
}
