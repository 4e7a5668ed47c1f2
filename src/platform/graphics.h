#pragma once
// Graphics screen services: two pages of four bit planes, 640x400, 16 colours.
#include <cstdint>

#include "machine/records.h"

constexpr int GFX_WIDTH = 640;
constexpr int GFX_HEIGHT = 400;
constexpr int VRAM_LINE_BYTES = GFX_WIDTH / 8;
constexpr int VRAM_PLANE_BYTES = VRAM_LINE_BYTES * GFX_HEIGHT;

using PaletteEntry = PaletteLevels;

// The palette table (16 entries) and the brightness palette_apply shows it at (0 black, 100
// as set, 200 white; clamped where applied), filled by the game and its loaders. Both belong to
// the bound machine.
PaletteEntry* palette_table();
int& palette_tone();

void gfx_start();
void gfx_clear();
void gfx_display_page(int page);
void gfx_draw_page(int page);
// The game writes the page ports itself: 0xA4 selects the page shown, 0xA6 the page drawn on.
void port_out(uint16_t port, uint8_t value);

void palette_reset();  // the default table
void palette_apply();  // shows the table at palette_tone
void wait_retrace();
void fade_to_white(int speed);
void fade_from_white(int speed);

// Bit plane k (0-3) of the drawing page: 400 lines of 80 bytes, most significant bit leftmost.
// Bit k of a pixel's colour is its bit in plane k. Write through it before the next service
// call: the display counts the page as changed when the pointer is handed out.
uint8_t* vram_plane(int plane);
