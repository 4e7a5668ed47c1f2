#include "machine/compositor.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "machine/char_rom.h"
#include "machine/graphics_pages.h"
#include "machine/text_screen.h"
#include "machine/user_glyphs.h"

namespace {

constexpr int CELL_WIDTH = 8;
constexpr int CELL_HEIGHT = 16;
constexpr uint32_t OPAQUE_BLACK = 0xFF000000;
constexpr uint64_t PHASE_RETRACES = 24;  // the cursor's half period, a quarter of the blink's

// Eight pixels of one plane byte as eight bytes of 0 or 1, the leftmost pixel lowest.
constexpr std::array<uint64_t, 256> make_spread() {
    std::array<uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b)
        for (int px = 0; px < 8; ++px)
            if (b & (0x80 >> px)) table[b] |= uint64_t{1} << (8 * px);
    return table;
}
constexpr std::array<uint64_t, 256> SPREAD = make_spread();

uint32_t level_rgba(const PaletteLevels& l) {
    return OPAQUE_BLACK | uint32_t{l.r} * 17 << 16 | uint32_t{l.g} * 17 << 8 | uint32_t{l.b} * 17;
}

// Per mask byte, four pixel pairs of all-ones or all-zero masks, the leftmost pixel lowest.
struct PairMasks {
    std::array<std::array<uint64_t, 4>, 256> of;
};
constexpr PairMasks make_pair_masks() {
    PairMasks table{};
    for (int b = 0; b < 256; ++b)
        for (int px = 0; px < 8; ++px)
            if (b & (0x80 >> px)) table.of[b][px / 2] |= uint64_t{0xFFFFFFFF} << (32 * (px % 2));
    return table;
}
constexpr PairMasks PAIR_MASKS = make_pair_masks();

// One text row as painted: per cell the 16 pixel rows where its colour covers the graphics.
struct TextRowPaint {
    std::array<std::array<uint8_t, CELL_HEIGHT>, TEXT_COLS> cover;
    std::array<uint32_t, TEXT_COLS> colour;
};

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
    int side = cell.half == TextHalf::RIGHT ? 1 : 0;
    for (int r = 0; r < CELL_HEIGHT; ++r) rows[r] = shape[2 * r + side];
}

struct TextPhase {
    bool blink_visible;
    bool cursor_on;
};

// Ink covers in the text colour; reverse covers all but the ink; the cursor reverses its cell.
void paint_row(const TextScreen& text, const UserGlyphs& glyphs, int row, TextPhase phase,
               TextRowPaint& paint) {
    for (int col = 1; col <= TEXT_COLS; ++col) {
        auto& cover = paint.cover[col - 1];
        TextCell cell = text.shown_cell(col, row);
        paint.colour[col - 1] = text_colour_rgba(cell.attr & TEXT_COLOUR_MASK);
        bool hidden = (cell.attr & TEXT_BLINK) && !phase.blink_visible;
        uint8_t invert = (cell.attr & TEXT_REVERSE) && !hidden ? 0xFF : 0;
        if (phase.cursor_on && col == text.cursor_col() && row == text.cursor_row()) invert ^= 0xFF;
        if (hidden || (cell.code == ' ' && cell.half == TextHalf::SINGLE)) {
            cover.fill(invert);
            continue;
        }
        cell_rows(cell, glyphs, cover.data());
        for (uint8_t& line : cover) line ^= invert;
    }
}

// Two adjacent pixels' colours (left in the low nibble) to their two RGBA values, left first.
using PairTable = std::array<uint64_t, 256>;

// One pass over the frame: eight graphics pixels per plane byte, the text over them, each
// pixel pair written once.
void compose_line(const uint8_t* const planes[4], int offset, const PairTable& pairs,
                  const TextRowPaint& paint, int line, uint32_t* out) {
    for (int col = 0; col < TEXT_COLS; ++col, ++offset, out += CELL_WIDTH) {
        uint64_t colours = SPREAD[planes[0][offset]] | SPREAD[planes[1][offset]] << 1 |
                           SPREAD[planes[2][offset]] << 2 | SPREAD[planes[3][offset]] << 3;
        uint64_t pair_index = colours | colours >> 4;
        const auto& masks = PAIR_MASKS.of[paint.cover[col][line]];
        uint64_t colour = paint.colour[col] | uint64_t{paint.colour[col]} << 32;
        for (int p = 0; p < CELL_WIDTH / 2; ++p) {
            uint64_t two = pairs[(pair_index >> (16 * p)) & 0xFF];
            two = (two & ~masks[p]) | (colour & masks[p]);
            std::memcpy(out + 2 * p, &two, sizeof two);
        }
    }
}

PairTable pair_table(const GraphicsPages& graphics) {
    std::array<uint32_t, 16> lut;
    for (int c = 0; c < 16; ++c)
        lut[c] = graphics.shown() ? level_rgba(graphics.colour(c)) : OPAQUE_BLACK;
    PairTable pairs;
    for (int i = 0; i < 256; ++i) pairs[i] = lut[i & 15] | uint64_t{lut[i >> 4]} << 32;
    return pairs;
}

}  // namespace

bool cursor_phase_on(uint64_t retrace) {
    return retrace % (2 * PHASE_RETRACES) < PHASE_RETRACES;
}

bool blink_phase_visible(uint64_t retrace) {
    return retrace % (4 * PHASE_RETRACES) < 3 * PHASE_RETRACES;
}

uint64_t blink_phase_steps(uint64_t retrace) {
    return retrace / PHASE_RETRACES;
}

uint32_t text_colour_rgba(int colour) {
    uint32_t r = colour & 1 ? 0xFF : 0, g = colour & 2 ? 0xFF : 0, b = colour & 4 ? 0xFF : 0;
    return OPAQUE_BLACK | r << 16 | g << 8 | b;
}

void compose_frame(const TextScreen& text, const UserGlyphs& glyphs, const GraphicsPages& graphics,
                   uint64_t retrace, uint32_t* frame, uint32_t rows) {
    PairTable pairs = pair_table(graphics);
    int page = graphics.display_page();
    const uint8_t* const planes[4] = {graphics.plane(page, 0), graphics.plane(page, 1),
                                      graphics.plane(page, 2), graphics.plane(page, 3)};
    TextPhase phase{blink_phase_visible(retrace), text.cursor_shown() && cursor_phase_on(retrace)};
    TextRowPaint paint;
    for (int row = 1; row <= TEXT_ROWS; ++row) {
        if (!(rows >> (row - 1) & 1)) continue;
        paint_row(text, glyphs, row, phase, paint);
        for (int line = 0; line < CELL_HEIGHT; ++line) {
            int y = (row - 1) * CELL_HEIGHT + line;
            compose_line(planes, y * GraphicsPages::LINE_BYTES, pairs, paint, line,
                         frame + y * FRAME_WIDTH);
        }
    }
}
