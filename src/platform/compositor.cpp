/*
 * Builds one 32-bit colour frame from the graphics page and the text screen. The graphics pass
 * writes the whole frame first, by table lookup from four bit planes, or black when graphics are
 * hidden. The text pass then paints only the set pixels of each cell, so the graphics show through
 * around the characters. The retrace count alone decides the phase of the cursor and of blinking
 * text.
 */
#include "platform/compositor.h"

#include <algorithm>
#include <array>

#include "platform/char_rom.h"
#include "platform/graphics_pages.h"
#include "platform/text_screen.h"
#include "platform/user_glyphs.h"

namespace {

constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;
constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

// Eight pixels of one plane byte as eight bytes of 0 or 1, the leftmost pixel lowest.
constexpr std::array<uint64_t, 256> make_spread() {
    // Byte 0x81 has its leftmost and rightmost pixels set, so its entry is 0x0100000000000001: a 1
    // in the lowest byte and a 1 in the highest.
    std::array<uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        for (int px = 0; px < 8; ++px)
            if (b & (0x80 >> px)) table[b] |= uint64_t{1} << (8 * px);
    return table;
}
constexpr std::array<uint64_t, 256> SPREAD = make_spread();

uint32_t level_rgba(const PaletteLevels& l) {
    // Multiplying by 17 stretches a level of 0-15 over 0-255: 15 gives 255 and 8 gives 136.
    return OPAQUE_BLACK | uint32_t{l.r} * 17 << 16 | uint32_t{l.g} * 17 << 8 | uint32_t{l.b} * 17;
}

void compose_graphics(const GraphicsPages& graphics, uint32_t* frame) {
    if (!graphics.shown()) {
        std::fill(frame, frame + FRAME_WIDTH * FRAME_HEIGHT, OPAQUE_BLACK);
        return;
    }
    std::array<uint32_t, 16> lut;
    for (int c = 0; c < 16; ++c) lut[c] = level_rgba(graphics.colour(c));
    int page = graphics.display_page();
    const uint8_t* p0 = graphics.plane(page, 0);
    const uint8_t* p1 = graphics.plane(page, 1);
    const uint8_t* p2 = graphics.plane(page, 2);
    const uint8_t* p3 = graphics.plane(page, 3);
    for (int i = 0; i < GraphicsPages::PLANE_BYTES; ++i, frame += 8) {
        // Each spread byte is 0 or 1, so shifts of up to 3 stay inside their own byte. A pixel set
        // in planes 0 and 2 collects 1 + 4, colour 5.
        uint64_t colours =
            SPREAD[p0[i]] | SPREAD[p1[i]] << 1 | SPREAD[p2[i]] << 2 | SPREAD[p3[i]] << 3;
        for (int px = 0; px < 8; ++px) frame[px] = lut[(colours >> (8 * px)) & 15];
    }
}

// The 16 pixel rows of a cell's 8-pixel slice of its character.
void cell_rows(const TextCell& cell, const UserGlyphs& glyphs, uint8_t rows[CELL_HEIGHT]) {
    if (cell.half == TextHalf::SINGLE) {
        std::copy_n(CHARROM_HALF_SHAPES[cell.code & 0xFF], CELL_HEIGHT, rows);
        return;
    }
    int user = UserGlyphs::index_of(cell.code);
    const uint8_t* shape = user >= 0 ? glyphs.shape(user) : charrom_kanji(cell.code);
    if (!shape) {
        std::fill_n(rows, CELL_HEIGHT, 0);
        return;
    }
    // Each row of a double-byte shape is a left byte followed by a right byte, and a cell shows
    // one of the two.
    int side = cell.half == TextHalf::RIGHT ? 1 : 0;
    for (int r = 0; r < CELL_HEIGHT; ++r) rows[r] = shape[2 * r + side];
}

void paint_cell(uint32_t* origin, const uint8_t rows[CELL_HEIGHT], uint8_t invert,
                uint32_t colour) {
    for (int r = 0; r < CELL_HEIGHT; ++r, origin += FRAME_WIDTH) {
        // Reversal swaps set and clear pixels before painting, so a reversed cell paints its
        // background and leaves the strokes transparent.
        uint8_t mask = rows[r] ^ invert;
        if (!mask) continue;
        for (int px = 0; px < CELL_WIDTH; ++px)
            if (mask & (0x80 >> px)) origin[px] = colour;
    }
}

void compose_text(const TextScreen& text, const UserGlyphs& glyphs, uint64_t retrace,
                  uint32_t* frame) {
    bool blink_visible = blink_phase_visible(retrace);
    bool cursor_on = text.cursor_shown() && cursor_phase_on(retrace);
    uint8_t rows[CELL_HEIGHT];
    for (int row = 1; row <= TEXT_ROWS; ++row) {
        for (int col = 1; col <= TEXT_COLS; ++col) {
            TextCell cell = text.shown_cell(col, row);
            bool cursor_here = cursor_on && col == text.cursor_col() && row == text.cursor_row();
            // Works on a copy of the cell. Dropping the reverse bit as well keeps a hidden cell
            // from turning into a solid block.
            if ((cell.attr & TEXT_BLINK) && !blink_visible)
                cell.code = ' ', cell.attr &= ~TEXT_REVERSE;
            uint8_t invert = (cell.attr & TEXT_REVERSE) ? 0xFF : 0;
            if (cursor_here) invert ^= 0xFF;  // the cursor shows its cell reversed
            if (cell.code == ' ' && cell.half == TextHalf::SINGLE && !invert) continue;
            cell_rows(cell, glyphs, rows);
            uint32_t* origin =
                frame + (row - 1) * CELL_HEIGHT * FRAME_WIDTH + (col - 1) * CELL_WIDTH;
            paint_cell(origin, rows, invert, text_colour_rgba(cell.attr & TEXT_COLOUR_MASK));
        }
    }
}

}  // namespace

// On for the first 24 of every 48 retraces.
bool cursor_phase_on(uint64_t retrace) {
    return retrace % 48 < 24;
}

// Visible for 72 of every 96 retraces, then hidden for 24.
bool blink_phase_visible(uint64_t retrace) {
    return retrace % 96 < 72;
}

// Bit 0 is red, bit 1 green and bit 2 blue, so colour 5 gives 0xFFFF00FF.
uint32_t text_colour_rgba(int colour) {
    uint32_t r = colour & 1 ? 0xFF : 0, g = colour & 2 ? 0xFF : 0, b = colour & 4 ? 0xFF : 0;
    return OPAQUE_BLACK | r << 16 | g << 8 | b;
}

void compose_frame(const TextScreen& text, const UserGlyphs& glyphs, const GraphicsPages& graphics,
                   uint64_t retrace, uint32_t* frame) {
    // Must come first: it overwrites every pixel, and would wipe out text painted before it.
    compose_graphics(graphics, frame);
    compose_text(text, glyphs, retrace, frame);
}
