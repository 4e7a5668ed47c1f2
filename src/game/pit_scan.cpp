/*
 * Moves loose blocks down and finds the cells that clear. scan_pit expects a pit that
 * apply_gravity has settled and leaves the removal of the marked cells to its caller, but it does
 * set special_handled and adds a bonus straight to the score.
 */
#include "game/pit_scan.h"

#include "game/cues.h"
#include "game/pit_drawing.h"
#include "game/play_state.h"
#include "game/screen_texts.h"
#include "platform/console.h"
#include "texts/game_texts.h"

namespace {

constexpr int32_t BONUS_POINTS = 2000;

void mark(MarkList& list, int x, int y) {
    if (list.count < MARK_LIST_SIZE)
        list.marks[list.count++] = {static_cast<int8_t>(x), static_cast<int8_t>(y), ""};
}

void bonus_on_floor(MarkList& list, int x) {
    console_write(game_texts().bonus_notice);
    mark(list, x, PIT_ROWS - 1);
    for (int i = 0; i < 6; ++i) {
        tone(600, 20);
        tone(800, 20);
    }
    tone(600, 20);
    tone(800, 100);
    score += BONUS_POINTS;
    show_score_line();
    console_write(BONUS_ERASE);
}

// v is the block under the special one. If gravity had not run first, that cell could be empty and
// all empty cells would be marked.
void mark_number_and_specials(MarkList& list, uint8_t v) {
    for (int r = 0; r < PIT_ROWS; ++r)
        for (int c = 0; c < PIT_COLUMNS; ++c)
            if (pit_cell(c, r) == v || pit_cell(c, r) == CELL_SPECIAL) mark(list, c, r);
}

// 2 and 9 pair, as do 5 and 6. A 1 would need a 10, which no block has, so scan_pit has a separate
// test for 1 on top of 1.
bool pairs(uint8_t a, uint8_t b) {
    return a + b == 11;
}

}  // namespace

bool apply_gravity() {
    bool moved = false;
    // Working downwards, a loose block drops all the way in one sweep, while one stacked on it
    // waits for the next. At most 14 blocks can hang above a gap, so 20 sweeps are enough.
    for (int sweep = 0; sweep < 20; ++sweep)
        for (int y = 0; y < PIT_ROWS - 1; ++y)
            for (int x = 0; x < PIT_COLUMNS; ++x)
                if (pit_cell(x, y) != CELL_EMPTY && pit_cell(x, y + 1) == CELL_EMPTY) {
                    pit_cell(x, y + 1) = pit_cell(x, y);
                    pit_cell(x, y) = CELL_EMPTY;
                    moved = true;
                }
    return moved;
}

ScanResult scan_pit(MarkList& list) {
    ScanResult result = {false, false};
    list.count = 0;
    for (int y = 0; y < PIT_ROWS; ++y)
        for (int x = 0; x < PIT_COLUMNS; ++x) {
            uint8_t here = pit_cell(x, y);
            if (here == CELL_SPECIAL && !special_handled) {
                special_handled = true;
                if (y == PIT_ROWS - 1) {
                    bonus_on_floor(list, x);
                } else {
                    mark_number_and_specials(list, pit_cell(x, y + 1));
                    result.activity = true;
                }
            }
            // Looking left and down meets each neighbouring pair once. A row of 5 6 5 still gives
            // four marks for three cells, the middle one twice.
            if (x > 0 && pairs(here, pit_cell(x - 1, y))) {
                mark(list, x, y);
                mark(list, x - 1, y);
                result.activity = result.pair_marked = true;
            }
            if (y < PIT_ROWS - 1) {
                uint8_t below = pit_cell(x, y + 1);
                if (pairs(here, below) || (here == 1 && below == 1)) {
                    mark(list, x, y);
                    mark(list, x, y + 1);
                    result.activity = result.pair_marked = true;
                }
            }
        }
    return result;
}
