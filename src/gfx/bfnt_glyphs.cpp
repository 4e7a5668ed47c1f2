/*
 * Reads the glyph bodies of a font file into the caller's buffer, once the header has shown 256
 * glyphs of 16x16 dots and no flags.
 */
#include "gfx/bfnt.h"
#include "platform/dos.h"

namespace {

bool is_glyph_font(const BfntHeader& header) {
    return header.flags == 0 && header.width == 16 && header.height == 16 &&
           header.first_code == 0 && header.last_code == 255;
}

}  // namespace

// Returns 1 or 0, not one of the error codes. What body holds counts only after a 1.
int bfnt_read_glyphs(const char* path, uint8_t body[BFNT_GLYPH_BODY_BYTES]) {
    DosFile* file = dos_open(path, "rb");
    if (file == nullptr) return 0;
    BfntHeader header;
    // The extension is skipped unread; a glyph font has no palette.
    bool ok = bfnt_read_header(file, &header) == 0 && is_glyph_font(header) &&
              dos_seek(file, BFNT_HEADER_BYTES + header.ext_size, DOS_SEEK_SET) == 0 &&
              dos_read(file, body, BFNT_GLYPH_BODY_BYTES) == BFNT_GLYPH_BODY_BYTES;
    dos_close(file);
    return ok ? 1 : 0;
}
