/*
 * Holds the registered sprite patterns in a fixed table per thread, where a pattern's index is its
 * number. sprite_register copies the caller's planes, derives the mask and clears transparent
 * pixels in the copy, so the caller may reuse its buffers. sprite_landed adds rows shifted for the
 * eight bit positions at the first request, and sprite_registry_reset frees both blocks of each
 * pattern.
 */
#include "gfx/sprite_registry.h"

#include <cstring>

#include "game/program_state.h"
#include "gfx/bfnt.h"
#include "gfx/sprite.h"
#include "platform/memory.h"

namespace {

thread_local SpritePattern registry[SPRITE_REGISTRY_SIZE];
thread_local int registry_count = 0;

// Row bytes of a colour plane landing in screen byte b, shifted right and fed from the byte
// before.
uint64_t landing_bits(const uint8_t* row, int width_bytes, int b, int shift) {
    const unsigned current = b < width_bytes ? row[b] : 0;
    const unsigned previous = b > 0 ? row[b - 1] : 0;
    // With previous 0x01, current 0x80 and shift 1, 0x0180 becomes 0xC0: the last pixel of the
    // byte before moves in at the left.
    return (previous << 8 | current) >> shift & 0xFF;
}

uint64_t* make_landed(const SpritePattern& p) {
    const size_t per_shift = static_cast<size_t>(p.height) * SPRITE_LANDED_WORDS;
    // One zeroed block holds all eight shifts, as the loops only or bits into it. At 16 rows a
    // shift takes 80 words, so shift 3 starts at word 240.
    auto* landed = static_cast<uint64_t*>(mem_calloc(8 * per_shift, sizeof(uint64_t)));
    if (landed == nullptr) return nullptr;
    for (int shift = 0; shift < 8; ++shift)
        for (int j = 0; j < p.height; ++j) {
            uint64_t* out = landed + shift * per_shift + j * SPRITE_LANDED_WORDS;
            // Runs one byte past the width, where a shifted row spills over. A width of 7 thus
            // fills the 8 bytes of a word.
            for (int b = 0; b <= p.width_bytes; ++b)
                for (int k = 0; k < 4; ++k) {
                    const uint8_t* row = sprite_plane(&p, k + 1) + j * p.width_bytes;
                    const uint64_t bits = landing_bits(row, p.width_bytes, b, shift)
                                          << sprite_landed_bit(b);
                    out[k + 1] |= bits;
                    // Opacity comes from the colours, not from the mask, so colour 0 is
                    // transparent here whatever colour was registered as transparent.
                    out[0] |= bits;
                }
        }
    return landed;
}

}  // namespace

StateBlock sprite_registry_state() {
    return state_block(registry);
}

StateBlock sprite_count_state() {
    return state_block(registry_count);
}

int16_t sprite_register(int width_bytes, int height, const uint8_t* const colour_planes[4],
                        int transparent_colour) {
    if (registry_count == SPRITE_REGISTRY_SIZE) return BFNT_E_FULL;
    // Each size is stored in a single byte of SpritePattern.
    if (width_bytes < 1 || width_bytes > 255 || height < 1 || height > 255) return BFNT_E_BAD_DATA;
    size_t plane_bytes = static_cast<size_t>(width_bytes) * height;
    auto* planes = static_cast<uint8_t*>(mem_alloc(5 * plane_bytes));
    if (planes == nullptr) return BFNT_E_NO_MEMORY;
    uint8_t* mask = planes;
    for (int k = 0; k < 4; ++k)
        std::memcpy(planes + (k + 1) * plane_bytes, colour_planes[k], plane_bytes);
    // A mask bit is set where the colour differs from t: per bit, some plane differs from t's bit.
    for (size_t b = 0; b < plane_bytes; ++b) {
        uint8_t differs = 0;
        for (int k = 0; k < 4; ++k) {
            // Bit k of the transparent colour, spread over eight pixels: for colour 5, planes 0
            // and 2 are compared with 0xFF, planes 1 and 3 with 0x00.
            uint8_t t_bits = (transparent_colour >> k & 1) != 0 ? 0xFF : 0x00;
            differs |= static_cast<uint8_t>(colour_planes[k][b] ^ t_bits);
        }
        mask[b] = differs;
    }
    // Transparent pixels hold colour 0, so the puts that skip colour 0 skip them too.
    if (transparent_colour != 0)
        for (int k = 1; k <= 4; ++k)
            for (size_t b = 0; b < plane_bytes; ++b) planes[k * plane_bytes + b] &= mask[b];
    registry[registry_count] = {static_cast<uint8_t>(width_bytes), static_cast<uint8_t>(height),
                                planes, nullptr};
    return static_cast<int16_t>(registry_count++);
}

const SpritePattern* sprite_pattern(int16_t number) {
    if (number < 0 || number >= registry_count) return nullptr;
    return &registry[number];
}

const uint8_t* sprite_plane(const SpritePattern* pattern, int k) {
    return pattern->planes + static_cast<size_t>(k) * pattern->width_bytes * pattern->height;
}

int sprite_pixel_colour(const SpritePattern* pattern, int i, int j) {
    int at = j * pattern->width_bytes + i / 8;
    int shift = 7 - i % 8;
    int colour = 0;
    for (int k = 0; k < 4; ++k) colour |= (sprite_plane(pattern, k + 1)[at] >> shift & 1) << k;
    return colour;
}

const uint64_t* sprite_landed(int16_t number, int shift) {
    if (number < 0 || number >= registry_count) return nullptr;
    SpritePattern& p = registry[number];
    if (p.width_bytes > SPRITE_LANDED_MAX_WIDTH_BYTES) return nullptr;
    // A failed allocation leaves nullptr, so the next call tries again; sprite_put_scaled draws
    // boxes meanwhile.
    if (p.landed == nullptr) p.landed = make_landed(p);
    if (p.landed == nullptr) return nullptr;
    return p.landed + static_cast<size_t>(shift) * p.height * SPRITE_LANDED_WORDS;
}

void sprite_registry_reset() {
    for (int n = 0; n < registry_count; ++n) {
        mem_free(registry[n].planes);
        mem_free(registry[n].landed);
    }
    registry_count = 0;
}
