/*
 * Stores pixels as bit planes and the palette as levels already scaled by the caller, with the
 * tone kept only as a record. Page numbers are reduced to their low bit.
 */
#include "platform/machine/graphics_pages.h"

#include <algorithm>

PaletteLevels default_palette_levels(int c) {
    c &= 15;
    // Its low three bits are 0, so the rule below would make it a second black.
    if (c == 8) return {7, 7, 7};
    auto level = static_cast<uint8_t>(c < 8 ? 15 : 10);
    int bits = c & 7;  // bit 0 blue, bit 1 red, bit 2 green
    return {static_cast<uint8_t>(bits & 2 ? level : 0), static_cast<uint8_t>(bits & 4 ? level : 0),
            static_cast<uint8_t>(bits & 1 ? level : 0)};
}

GraphicsPages::GraphicsPages() {
    for (int c = 0; c < 16; ++c) palette_[c] = default_palette_levels(c);
}

uint8_t GraphicsPages::pixel(int page, int x, int y) const {
    if (x < 0 || x >= LINE_BYTES * 8 || y < 0 || y >= LINES) return 0;
    // For x 10, y 2 this is byte 161, and the bit below is 5, since the leftmost pixel is the
    // highest bit.
    int offset = y * LINE_BYTES + x / 8;
    int bit = 7 - x % 8;
    uint8_t c = 0;
    for (int k = 0; k < PLANES; ++k)
        c |= static_cast<uint8_t>(((plane(page, k)[offset] >> bit) & 1) << k);
    return c;
}

void GraphicsPages::clear_page(int page) {
    for (auto& p : planes_[page & 1]) p.fill(0);
}

void GraphicsPages::set_palette(const std::array<PaletteLevels, 16>& levels, int tone) {
    palette_ = levels;
    tone_ = tone;
}
