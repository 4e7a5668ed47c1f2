// The machine's display readouts: the composed frame, the text screen and the graphics pages.
#include <string>

#include "machine/compositor.h"
#include "machine/cp932.h"
#include "machine/machine.h"
#include "machine/machine_parts.h"

namespace {

// A code the CP932 table lacks reads as U+FFFD.
std::string code_text(uint16_t code) {
    std::string sjis;
    // The high byte goes first, as Shift JIS orders a pair: 0x82A0 becomes the bytes 82 A0, while
    // 0x41 stays the single byte 41.
    if (code > 0xFF) sjis += static_cast<char>(code >> 8);
    sjis += static_cast<char>(code);
    std::string utf8;
    return cp932_to_utf8(sjis, utf8) && !utf8.empty() ? utf8 : "\uFFFD";
}

// Encodes at most three bytes, so cp must stay below 0x10000. Its caller passes 0xE000 plus a
// glyph index: 0xE005 comes out as EE 80 85.
void append_utf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | cp >> 6);
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | cp >> 12);
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string cell_text(const TextCell& cell) {
    std::string out;
    // User-defined glyphs have no Unicode character, so the left half of one is given a
    // private-use code point, U+E000 plus its index. This test comes first, ahead of the ASCII and
    // CP932 readings.
    int user = UserGlyphs::index_of(cell.code);
    if (cell.half == TextHalf::LEFT && user >= 0)
        append_utf8(out, 0xE000 + static_cast<uint32_t>(user));
    else if (cell.code >= 0x20 && cell.code < 0x7F)
        out += static_cast<char>(cell.code);
    else
        out = code_text(cell.code);
    return out;
}

}  // namespace

void Machine::compose(uint32_t* rgba) const {
    compose_frame(parts_->text, parts_->glyphs, parts_->graphics, parts_->clock.retraces_run(),
                  rgba);
}

void Machine::compose_rows(uint32_t* rgba, uint32_t rows) const {
    compose_frame(parts_->text, parts_->glyphs, parts_->graphics, parts_->clock.retraces_run(),
                  rgba, rows);
}

uint64_t Machine::display_phase_steps() const {
    return blink_phase_steps(parts_->clock.retraces_run());
}

// Adds the parts' change counts to the blink steps, so a blink alone also alters the result even
// when no cell, glyph or pixel was touched.
uint64_t Machine::display_changes() const {
    return parts_->text.changes() + parts_->glyphs.changes() + parts_->graphics.changes() +
           display_phase_steps();
}

std::string Machine::text_dump() const {
    std::string dump;
    for (int row = 1; row <= TEXT_ROWS; ++row) {
        std::string line;
        // Counted in bytes of UTF-8, not in columns, because one cell can add several bytes.
        size_t kept = 0;  // length without trailing blanks
        for (int col = 1; col <= TEXT_COLS; ++col) {
            TextCell cell = parts_->text.shown_cell(col, row);
            // The left half has already given the whole character; taking the right half too would
            // print it twice.
            if (cell.half == TextHalf::RIGHT) continue;
            line += cell_text(cell);
            // Only code 0x20 counts as blank. For "AB C" followed by blanks, kept ends at 4, so
            // the inner blank stays and the tail is cut.
            if (cell.code != ' ') kept = line.size();
        }
        line.resize(kept);
        dump += line + "\n";
    }
    return dump;
}

uint16_t Machine::text_code(int col, int row) const {
    return parts_->text.shown_cell(col, row).code;
}

uint8_t Machine::text_attr(int col, int row) const {
    return parts_->text.shown_cell(col, row).attr;
}

int Machine::cursor_col() const {
    return parts_->text.cursor_col();
}

int Machine::cursor_row() const {
    return parts_->text.cursor_row();
}

uint8_t Machine::gfx_pixel(int page, int x, int y) const {
    return parts_->graphics.pixel(page, x, y);
}

int Machine::gfx_display_page() const {
    return parts_->graphics.display_page();
}
