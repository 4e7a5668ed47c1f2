#pragma once
// The pattern registry behind the puts.
#include <bit>
#include <cstdint>

constexpr int SPRITE_REGISTRY_SIZE = 512;

struct SpritePattern {
    uint8_t width_bytes;
    uint8_t height;
    uint8_t* planes;   // mask, then colour planes 0-3, each width_bytes x height bytes
    uint64_t* landed;  // nullptr until the first unscaled put: see sprite_landed
};

// The registered pattern of a number, or nullptr when the number holds none.
const SpritePattern* sprite_pattern(int16_t number);
// Plane k (0 the mask, 1-4 colour planes 0-3) of a pattern.
const uint8_t* sprite_plane(const SpritePattern* pattern, int k);
// Colour 0-15 of pixel (i, j) as held in the colour planes.
int sprite_pixel_colour(const SpritePattern* pattern, int i, int j);
// The bit at which screen byte b of a landed word starts: a plain load of the screen's bytes
// puts byte 0 lowest on a little-endian host, highest on a big-endian one.
constexpr int sprite_landed_bit(int b) {
    return std::endian::native == std::endian::little ? 8 * b : 8 * (7 - b);
}
// Patterns up to this wide have landed rows, of this many words each.
constexpr int SPRITE_LANDED_MAX_WIDTH_BYTES = 7;
constexpr int SPRITE_LANDED_WORDS = 5;
// A pattern's rows as they land on the width_bytes + 1 screen bytes they touch when they start
// `shift` (0-7) bits into a byte: five words a row, the opaque bits (colour other than 0) and
// colour planes 0-3, screen byte b at sprite_landed_bit(b). Made at the first call for a pattern
// and kept with it; nullptr for a wider pattern.
const uint64_t* sprite_landed(int16_t number, int shift);
// Drops every pattern; the game never does, tests and tools start afresh with it.
void sprite_registry_reset();
