/*
 * Fills a rectangle in the page's four bit planes, clipped to the screen, a byte of eight pixels
 * at a time with masks for the two edges.
 */
#include "gfx/vram_fill.h"

#include <algorithm>
#include <cstdint>

#include "platform/graphics.h"

namespace {

// Planes whose colour bit is 0 are cleared, so the old colour is replaced: 5 sets planes 0 and 2
// and clears 1 and 3.
void fill_byte(uint8_t* planes[4], long at, uint8_t bits, int colour) {
    for (int k = 0; k < 4; ++k) {
        if (colour >> k & 1)
            planes[k][at] |= bits;
        else
            planes[k][at] &= static_cast<uint8_t>(~bits);
    }
}

}  // namespace

void vram_fill_box(long x1, long y1, long x2, long y2, int colour) {
    x1 = std::max(x1, 0L);
    y1 = std::max(y1, 0L);
    x2 = std::min(x2, static_cast<long>(GFX_WIDTH - 1));
    y2 = std::min(y2, static_cast<long>(GFX_HEIGHT - 1));
    if (x1 > x2 || y1 > y2) return;
    uint8_t* planes[4];
    for (int k = 0; k < 4; ++k) planes[k] = vram_plane(k);
    long first = x1 / 8;
    long last = x2 / 8;
    // x1 = 10 gives 0x3F, pixels 10 to 15 of the line; x2 = 12 gives 0xF8, pixels 8 to 12.
    auto left_bits = static_cast<uint8_t>(0xFF >> (x1 % 8));
    auto right_bits = static_cast<uint8_t>(0xFF << (7 - x2 % 8));
    for (long y = y1; y <= y2; ++y) {
        long line = y * VRAM_LINE_BYTES;
        // Both edges in one byte need both masks at once: 0x3F & 0xF8 = 0x38.
        if (first == last) {
            fill_byte(planes, line + first, left_bits & right_bits, colour);
            continue;
        }
        fill_byte(planes, line + first, left_bits, colour);
        for (long b = first + 1; b < last; ++b) fill_byte(planes, line + b, 0xFF, colour);
        fill_byte(planes, line + last, right_bits, colour);
    }
}
