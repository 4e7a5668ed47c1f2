/*
 * Loads a font file as sprite patterns. Header, extension, palette and pictures are read in the
 * order they lie in the file, since each reader starts where the one before stopped.
 */
#include "gfx/bfnt.h"
#include "gfx/sprite.h"
#include "platform/dos.h"

namespace {

int16_t read_pattern_file(DosFile* file) {
    BfntHeader header;
    if (bfnt_read_header(file, &header) != 0 || !bfnt_fits_patterns(&header))
        return BFNT_E_BAD_DATA;
    // Without an extension, colour 0 is the transparent one.
    int16_t transparent = 0;
    if (header.ext_size != 0) {
        transparent = bfnt_transparent_colour(file, &header);
        // Colours are 0 to 15, so a negative value is an error code.
        if (transparent < 0) return transparent;
    }
    if (bfnt_read_palette(file, &header) != 0) return BFNT_E_BAD_DATA;
    int16_t result = bfnt_read_patterns(file, &header, transparent);
    if (result < 0) return result;
    return static_cast<int16_t>(header.last_code - header.first_code + 1);
}

}  // namespace

int16_t sprite_load_set(const char* path) {
    DosFile* file = dos_open(path, "rb");
    if (file == nullptr) return BFNT_E_OPEN;
    int16_t result = read_pattern_file(file);
    dos_close(file);
    return result;
}
