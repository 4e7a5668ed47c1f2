#include "game/game_end.h"

#include "game/cues.h"
#include "game/screen_texts.h"
#include "gfx/glyph.h"
#include "gfx/sprite.h"
#include "music/music.h"
#include "platform/bios.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/timing.h"
#include "score/score_entry.h"
#include "texts/game_texts.h"

namespace {

constexpr int16_t SONG_GAME_OVER = 4;
constexpr int16_t SONG_STOP = 6;
constexpr int16_t SCORE_TILE = 7;

void blank_both_pages() {
    gfx_draw_page(0);
    gfx_clear();
    gfx_draw_page(1);
    gfx_clear();
}

// Puts the machine back as the program found it, and ends.
[[noreturn]] void put_back_and_exit() {
    music_stop();
    music_finish();
    cursor_show();
    fkey_line_show();
    glyph_restore();
    console_write(game_texts().closing_banner);
    dos_exit(1);
}

// A run asked to close mid-game ends at once: no song, no message of a key nobody pressed.
[[noreturn]] void close_run() {
    tick_stop();
    bios_flag_restore();
    blank_both_pages();
    text_clear();
    put_back_and_exit();
}

}  // namespace

void tile_score_background() {
    gfx_draw_page(1);
    gfx_clear();
    // Steps of 32 reach 608 across and 384 down: 20 by 13 tiles.
    for (int16_t y = 0; y <= 390; y += 32)
        for (int16_t x = 0; x <= 630; x += 32) sprite_put(x, y, SCORE_TILE);
}

void show_game_over() {
    // from the game-over sign on, a close of the run finishes the score entry before it ends
    run_ending_begin();
    text_locate(30, 20);
    console_write(GAME_OVER_SIGN);
    music_select(SONG_GAME_OVER);
    music_start();
    music_repeat_off();
    tile_score_background();
    music_wait_end();
    music_repeat_on();
    flush_keys();
    key_get();
    end_game();
}

void end_game() {
    tick_stop();
    enter_score();
    bios_flag_restore();
    music_stop();
    music_finish();
    console_write(END_LINE);
    blank_both_pages();
    gfx_start();
    put_back_and_exit();
}

int stop_key_handler() {
    if (run_closing()) {
        if (run_ending()) return 1;  // the ending's waits see the close and keep the entry
        close_run();
    }
    tick_stop();
    bios_flag_restore();
    blank_both_pages();
    text_clear();
    console_write(game_texts().stop_message);
    music_select(SONG_STOP);
    music_start();
    music_repeat_off();
    music_wait_end();
    music_repeat_on();
    put_back_and_exit();
}
