// Placeholder bodies until the glyph and sprite code lands.
#include "gfx/glyph.h"
#include "gfx/sprite.h"

int glyph_backup() { return 0; }
int glyph_load(const char*) { return 0; }
int glyph_restore() { return 0; }
void glyph_text_draw(int, int, int, const char*, int) {}
// A successful load returns a count of patterns, so a negative value reads as a failure.
int16_t sprite_load_set(const char*) { return -2; }
// Negative as well, because 0 would be a valid pattern number.
int16_t sprite_register(int, int, const uint8_t* const[4], int) { return -8; }
void sprite_put(int16_t, int16_t, int16_t) {}
void sprite_put_scaled(int16_t, int16_t, int16_t, int16_t) {}
void sprite_put_zoomed(int16_t, int16_t, int16_t, int16_t, int16_t) {}
void box_fill(int16_t, int16_t, int16_t, int16_t, int) {}
void vline(int16_t, int16_t, int16_t, int) {}
