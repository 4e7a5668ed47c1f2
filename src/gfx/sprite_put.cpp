#include "gfx/sprite.h"
#include "gfx/sprite_registry.h"
#include "platform/graphics.h"

namespace {

// Byte b of a row shifted right by `shift` bits, fed from the byte before it.
uint8_t shifted_byte(const uint8_t* row, int width_bytes, int b, int shift) {
    unsigned current = b < width_bytes ? row[b] : 0;
    if (shift == 0) return static_cast<uint8_t>(current);
    unsigned previous = b > 0 ? row[b - 1] : 0;
    return static_cast<uint8_t>(previous << (8 - shift) | current >> shift);
}

}  // namespace

void sprite_put(int16_t x, int16_t y, int16_t number) {
    const SpritePattern* pattern = sprite_pattern(number);
    if (pattern == nullptr) return;
    const int width_bytes = pattern->width_bytes;
    const uint8_t* planes[5];
    for (int k = 0; k < 5; ++k) planes[k] = sprite_plane(pattern, k);
    uint8_t* vram[4];
    for (int k = 0; k < 4; ++k) vram[k] = vram_plane(k);
    // 640 pixels a line make the page one linear run of pixels: a row past x 639 goes on at
    // the left of the next line.
    for (int j = 0; j < pattern->height; ++j) {
        long linear = (static_cast<long>(y) + j) * GFX_WIDTH + x;
        long start = linear >= 0 ? linear / 8 : (linear - 7) / 8;
        int shift = static_cast<int>(linear - start * 8);
        if (start >= VRAM_PLANE_BYTES) return;
        int bytes = width_bytes + (shift != 0 ? 1 : 0);
        int row_at = j * width_bytes;
        for (int b = 0; b < bytes; ++b) {
            long at = start + b;
            if (at < 0) continue;
            if (at >= VRAM_PLANE_BYTES) break;
            auto keep =
                static_cast<uint8_t>(~shifted_byte(planes[0] + row_at, width_bytes, b, shift));
            // Colour planes are 0 wherever the mask is 0, so the opaque bits are simply or-ed in.
            for (int k = 0; k < 4; ++k)
                vram[k][at] = static_cast<uint8_t>(
                    (vram[k][at] & keep) |
                    shifted_byte(planes[k + 1] + row_at, width_bytes, b, shift));
        }
    }
}
