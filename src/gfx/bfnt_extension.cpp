/*
 * Finds a font file's transparent colour by walking the chain of records in its extension block,
 * read whole into a temporary buffer.
 */
#include "gfx/bfnt.h"
#include "platform/dos.h"
#include "platform/memory.h"

int bfnt_extension_colour(const uint8_t* ext, uint16_t ext_size, uint16_t first_record_size) {
    // r stays ext_size - p, so the walk only goes on while the next record starts inside.
    int p = 0;
    int s = first_record_size;
    int r = ext_size;
    while (p < ext_size) {
        if (ext[p] == BFNT_TRANSPARENT_RECORD) return p + 3 < ext_size ? ext[p + 3] & 0x0F : 0;
        if (s < 3 || p + s > ext_size) return 0;
        // A record's last two bytes give the size of the next, low byte first: 05 00 means 5, and
        // 0 ends the chain.
        int n = ext[p + s - 2] | ext[p + s - 1] << 8;
        if (n == 0 || r <= s) return 0;
        r -= s;
        p += s;
        s = n;
    }
    return 0;
}

int16_t bfnt_transparent_colour(DosFile* file, const BfntHeader* header) {
    auto* ext = static_cast<uint8_t*>(mem_alloc(header->ext_size));
    if (ext == nullptr) return BFNT_E_NO_MEMORY;
    // Stays the answer when the read comes up short; the buffer is freed either way.
    int16_t result = BFNT_E_BAD_DATA;
    if (dos_read(file, ext, header->ext_size) == header->ext_size)
        result = static_cast<int16_t>(
            bfnt_extension_colour(ext, header->ext_size, header->first_record_size));
    mem_free(ext);
    return result;
}
