/*
 * Draws the play screen as text, formatting each changing line into one shared per-thread buffer
 * and sending it to the console at once. No call needs what an earlier one left in the buffer. The
 * public drawing functions each set their own cursor position, while draw_pit_row continues where
 * the line before it ended.
 */
#include "game/pit_drawing.h"

#include <cstdio>

#include "game/play_state.h"
#include "game/program_state.h"
#include "game/screen_texts.h"
#include "platform/console.h"
#include "texts/game_texts.h"

namespace {

// Longest line: a pit row of eight glyphs with its walls and colours.
thread_local char line[160];

void draw_pit_row(int y) {
    const char* g[PIT_COLUMNS];
    for (int x = 0; x < PIT_COLUMNS; ++x) g[x] = block_glyph(pit_cell(x, y));
    std::snprintf(line, sizeof line, PIT_ROW_FORMAT, g[0], g[1], g[2], g[3], g[4], g[5], g[6],
                  g[7]);
    console_write(line);
}

}  // namespace

StateBlock pit_line_state() {
    return state_block(line);
}

// The cursor is placed once and each line's closing newline carries it on, so pit row y lands on
// text line y + 2.
void draw_pit() {
    text_locate(1, 1);
    console_write(PIT_TOP_EDGE);
    for (int y = 0; y < PIT_ROWS; ++y) draw_pit_row(y);
    console_write(PIT_BOTTOM_EDGE);
}

void show_score_line() {
    text_locate(53, 8);
    std::snprintf(line, sizeof line, game_texts().score_format, static_cast<long>(score));
    console_write(line);
}

void show_level_line() {
    text_locate(61, 6);
    std::snprintf(line, sizeof line, LEVEL_FORMAT, level);
    console_write(line);
}

void show_points_line(int32_t points) {
    text_locate(53, 10);
    std::snprintf(line, sizeof line, game_texts().points_format, static_cast<long>(points));
    console_write(line);
}

void show_chain_line(int16_t chain) {
    text_locate(53, 12);
    std::snprintf(line, sizeof line, game_texts().chain_format, chain);
    console_write(line);
}

void show_blocks_line() {
    text_locate(53, 14);
    std::snprintf(line, sizeof line, game_texts().blocks_format, blocks_cleared);
    console_write(line);
}

void show_preview() {
    // The format carries its own cursor escape, so no text_locate is needed.
    std::snprintf(line, sizeof line, PREVIEW_FORMAT, block_glyph(next_piece[0]),
                  block_glyph(next_piece[1]), block_glyph(next_piece[2]));
    console_write(line);
}
