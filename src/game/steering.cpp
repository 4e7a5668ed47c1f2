/*
 * Moves the falling piece by key and by timer until it becomes part of the pit. Until then it
 * exists only on screen and in piece, piece_x and piece_y, so collision tests read the pit without
 * meeting the piece itself. Each pass takes one key, then the fall step if due; landed leads to
 * place_piece, and piece_done ends the loop.
 */
#include "game/steering.h"

#include <cstdio>

#include "game/game_end.h"
#include "game/play_state.h"
#include "game/screen_texts.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/timing.h"

thread_local bool landed = false;
thread_local bool piece_done = false;

namespace {

constexpr uint16_t FIRST_STEP_TICKS = 20;

bool can_fall() {
    // On row 14, the floor, this stops the test before it reads below the pit.
    if (piece_y > PIT_ROWS - 2) return false;
    for (int i = 0; i < 3; ++i)
        if (pit_cell(piece_x + i, piece_y + 1) != CELL_EMPTY) return false;
    return true;
}

void move_piece(int dx, int dy) {
    erase_piece();
    piece_x = static_cast<int16_t>(piece_x + dx);
    piece_y = static_cast<int16_t>(piece_y + dy);
    draw_piece();
}

void step_left() {
    if (piece_x == 0 || pit_cell(piece_x - 1, piece_y) != CELL_EMPTY) return;
    move_piece(-1, 0);
}

void step_right() {
    // 5 is the last start column, with the piece covering columns 5 to 7.
    if (piece_x == PIT_COLUMNS - 3 || pit_cell(piece_x + 3, piece_y) != CELL_EMPTY) return;
    move_piece(1, 0);
}

// A down key against the stack sets landed too, and the same pass then places the piece without
// waiting for the delay.
void step_down() {
    if (can_fall())
        move_piece(0, 1);
    else
        landed = true;
}

// 1 2 3 becomes 3 1 2. The redraw covers the same six text columns, so nothing is erased first.
void cycle_piece() {
    uint8_t right = piece[2];
    piece[2] = piece[1];
    piece[1] = piece[0];
    piece[0] = right;
    draw_piece();
}

// One read of the count per pass: each read of an unchanged count lets a retrace go by. The
// count and the delay compare as unsigned 16-bit numbers.
bool fall_step_due() {
    if (landed) return true;
    uint16_t ticks = tick_count();
    // Even at the fastest delay of 3, a new piece waits 20 ticks for its first step.
    if (first_step_pending && ticks < FIRST_STEP_TICKS) return false;
    return ticks >= static_cast<uint16_t>(fall_delay);
}

void place_piece() {
    for (int i = 0; i < 3; ++i) pit_cell(piece_x + i, piece_y) = piece[i];
    // bring_in_piece does not set the position, so the next piece enters where these lines put it.
    piece_x = 2;
    piece_y = 0;
    landed = false;
    piece_done = true;
}

}  // namespace

void draw_piece() {
    // Three two-byte glyphs and the closing zero take 7 bytes.
    char text[8];
    text_locate(25 + 2 * piece_x, 2 + piece_y);
    std::snprintf(text, sizeof text, PIECE_FORMAT, block_glyph(piece[0]), block_glyph(piece[1]),
                  block_glyph(piece[2]));
    console_write(text);
}

// The cursor stands right behind the piece: it is the last thing written while steering.
void erase_piece() {
    console_write(PIECE_ERASE);
}

void steer_key(uint8_t code) {
    switch (code) {
        case 0x34:
        case 0x08:
            step_left();
            break;
        case 0x36:
        case 0x0C:
            step_right();
            break;
        case 0x32:
        case 0x0A:
        case 0x20:
            step_down();
            break;
        case 0x35:
        case 0x0B:
            cycle_piece();
            break;
        case 0x03:
            stop_key_handler();
            break;
        default:
            break;
    }
}

void steering_pass() {
    steer_key(static_cast<uint8_t>(key_read() & 0xFF));
    if (!fall_step_due()) return;
    tick_reset();
    first_step_pending = false;
    if (!landed) step_down();
    if (landed) place_piece();
}

void steer_piece() {
    while (!piece_done) steering_pass();
}
