/*
 * Reads a run of sprite patterns from an open file and hands each to sprite_register as four bit
 * planes. Two buffers, allocated once, serve the patterns in turn: one holds the packed bytes as
 * read, the other the planes unpacked from them. Nothing here seeks, so the file must already
 * stand at the first pattern. The first short read or refused registration ends the loop, and
 * patterns registered before it stay registered.
 */
#include <cstring>

#include "gfx/bfnt.h"
#include "gfx/sprite.h"
#include "platform/dos.h"
#include "platform/memory.h"

namespace {

// Packed pixels (high nibble the left one) to four bit planes, MSB leftmost.
void unpack_picture(const uint8_t* packed, int width_bytes, int height, uint8_t* planes[4]) {
    int plane_bytes = width_bytes * height;
    for (int k = 0; k < 4; ++k) std::memset(planes[k], 0, plane_bytes);
    int width = width_bytes * 8;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            // In a pattern 16 pixels wide, pixel 5 of row 1 is number 21: byte 10, low nibble. The
            // parity of i alone picks the nibble because the width is a multiple of 8.
            uint8_t pair = packed[(j * width + i) / 2];
            int colour = i % 2 == 0 ? pair >> 4 : pair & 0x0F;
            int at = j * width_bytes + i / 8;
            uint8_t bit = static_cast<uint8_t>(0x80 >> (i % 8));
            for (int k = 0; k < 4; ++k)
                if (colour >> k & 1) planes[k][at] |= bit;
        }
    }
}

}  // namespace

int16_t bfnt_read_patterns(DosFile* file, const BfntHeader* header, int transparent_colour) {
    int width_bytes = header->width / 8;
    int height = header->height;
    size_t plane_bytes = static_cast<size_t>(width_bytes) * height;
    size_t picture_bytes = plane_bytes * 4;
    auto* packed = static_cast<uint8_t*>(mem_alloc(picture_bytes));
    auto* plane_store = static_cast<uint8_t*>(mem_alloc(picture_bytes));
    if (packed == nullptr || plane_store == nullptr) {
        mem_free(plane_store);
        mem_free(packed);
        return BFNT_E_NO_MEMORY;
    }
    int16_t result = 0;
    uint8_t* planes[4] = {plane_store, plane_store + plane_bytes, plane_store + 2 * plane_bytes,
                          plane_store + 3 * plane_bytes};
    // Both codes are included, so 0 to 9 is ten patterns.
    long count = static_cast<long>(header->last_code) - header->first_code + 1;
    for (long n = 0; n < count && result == 0; ++n) {
        if (dos_read(file, packed, picture_bytes) != picture_bytes) {
            result = BFNT_E_BAD_DATA;
        } else {
            unpack_picture(packed, width_bytes, height, planes);
            int16_t number = sprite_register(width_bytes, height, planes, transparent_colour);
            if (number < 0) result = number;
        }
    }
    mem_free(plane_store);
    mem_free(packed);
    return result;
}
