#pragma once
// Sprites from the sprite set file, put on the graphics page plain, scaled or zoomed; fills.
#include <cstdint>

int16_t sprite_load_set(const char* path);
int16_t sprite_register(int width_bytes, int height, const uint8_t* const colour_planes[4],
                        int transparent_colour);
void sprite_put(int16_t x, int16_t y, int16_t number);
void sprite_put_scaled(int16_t x, int16_t y, int16_t number, int16_t scale);
void sprite_put_zoomed(int16_t x, int16_t y, int16_t number, int16_t xzoom, int16_t yzoom);
void box_fill(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);
void vline(int16_t x, int16_t y1, int16_t y2, int colour);
