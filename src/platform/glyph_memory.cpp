// The character generator services: user glyph memory and character ROM.
#include "platform/glyph_memory.h"

#include <algorithm>

#include "machine/char_rom.h"
#include "machine/machine.h"
#include "machine/machine_parts.h"

void ucg_read(int index, uint8_t glyph[UCG_BYTES]) {
    machine().parts().glyphs.read(index, glyph);
}

void ucg_write(int index, const uint8_t glyph[UCG_BYTES]) {
    machine().parts().glyphs.write(index, glyph);
}

bool charrom_read(uint16_t sjis, uint8_t glyph[UCG_BYTES]) {
    const uint8_t* shape = charrom_kanji(sjis);
    if (!shape) {
        // Blanks the buffer, so a caller that ignores the result draws an empty cell rather than
        // leftover bytes.
        std::fill(glyph, glyph + UCG_BYTES, 0);
        return false;
    }
    // The shape lies in the constant ROM table; copying gives the caller bytes it may change.
    std::copy(shape, shape + UCG_BYTES, glyph);
    return true;
}

int ucg_index_of(uint16_t sjis) {
    return UserGlyphs::index_of(sjis);
}
