/*
 * Stores glyph bitmaps by index and finds the index of a Shift JIS code; rewriting identical bytes
 * leaves the change count alone.
 */
#include "machine/user_glyphs.h"

#include <algorithm>

void UserGlyphs::read(int index, uint8_t glyph[BYTES]) const {
    if (index < 0 || index >= COUNT) {
        std::fill(glyph, glyph + BYTES, 0);
        return;
    }
    std::copy(memory_[index].begin(), memory_[index].end(), glyph);
}

void UserGlyphs::write(int index, const uint8_t glyph[BYTES]) {
    if (index < 0 || index >= COUNT || std::equal(glyph, glyph + BYTES, memory_[index].begin()))
        return;
    std::copy(glyph, glyph + BYTES, memory_[index].begin());
    ++changes_;
}

int UserGlyphs::index_of(uint16_t sjis) {
    int trail = sjis & 0xFF;
    switch (sjis >> 8) {
        case 0xEB:
            return trail >= 0x9F && trail <= 0xFC ? trail - 0x7E : -1;
        case 0xEC:
            // Trail byte 0x7F is unused, so the second range subtracts one more to stay
            // contiguous: 0x7E gives 223 and 0x80 gives 224.
            if (trail >= 0x40 && trail <= 0x7E) return trail + 0x80 - 0x1F;
            if (trail >= 0x80 && trail <= 0x9E) return trail + 0x80 - 0x20;
            return -1;
        default:
            return -1;
    }
}
