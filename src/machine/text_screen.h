#pragma once
// The 80x25 text screen: cells of a character code and an attribute, the cursor, and the
// function-key line that the machine keeps on row 25 while it shows. It counts the changes that
// may show, so that a frame need not be composed anew while none happened.
#include <array>
#include <cstdint>

constexpr int TEXT_COLS = 80;
constexpr int TEXT_ROWS = 25;

// Attribute byte: colour in the ESC [ 3n m order (0 black, 1 red, 2 green, 3 yellow, 4 blue,
// 5 magenta, 6 cyan, 7 white), plus blink and reverse.
constexpr uint8_t TEXT_COLOUR_MASK = 0x07;
constexpr uint8_t TEXT_BLINK = 0x10;
constexpr uint8_t TEXT_REVERSE = 0x20;
constexpr uint8_t TEXT_ATTR_NORMAL = 0x07;  // white, as at the DOS prompt

enum class TextHalf : uint8_t { SINGLE, LEFT, RIGHT };

// A double-byte character fills two cells that both hold its code.
struct TextCell {
    uint16_t code = 0x20;
    uint8_t attr = TEXT_ATTR_NORMAL;
    TextHalf half = TextHalf::SINGLE;
};

class TextScreen {
  public:
    TextScreen();

    // 1-based; what the player sees, the function-key line included while it shows.
    TextCell shown_cell(int col, int row) const;
    // The cursor column stays 1-80 even while a write at column 80 waits to wrap.
    int cursor_col() const { return col_ > TEXT_COLS ? TEXT_COLS : col_; }
    int cursor_row() const { return row_; }
    bool cursor_shown() const { return cursor_shown_; }
    bool fkey_line_shown() const { return fkey_shown_; }
    uint8_t attr() const { return attr_; }

    void put_single(uint8_t code);
    void put_double(uint16_t code);
    void locate(int col, int row);  // a position outside the screen is ignored
    void move_cursor(int dcol, int drow);
    void backspace();
    void carriage_return();
    void line_feed();
    void tab();
    void save_cursor();
    void restore_cursor();
    void set_attr(uint8_t attr) { attr_ = attr; }
    void show_cursor(bool shown);
    void show_fkey_line(bool shown);
    // Modes of ESC [ n J and ESC [ n K: 0 from the cursor on, 1 up to the cursor, 2 all.
    void erase_display(int mode);
    void erase_line(int mode);

    // Grows with every change of a cell, the cursor's place or visibility, or the function-key
    // line; writing what a cell already holds is none.
    uint64_t changes() const { return changes_; }

  private:
    TextCell& at(int col, int row) { return cells_[(row - 1) * TEXT_COLS + (col - 1)]; }
    const TextCell& at(int col, int row) const { return cells_[(row - 1) * TEXT_COLS + (col - 1)]; }
    int last_row() const { return fkey_shown_ ? TEXT_ROWS - 1 : TEXT_ROWS; }
    void wrap_if_pending(int width);
    void set_position(int col, int row);
    void store(int col, int row, TextCell cell);
    void blank(int col, int row);
    void scroll_up();

    std::array<TextCell, TEXT_COLS * TEXT_ROWS> cells_{};
    int col_ = 1, row_ = 1;  // col_ 81: the next character wraps first
    int saved_col_ = 1, saved_row_ = 1;
    bool cursor_shown_ = true;
    bool fkey_shown_ = true;
    uint8_t attr_ = TEXT_ATTR_NORMAL;
    uint64_t changes_ = 0;
};

// The function-key line as the machine draws it: column 1-80 of row 25.
TextCell fkey_line_cell(int col);
