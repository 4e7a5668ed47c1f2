/*
 * Settles the pit after a piece is placed by repeating passes of redraw, gravity, scan, scoring,
 * removal and flash. A Resolution carries the chain, points and flags from pass to pass, while
 * mark_list hands the marked cells from the scan to counting, removal and flashing, in that order.
 * The game-over test and the change of song wait for a pass without activity.
 */
#include "game/pit_resolution.h"

#include "game/cues.h"
#include "game/game_end.h"
#include "game/game_result.h"
#include "game/pit_drawing.h"
#include "game/pit_scan.h"
#include "game/play_state.h"
#include "game/program_state.h"
#include "game/screen_texts.h"
#include "music/music.h"
#include "platform/console.h"

namespace {

constexpr int16_t SONG_DANGER = 1;
constexpr int16_t SONG_NORMAL = 2;
constexpr int16_t SONG_OPENING = 3;
constexpr int DANGER_ROW = 3;

// Static: a crowded scan fills several kilobytes.
thread_local MarkList mark_list;

struct Resolution {
    int16_t chain = 0;
    int32_t resolution_points = 0;
    bool activity = false;
    bool removed_last_pass = false;
    bool scan_skip = true;
    int quiet_passes = 0;
};

void falling_sound() {
    tone(800, 10);
    tone(850, 10);
    tone(900, 10);
    tone(600, 10);
}

// Runs before remove_marks, so a cell marked twice still counts twice here. With 4 marks at level
// 2, chain 1 and blocks_cleared going from 10 to 14, the pass adds 2 * 5 * 2 * 1 + 14 / 2 = 27
// points.
void count_marks(Resolution& r) {
    int16_t m = static_cast<int16_t>(mark_list.count);
    if (m > 0) ++r.chain;
    blocks_cleared = static_cast<int16_t>(blocks_cleared + m);
    if (m > 0)
        r.resolution_points +=
            2 * (int32_t{m} + 1) * int32_t{level} * int32_t{r.chain} + blocks_cleared / 2;
}

// Last mark first; a cell marked twice is counted once.
void remove_marks(Resolution& r) {
    for (int i = mark_list.count - 1; i >= 0; --i) {
        Mark& mk = mark_list.marks[i];
        uint8_t& cell = pit_cell(mk.x, mk.y);
        // Already emptied through a later mark: the empty text keeps the flash from drawing it
        // again, and the decrement undoes the second count.
        if (cell == CELL_EMPTY) {
            mk.glyph = "";
            --blocks_cleared;
        } else {
            mk.glyph = block_glyph(cell);
        }
        cell = CELL_EMPTY;
    }
    if (mark_list.count > 0) r.removed_last_pass = true;
}

void flash_marks() {
    console_write(FLASH_ON);
    for (int i = mark_list.count - 1; i >= 0; --i) {
        const Mark& mk = mark_list.marks[i];
        text_locate(25 + 2 * mk.x, 2 + mk.y);
        tone(1000, 10);
        tone(900, 10);
        console_write(mk.glyph);
    }
    console_write(FLASH_OFF);
}

bool stack_in_danger() {
    for (int x = 0; x < PIT_COLUMNS; ++x)
        if (pit_cell(x, DANGER_ROW) != CELL_EMPTY) return true;
    return false;
}

void follow_stack_with_music() {
    bool danger = stack_in_danger();
    if (!opening_done) {
        console_write(PREVIEW_LABEL);
        music_select(SONG_OPENING);
        music_start();
        music_wait_end();
        opening_done = true;
    }
    // danger_music remembers the state last acted on, so a song starts only on a change and not
    // anew at each quiet pass.
    if (danger && !danger_music) {
        danger_music = true;
        music_select(SONG_DANGER);
        music_start();
    } else if (!danger && danger_music) {
        danger_music = false;
        music_select(SONG_NORMAL);
        music_start();
    }
}

// One pass; false when the pit has settled.
bool resolve_pass(Resolution& r, bool first_pass) {
    if (!first_pass && r.activity && !r.removed_last_pass) falling_sound();
    r.removed_last_pass = false;
    tone(2000, 0);
    r.activity = false;
    draw_pit();
    show_score_line();
    show_level_line();
    if (apply_gravity()) r.activity = true;
    if (special_handled) {
        special_handled = false;
        r.scan_skip = false;
        return true;
    }
    // Skipping the scan gives gravity and the redraw a pass of their own, at the start and after a
    // marked pair.
    if (r.scan_skip) {
        r.scan_skip = false;
        return true;
    }
    ScanResult scan = scan_pit(mark_list);
    if (scan.activity) r.activity = true;
    if (scan.pair_marked) r.scan_skip = true;
    count_marks(r);
    show_points_line(r.resolution_points);
    show_chain_line(r.chain);
    remove_marks(r);
    flash_marks();
    show_blocks_line();
    if (r.activity) return true;
    if (pit_top_reached()) show_game_over();
    follow_stack_with_music();
    return ++r.quiet_passes < 2;
}

}  // namespace

StateBlock mark_list_state() {
    return state_block(mark_list);
}

int resolve_pit() {
    Resolution r;
    for (bool first = true; resolve_pass(r, first); first = false) {
    }
    // Credited once, after the last pass; until then only the points line shows them.
    score += r.resolution_points;
    show_score_line();
    special_handled = false;
    show_level_line();
    if (r.chain > max_chain) max_chain = r.chain;
    return 1;
}
