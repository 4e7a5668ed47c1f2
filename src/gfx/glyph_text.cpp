/*
 * Draws text by taking two bytes as one character code, looking up its 16x16 shape and filling one
 * pixel for each set dot, which leaves the clipping to vram_fill_box.
 */
#include "gfx/glyph.h"
#include "gfx/vram_fill.h"
#include "platform/glyph_memory.h"

namespace {

// The 16x16 shape of a double-byte code: user glyphs from their memory, the rest from the ROM.
bool glyph_shape(uint16_t code, uint8_t shape[UCG_BYTES]) {
    int index = ucg_index_of(code);
    if (index >= 0) {
        ucg_read(index, shape);
        return true;
    }
    return charrom_read(code, shape);
}

void draw_shape(long x, long y, const uint8_t shape[UCG_BYTES], int colour) {
    for (int row = 0; row < 16; ++row) {
        // Two bytes a row, the first for the left half: 0x80 0x01 lights columns 0 and 15.
        unsigned bits = shape[2 * row] << 8 | shape[2 * row + 1];
        for (int col = 0; col < 16; ++col)
            if (bits & 0x8000u >> col) vram_fill_box(x + col, y + row, x + col, y + row, colour);
    }
}

}  // namespace

void glyph_text_draw(int x, int y, int step, const char* text, int colour) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    long left = x;
    // A zero in either place ends the text, so an odd last byte is not drawn. A code without a
    // shape still moves left on by step.
    for (; bytes[0] != 0 && bytes[1] != 0; bytes += 2, left += step) {
        uint8_t shape[UCG_BYTES];
        if (glyph_shape(static_cast<uint16_t>(bytes[0] << 8 | bytes[1]), shape))
            draw_shape(left, y, shape, colour & 0x0F);
    }
}
