/*
 * Plays the turning banner, then hands over to the title screen. Each frame is drawn on the page
 * picked by the counter's parity and shown when complete. Two turns of four phases of seven frames
 * take the counter from 1 to 57.
 */
#include "gfx/sprite.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/timing.h"
#include "title/title.h"

namespace {

constexpr int FRAMES_PER_PHASE = 7;
constexpr int16_t FRONT_FACE = 11;
constexpr int16_t BACK_FACE = 17;
constexpr int16_t SHRINKING[FRAMES_PER_PHASE] = {256, 224, 192, 160, 128, 96, 64};
constexpr int16_t GROWING[FRAMES_PER_PHASE] = {32, 64, 96, 128, 160, 192, 224};

struct IntroPhase {
    int16_t face;
    const int16_t* zoom;
};

// The banner turns over about its horizontal middle: front shrinks, back grows, back shrinks,
// front grows.
constexpr IntroPhase PHASES[] = {
    {FRONT_FACE, SHRINKING}, {BACK_FACE, GROWING}, {BACK_FACE, SHRINKING}, {FRONT_FACE, GROWING}};

void wait_ticks(uint16_t ticks) {
    while (tick_count() < ticks) {
    }
}

void draw_intro_frame(uint16_t frame_counter, int16_t face, int16_t v) {
    // At v = 64 a pattern is 8 rows high and d is 12, so it covers rows 162 to 169 around the
    // middle.
    int16_t d = 16 - v / 16;  // keeps the middle of 32-pixel patterns on row 166
    gfx_draw_page(frame_counter % 2);
    gfx_clear();
    for (int16_t k = 0; k < 6; ++k) sprite_put_zoomed(232 + 32 * k, 150 + d, face + k, 256, v);
    gfx_display_page(frame_counter % 2);
}

}  // namespace

void play_intro() {
    text_clear();
    cursor_hide();
    fkey_line_hide();
    tick_start();
    gfx_draw_page(1);
    gfx_clear();
    gfx_draw_page(0);
    gfx_clear();
    gfx_display_page(0);
    palette_apply();

    uint16_t frame_counter = 1;
    for (int turn = 0; turn < 2; ++turn) {
        for (const IntroPhase& phase : PHASES) {
            for (int f = 0; f < FRAMES_PER_PHASE; ++f) {
                draw_intro_frame(frame_counter, phase.face, phase.zoom[f]);
                ++frame_counter;
                // Without the reset the count could already be past 1 and the wait would end at
                // once.
                tick_reset();
                wait_ticks(1);
            }
        }
    }
    // Shows page 1 again, so that the title screen, called with 58, draws on page 0 out of sight.
    gfx_display_page(frame_counter % 2);
    ++frame_counter;
    show_title_screen(frame_counter);
}
