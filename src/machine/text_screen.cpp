/*
 * Keeps a grid of character cells and a 1-based cursor, and counts the changes that may show.
 * Characters and blanks go through store, which keeps double-byte halves paired, while cursor
 * moves go through set_position; both ignore a request that alters nothing. A write that fills
 * column 80 leaves the column at 81, and the wrap waits for the next character. Line feeds scroll
 * only the rows above the function-key line while it shows.
 */
#include "machine/text_screen.h"

#include <algorithm>

namespace {

bool same_cell(const TextCell& a, const TextCell& b) {
    return a.code == b.code && a.attr == b.attr && a.half == b.half;
}

}  // namespace

TextScreen::TextScreen() = default;

void TextScreen::carriage_return() {
    set_position(1, row_);
}

void TextScreen::show_cursor(bool shown) {
    if (shown == cursor_shown_) return;
    cursor_shown_ = shown;
    ++changes_;
}

TextCell TextScreen::shown_cell(int col, int row) const {
    if (col < 1 || col > TEXT_COLS || row < 1 || row > TEXT_ROWS) return {};
    if (row == TEXT_ROWS && fkey_shown_) return fkey_line_cell(col);
    return at(col, row);
}

// A character of this width must end by column 80: at column 80 a single one stays, but a double
// one would end at 81 and goes to the next line.
void TextScreen::wrap_if_pending(int width) {
    if (col_ + width - 1 <= TEXT_COLS) return;
    set_position(1, row_);
    line_feed();
}

// Overwriting or erasing half of a double-byte character leaves its other half blank.
void TextScreen::store(int col, int row, TextCell cell) {
    TextCell& old = at(col, row);
    if (same_cell(old, cell)) return;
    // Clearing the old right half now also keeps put_double's second store from meeting it and
    // blanking the left half just written.
    if (old.half == TextHalf::LEFT && col < TEXT_COLS) at(col + 1, row) = TextCell{};
    if (old.half == TextHalf::RIGHT && col > 1) at(col - 1, row) = TextCell{};
    old = cell;
    ++changes_;
}

void TextScreen::set_position(int col, int row) {
    if (col == col_ && row == row_) return;
    col_ = col;
    row_ = row;
    ++changes_;
}

void TextScreen::blank(int col, int row) {
    store(col, row, TextCell{});
}

void TextScreen::put_single(uint8_t code) {
    wrap_if_pending(1);
    store(col_, row_, {code, attr_, TextHalf::SINGLE});
    set_position(col_ + 1, row_);
}

void TextScreen::put_double(uint16_t code) {
    wrap_if_pending(2);
    store(col_, row_, {code, attr_, TextHalf::LEFT});
    store(col_ + 1, row_, {code, attr_, TextHalf::RIGHT});
    set_position(col_ + 2, row_);
}

void TextScreen::locate(int col, int row) {
    if (col < 1 || col > TEXT_COLS || row < 1 || row > TEXT_ROWS) return;
    set_position(col, row);
}

// Starts from the visible column, so a pending wrap is dropped: one left from 81 gives 79, where
// backspace gives 80.
void TextScreen::move_cursor(int dcol, int drow) {
    set_position(std::clamp(cursor_col() + dcol, 1, TEXT_COLS),
                 std::clamp(row_ + drow, 1, TEXT_ROWS));
}

void TextScreen::backspace() {
    set_position(std::max(1, col_ - 1), row_);
}

void TextScreen::line_feed() {
    if (row_ < last_row()) {
        set_position(col_, row_ + 1);
        return;
    }
    scroll_up();
    set_position(col_, last_row());
}

void TextScreen::tab() {
    // Stops lie at 1, 9, 17 and so on: column 9 goes to 17, and 73 to 80 go to 81, which leaves a
    // wrap pending.
    set_position(std::min(((col_ - 1) / 8 + 1) * 8 + 1, TEXT_COLS + 1), row_);
}

void TextScreen::save_cursor() {
    saved_col_ = cursor_col();
    saved_row_ = row_;
}

void TextScreen::restore_cursor() {
    set_position(saved_col_, saved_row_);
}

// The machine's line takes row 25 while it shows; hiding it leaves a blank row. Asking for
// the state it is already in changes nothing.
void TextScreen::show_fkey_line(bool shown) {
    if (shown == fkey_shown_) return;
    fkey_shown_ = shown;
    ++changes_;
    for (int col = 1; col <= TEXT_COLS; ++col) blank(col, TEXT_ROWS);
}

void TextScreen::scroll_up() {
    int last = last_row();
    std::copy(cells_.begin() + TEXT_COLS, cells_.begin() + last * TEXT_COLS, cells_.begin());
    ++changes_;
    for (int col = 1; col <= TEXT_COLS; ++col) blank(col, last);
}

void TextScreen::erase_display(int mode) {
    if (mode < 0 || mode > 2) return;
    // Cells count from 0 here: row 3, column 5 is 2 * 80 + 4 = 164, and the loop turns 164 back
    // into that place.
    int here = (row_ - 1) * TEXT_COLS + (cursor_col() - 1);
    int first = mode == 0 ? here : 0;
    int last = mode == 1 ? here : TEXT_COLS * TEXT_ROWS - 1;
    for (int i = first; i <= last; ++i) blank(i % TEXT_COLS + 1, i / TEXT_COLS + 1);
    if (mode == 2) set_position(1, 1);
}

void TextScreen::erase_line(int mode) {
    if (mode < 0 || mode > 2) return;
    int from = mode == 0 ? cursor_col() : 1;
    int to = mode == 1 ? cursor_col() : TEXT_COLS;
    for (int col = from; col <= to; ++col) blank(col, row_);
}

namespace {

constexpr const char* FKEY_LABELS[10] = {"C1",   "CU",  "CA",  "S1",  "SU",
                                         "VOID", "NWL", "INS", "REP", "^Z"};
constexpr int FKEY_BOX = 6;

}  // namespace

TextCell fkey_line_cell(int col) {
    for (int k = 0; k < 10; ++k) {
        // Boxes are six wide with a one-column gap, in two groups of five: the first spans columns
        // 4 to 37, the second 42 to 75.
        int start = k < 5 ? 4 + 7 * k : 42 + 7 * (k - 5);
        if (col < start || col >= start + FKEY_BOX) continue;
        const char* label = FKEY_LABELS[k];
        int i = col - start;
        int len = 0;
        while (label[len]) ++len;
        uint8_t code = i < len ? static_cast<uint8_t>(label[i]) : ' ';
        return {code, TEXT_ATTR_NORMAL | TEXT_REVERSE, TextHalf::SINGLE};
    }
    return {};
}
