/*
 * Decodes the fixed-size header at the start of a font file and judges whether the font can serve
 * as sprite patterns.
 */
#include <cstring>

#include "gfx/bfnt.h"
#include "platform/dos.h"

namespace {

constexpr uint8_t BFNT_MAGIC[5] = {'B', 'F', 'N', 'T', 0x1A};

// Low byte first whatever the host's order: 0x10 0x01 gives 0x0110, which is 272.
uint16_t word_at(const uint8_t* bytes, int offset) {
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

}  // namespace

int16_t bfnt_read_header(DosFile* file, BfntHeader* header) {
    uint8_t raw[BFNT_HEADER_BYTES];
    // The header is filled in only after both checks, so a failed call leaves it untouched.
    if (dos_read(file, raw, sizeof raw) != sizeof raw) return BFNT_E_BAD_DATA;
    if (std::memcmp(raw, BFNT_MAGIC, sizeof BFNT_MAGIC) != 0) return BFNT_E_BAD_DATA;
    std::memcpy(header->magic, raw, sizeof header->magic);
    header->flags = raw[5];
    header->width = word_at(raw, 8);
    header->height = word_at(raw, 10);
    header->first_code = word_at(raw, 12);
    header->last_code = word_at(raw, 14);
    header->ext_size = word_at(raw, 28);
    header->first_record_size = word_at(raw, 30);
    return 0;
}

bool bfnt_fits_patterns(const BfntHeader* header) {
    int width_bytes = header->width / 8;
    // Rows must be whole bytes, so a width of 12 fails; 255 is the most the registry's one-byte
    // sizes hold.
    if (header->width % 8 != 0 || width_bytes < 1 || width_bytes > 255) return false;
    if (header->height < 1 || header->height > 255) return false;
    if (width_bytes * header->height > BFNT_MAX_PLANE_BYTES) return false;
    return header->last_code >= header->first_code;
}
