// Graphics screen services over the machine's GraphicsPages.
#include "platform/graphics.h"

#include <algorithm>
#include <array>

#include "machine/machine.h"
#include "machine/machine_parts.h"
#include "platform/machine_time.h"

namespace {

GraphicsPages& pages() {
    return machine().parts().graphics;
}

constexpr uint16_t PORT_DISPLAY_PAGE = 0xA4;
constexpr uint16_t PORT_DRAW_PAGE = 0xA6;
constexpr int FADE_STEP = 6;

// Up to tone 100 the level is scaled towards 0; above it, the distance to 15 shrinks instead.
// Level 10 gives 5 at tone 50 and 15 - 5 * 50 / 100 = 13 at tone 150. Both formulas give the level
// itself at 100.
uint8_t level_at_tone(int v, int tone) {
    v = std::clamp(v, 0, 15);
    int shown = tone <= 100 ? v * tone / 100 : 15 - (15 - v) * (200 - tone) / 100;
    return static_cast<uint8_t>(std::clamp(shown, 0, 15));
}

void wait_retraces(int count) {
    for (int i = 0; i < count; ++i) wait_retrace();
}

}  // namespace

PaletteEntry* palette_table() {
    return pages().table().data();
}

int& palette_tone() {
    return pages().table_tone();
}

void gfx_start() {
    // Black is applied first so that the page switch and the clearing stay unseen until the
    // default colours are applied at the end.
    palette_tone() = 0;
    palette_apply();
    gfx_display_page(0);
    gfx_draw_page(0);
    pages().set_shown(true);
    // Clears the page drawn on, so it must follow gfx_draw_page(0); page 1 is not cleared.
    gfx_clear();
    palette_reset();
    palette_tone() = 100;
    palette_apply();
}

void gfx_clear() {
    pages().clear_page(pages().draw_page());
}

void gfx_display_page(int page) {
    pages().set_display_page(page);
}

void gfx_draw_page(int page) {
    pages().set_draw_page(page);
}

void port_out(uint16_t port, uint8_t value) {
    if (port == PORT_DISPLAY_PAGE) gfx_display_page(value & 1);
    if (port == PORT_DRAW_PAGE) gfx_draw_page(value & 1);
}

void palette_reset() {
    pages().reset_table();
}

void palette_apply() {
    // Only a local copy is clamped, and the table is never scaled in place, so repeated fades lose
    // no colour precision.
    int tone = std::clamp(palette_tone(), 0, 200);
    Palette levels;
    for (int c = 0; c < 16; ++c) {
        const PaletteEntry& e = pages().table()[c];
        levels[c] = {level_at_tone(e.r, tone), level_at_tone(e.g, tone), level_at_tone(e.b, tone)};
    }
    pages().set_palette(levels, tone);
}

void wait_retrace() {
    machine_wait_retrace();
}

void fade_to_white(int speed) {
    palette_tone() = 100;
    wait_retrace();
    // Shows tones 100, 106 and so on to 196, each for `speed` retraces. The next value, 202, ends
    // the loop, so exact white has to be set afterwards.
    while (palette_tone() < 200) {
        palette_apply();
        wait_retraces(speed);
        palette_tone() += FADE_STEP;
    }
    palette_tone() = 200;
    palette_apply();
}

void fade_from_white(int speed) {
    palette_tone() = 200;
    wait_retrace();
    // Shows 200, 194 and so on down to 104; 98 ends the loop, and the table's own colours are then
    // set exactly.
    while (palette_tone() > 100) {
        palette_apply();
        wait_retraces(speed);
        palette_tone() -= FADE_STEP;
    }
    palette_tone() = 100;
    palette_apply();
}

uint8_t* vram_plane(int plane) {
    // The page is chosen at this call, so a pointer kept across gfx_draw_page still leads to the
    // earlier page.
    return pages().plane_to_write(pages().draw_page(), plane);
}
