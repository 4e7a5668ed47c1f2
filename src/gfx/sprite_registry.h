#pragma once
// The pattern registry behind the puts.
#include <cstdint>

constexpr int SPRITE_REGISTRY_SIZE = 512;

struct SpritePattern {
    uint8_t width_bytes;
    uint8_t height;
    uint8_t* planes;  // mask, then colour planes 0-3, each width_bytes x height bytes
};

// The registered pattern of a number, or nullptr when the number holds none.
const SpritePattern* sprite_pattern(int16_t number);
// Plane k (0 the mask, 1-4 colour planes 0-3) of a pattern.
const uint8_t* sprite_plane(const SpritePattern* pattern, int k);
// Colour 0-15 of pixel (i, j) as held in the colour planes.
int sprite_pixel_colour(const SpritePattern* pattern, int i, int j);
// Drops every pattern; the game never does, tests and tools start afresh with it.
void sprite_registry_reset();
