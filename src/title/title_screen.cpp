#include "game/cues.h"
#include "game/game_end.h"
#include "gfx/sprite.h"
#include "music/music.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "score/score_list.h"
#include "title/title.h"

namespace {

constexpr int16_t TITLE_TILE = 23;
constexpr int16_t TITLE_BORDER = 31;
constexpr int16_t TITLE_SONG = 7;
constexpr uint16_t TITLE_WAIT_TICKS = 59;

// Row 13: the blinking prompt in glyphs; row 25 (free while the function-key line is hidden):
// the credit line, its year in two glyphs as VORN is, and two cells short of the right edge
// (the original's four year glyphs ran it into the edge).
constexpr const char* TITLE_PROMPT =
    "\x1b[13;28H\x1b[46;5m\xEB\xC8\xEB\xC9\xEB\xCA \xEB\xCB\xEB\xCC\xEB\xCD "
    "\xEB\xD7\xEB\xD8\xEB\xCD\xEB\xC6\x1b[m";
constexpr const char* TITLE_CREDIT =
    "\x1b[25;62H\x1b[47m\xEB\xD9\xEB\xDA \xEB\x9F\xEB\xA0 Project\x1b[m";

struct ArtworkPiece {
    int16_t pattern, x, y;
};
constexpr ArtworkPiece TITLE_ARTWORK[] = {{25, 30, 40},  {26, 158, 40},  {27, 286, 40},
                                          {24, 350, 40}, {28, 276, 230}, {29, 404, 230},
                                          {30, 532, 230}};

void wait_ticks(uint16_t ticks) {
    while (tick_count() < ticks) {
    }
}

void draw_title_artwork() {
    for (int16_t x = 0; x <= 608; x += 32)
        for (int16_t y = 0; y <= 352; y += 32) sprite_put(x, y, TITLE_TILE);
    // The borders go over the background tiles, and the artwork goes over both, so this order
    // matters.
    for (int16_t x = 0; x <= 608; x += 32) {
        sprite_put(x, 0, TITLE_BORDER);
        sprite_put(x, 367, TITLE_BORDER);
    }
    for (const ArtworkPiece& piece : TITLE_ARTWORK)
        sprite_put_scaled(piece.x, piece.y, piece.pattern, 4);
}

void wait_for_start_key() {
    // Keys pressed during the fades and waits are dropped, so the prompt needs a new one.
    flush_keys();
    if (key_get() == 0x03) stop_key_handler();
}

}  // namespace

void show_title_screen(uint16_t c) {
    // Fades the page still on show before the artwork is drawn on the other one.
    fade_to_white(3);
    tick_reset();
    gfx_draw_page(c % 2);
    gfx_clear();
    draw_title_artwork();
    // If drawing took 59 ticks or more, this returns at once.
    wait_ticks(TITLE_WAIT_TICKS);  // the drawing time counts towards the wait
    gfx_display_page(c % 2);
    // From here c % 2 names the other page and (c - 1) % 2 the one with the artwork.
    ++c;
    fade_from_white(3);
    tick_reset();
    wait_ticks(TITLE_WAIT_TICKS);

    console_write(TITLE_PROMPT);
    console_write(TITLE_CREDIT);
    music_select(TITLE_SONG);
    music_start();
    wait_for_start_key();

    // Only the prompt and credit text go; the artwork stays behind the list.
    text_clear();
    show_score_list();
    text_clear();

    // The drawing page is the one on show: the title artwork goes, then the other page is blanked.
    gfx_clear();
    gfx_draw_page(c % 2);
    gfx_clear();
    // Called with 58, c is now 59: drawing is left on hidden page 0 while blank page 1 is shown.
    gfx_draw_page((c - 1) % 2);
    gfx_display_page(c % 2);
    music_stop();
}
