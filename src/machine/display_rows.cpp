/*
 * Reports as a bit mask which text rows need composing again, by comparing the display state with
 * a copy kept from the last call. A palette or visibility change marks the whole screen,
 * planes_changed and cells_changed compare pixels and cells row by row, and the glyph, blink and
 * cursor checks add their rows. The copy is brought up to date in the same call, so a change is
 * reported once and a caller that drops the mask loses those rows.
 */
#include "machine/display_rows.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "machine/compositor.h"
#include "machine/machine_parts.h"

namespace {

// The bytes of one plane behind one text row of 16 pixel lines.
constexpr int BAND_BYTES = GraphicsPages::LINE_BYTES * 16;

struct Cursor {
    bool on = false;
    int col = 0, row = 0;
    bool operator==(const Cursor& o) const { return on == o.on && col == o.col && row == o.row; }
};

bool same_cell(const TextCell& a, const TextCell& b) {
    return a.code == b.code && a.attr == b.attr && a.half == b.half;
}

bool same_levels(const PaletteLevels& a, const PaletteLevels& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

uint32_t bit(int row) {
    return uint32_t{1} << (row - 1);
}

}  // namespace

// valid stays false until the first call ends, which forces the full mask and fills the copies
// whatever the counters say.
struct DisplayRows::Seen {
    bool valid = false;
    bool shown = false;
    Palette palette{};
    uint64_t text_changes = 0, graphics_changes = 0, glyph_changes = 0;
    int page = 0;
    std::array<std::array<uint8_t, GraphicsPages::PLANE_BYTES>, GraphicsPages::PLANES> planes{};
    std::array<TextCell, TEXT_COLS * TEXT_ROWS> cells{};
    std::array<bool, TEXT_ROWS> blinks{};       // a row holds a blinking cell
    std::array<bool, TEXT_ROWS> user_glyphs{};  // a row shows a user glyph
    bool blink_visible = true;
    Cursor cursor;

    uint32_t cells_changed(const TextScreen& text);
    uint32_t planes_changed(const GraphicsPages& graphics);
};

// Goes on to the end of a row even after a difference, because it also refreshes the kept cells
// and rebuilds the blinks and user_glyphs flags that changed reads right afterwards.
uint32_t DisplayRows::Seen::cells_changed(const TextScreen& text) {
    uint32_t rows = 0;
    for (int row = 1; row <= TEXT_ROWS; ++row) {
        bool blink = false, user = false;
        for (int col = 1; col <= TEXT_COLS; ++col) {
            const TextCell cell = text.shown_cell(col, row);
            TextCell& kept = cells[(row - 1) * TEXT_COLS + col - 1];
            if (!same_cell(cell, kept)) kept = cell, rows |= bit(row);
            blink |= (cell.attr & TEXT_BLINK) != 0;
            user |= cell.half != TextHalf::SINGLE && UserGlyphs::index_of(cell.code) >= 0;
        }
        blinks[row - 1] = blink;
        user_glyphs[row - 1] = user;
    }
    return rows;
}

uint32_t DisplayRows::Seen::planes_changed(const GraphicsPages& graphics) {
    uint32_t rows = 0;
    page = graphics.display_page();
    for (int k = 0; k < GraphicsPages::PLANES; ++k) {
        const uint8_t* plane = graphics.plane(page, k);
        for (int row = 1; row <= TEXT_ROWS; ++row) {
            const int at = (row - 1) * BAND_BYTES;
            if (std::memcmp(plane + at, planes[k].data() + at, BAND_BYTES) == 0) continue;
            std::memcpy(planes[k].data() + at, plane + at, BAND_BYTES);
            rows |= bit(row);
        }
    }
    return rows;
}

DisplayRows::DisplayRows() : seen_(std::make_unique<Seen>()) {}
DisplayRows::~DisplayRows() = default;

uint32_t DisplayRows::changed(const Machine& m) {
    const MachineParts& parts = m.parts();
    const TextScreen& text = parts.text;
    const GraphicsPages& graphics = parts.graphics;
    Seen& s = *seen_;
    const uint64_t retrace = parts.clock.retraces_run();
    uint32_t rows = s.valid ? 0 : ALL_TEXT_ROWS;

    Palette palette;
    for (int c = 0; c < 16; ++c) palette[c] = graphics.colour(c);
    if (graphics.shown() != s.shown ||
        !std::equal(palette.begin(), palette.end(), s.palette.begin(), same_levels))
        rows = ALL_TEXT_ROWS;
    s.shown = graphics.shown();
    s.palette = palette;

    // The counters only let unchanged parts be skipped; what differs is found by comparing.
    if (!s.valid || graphics.changes() != s.graphics_changes || graphics.display_page() != s.page)
        rows |= s.planes_changed(graphics);
    s.graphics_changes = graphics.changes();
    if (!s.valid || text.changes() != s.text_changes) rows |= s.cells_changed(text);
    s.text_changes = text.changes();

    const bool glyphs_changed = parts.glyphs.changes() != s.glyph_changes;
    const bool blink_visible = blink_phase_visible(retrace);
    // Unchanged cells can still look different: a redefined glyph or a turned blink phase affects
    // the rows whose flags, brought up to date above, say they hold one.
    for (int row = 1; row <= TEXT_ROWS; ++row) {
        if ((glyphs_changed && s.user_glyphs[row - 1]) ||
            (blink_visible != s.blink_visible && s.blinks[row - 1]))
            rows |= bit(row);
    }
    s.glyph_changes = parts.glyphs.changes();
    s.blink_visible = blink_visible;

    const Cursor cursor{text.cursor_shown() && cursor_phase_on(retrace), text.cursor_col(),
                        text.cursor_row()};
    if (!(cursor == s.cursor)) {
        // A moved cursor has to be wiped from its old row as well as drawn on the new one: going
        // from row 3 to 7 while on sets bits 2 and 6. While it is off, moving marks nothing.
        if (s.cursor.on) rows |= bit(s.cursor.row);
        if (cursor.on) rows |= bit(cursor.row);
    }
    s.cursor = cursor;
    s.valid = true;
    return rows;
}
