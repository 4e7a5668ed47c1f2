// Placeholder bodies until the display lands.
#include "platform/console.h"
#include "platform/glyph_memory.h"
#include "platform/graphics.h"

PaletteEntry palette_table[16];
// 100 is the normal brightness: the table's levels are shown unchanged.
int palette_tone = 100;

void console_write(const char*) {}
void console_put(uint8_t) {}
void text_locate(int, int) {}
void text_clear() {}
void cursor_hide() {}
void cursor_show() {}
void fkey_line_hide() {}
void fkey_line_show() {}
int ends_in_lead_byte(const char*, int) { return 0; }

void gfx_start() {}
void gfx_clear() {}
void gfx_display_page(int) {}
void gfx_draw_page(int) {}
void port_out(uint16_t, uint8_t) {}
void palette_reset() {}
void palette_apply() {}
void wait_retrace() {}
void fade_to_white(int) {}
void fade_from_white(int) {}
// All plane numbers share this one buffer, so what is written for one plane is read back from the
// others.
uint8_t* vram_plane(int) {
    static uint8_t plane[VRAM_PLANE_BYTES];
    return plane;
}

void ucg_read(int, uint8_t glyph[UCG_BYTES]) {
    for (int i = 0; i < UCG_BYTES; ++i) glyph[i] = 0;
}
void ucg_write(int, const uint8_t*) {}
// Leaves the caller's glyph buffer untouched, so only the result says that there is no shape.
bool charrom_read(uint16_t, uint8_t*) { return false; }
// Reports no code as a user glyph.
int ucg_index_of(uint16_t) { return -1; }
