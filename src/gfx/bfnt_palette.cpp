#include "gfx/bfnt.h"
#include "platform/dos.h"
#include "platform/graphics.h"

int16_t bfnt_read_palette(DosFile* file, const BfntHeader* header) {
    if ((header->flags & BFNT_FLAG_PALETTE) == 0) return 0;
    uint8_t raw[BFNT_PALETTE_BYTES];
    if (dos_read(file, raw, sizeof raw) != sizeof raw) return BFNT_E_BAD_DATA;
    // The file keeps each entry as blue, red, green; the level is the upper nibble.
    for (int c = 0; c < 16; ++c) {
        const uint8_t* entry = raw + 3 * c;
        palette_table()[c] = {static_cast<uint8_t>(entry[1] >> 4),
                              static_cast<uint8_t>(entry[2] >> 4),
                              static_cast<uint8_t>(entry[0] >> 4)};
    }
    return 0;
}
