/*
 * Reversed spans draw nothing, and colours keep their low four bits before vram_fill_box clips and
 * fills.
 */
#include "gfx/sprite.h"
#include "gfx/vram_fill.h"
#include "platform/graphics.h"

void box_fill(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
    if (y1 >= GFX_HEIGHT || y2 < y1 || x1 >= GFX_WIDTH || x2 < x1) return;
    vram_fill_box(x1, y1, x2, y2, colour & 0x0F);
}

// Unlike a box, a line that starts above the screen is dropped whole: y1 = -1 draws nothing.
void vline(int16_t x, int16_t y1, int16_t y2, int colour) {
    if (x < 0 || x >= GFX_WIDTH || y1 < 0 || y1 >= GFX_HEIGHT || y2 < y1) return;
    vram_fill_box(x, y1, x, y2, colour & 0x0F);
}
