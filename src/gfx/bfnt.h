#pragma once
// The bitmap font file format shared by the glyph font and the sprite set.
#include <cstdint>

struct DosFile;

constexpr int16_t BFNT_E_OPEN = -2;
constexpr int16_t BFNT_E_NO_MEMORY = -8;
constexpr int16_t BFNT_E_BAD_DATA = -13;
constexpr int16_t BFNT_E_FULL = -31;

constexpr int BFNT_HEADER_BYTES = 32;
constexpr int BFNT_PALETTE_BYTES = 48;
constexpr uint8_t BFNT_FLAG_PALETTE = 0x80;
constexpr uint8_t BFNT_TRANSPARENT_RECORD = 0x10;
constexpr int BFNT_GLYPH_BODY_BYTES = 256 * 32;
// Five planes of a pattern must fit in 65535 bytes.
constexpr int BFNT_MAX_PLANE_BYTES = 13107;

struct BfntHeader {
    uint8_t magic[5];
    uint8_t flags;
    uint16_t width;
    uint16_t height;
    uint16_t first_code;
    uint16_t last_code;
    uint16_t ext_size;
    uint16_t first_record_size;
};

// 0, or -13 when 32 bytes cannot be read or the magic differs.
int16_t bfnt_read_header(DosFile* file, BfntHeader* header);
// True when the header keeps the size and code limits of a pattern file.
bool bfnt_fits_patterns(const BfntHeader* header);
// The transparent colour named by an extension's records, 0 when none does.
int bfnt_extension_colour(const uint8_t* ext, uint16_t ext_size, uint16_t first_record_size);
// Reads the extension that follows the header: the colour 0-15, or -13 or -8.
int16_t bfnt_transparent_colour(DosFile* file, const BfntHeader* header);
// Reads the palette into palette_table when the file has one, without applying it: 0 or -13.
int16_t bfnt_read_palette(DosFile* file, const BfntHeader* header);
// Reads and registers every picture of the body: 0, or -13, -8 or -31.
int16_t bfnt_read_patterns(DosFile* file, const BfntHeader* header, int transparent_colour);
// Glyph reading: 1 with the 8192 body bytes of a 256-glyph 16x16 font in body, 0 on any failure.
int bfnt_read_glyphs(const char* path, uint8_t body[BFNT_GLYPH_BODY_BYTES]);
