/*
 * Keeps the planes, the page shown and the applied palette, and raises changes_ when one of them
 * may look different. Setters given the values already in force return early, so that repeated
 * calls do not force a new frame. The table is separate from the applied palette, so resetting it
 * counts as no change.
 */
#include "machine/graphics_pages.h"

#include <algorithm>

namespace {

bool same_levels(const PaletteLevels& a, const PaletteLevels& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace

// Colour 6 has bits 1 and 2 set, so red and green at 15; colour 12 is green alone at 10.
PaletteLevels default_palette_levels(int c) {
    c &= 15;
    if (c == 8) return {7, 7, 7};
    auto level = static_cast<uint8_t>(c < 8 ? 15 : 10);
    int bits = c & 7;  // bit 0 blue, bit 1 red, bit 2 green
    return {static_cast<uint8_t>(bits & 2 ? level : 0), static_cast<uint8_t>(bits & 4 ? level : 0),
            static_cast<uint8_t>(bits & 1 ? level : 0)};
}

GraphicsPages::GraphicsPages() {
    reset_table();
    palette_ = table_;
}

// Counted when the pointer is handed out, since the writes through it are not seen.
uint8_t* GraphicsPages::plane_to_write(int page, int k) {
    ++changes_;
    return planes_[page & 1][k & 3].data();
}

uint8_t GraphicsPages::pixel(int page, int x, int y) const {
    if (x < 0 || x >= LINE_BYTES * 8 || y < 0 || y >= LINES) return 0;
    int offset = y * LINE_BYTES + x / 8;
    // The leftmost pixel is the top bit: x 10 is bit 5 of the line's second byte.
    int bit = 7 - x % 8;
    uint8_t c = 0;
    for (int k = 0; k < PLANES; ++k)
        c |= static_cast<uint8_t>(((plane(page, k)[offset] >> bit) & 1) << k);
    return c;
}

void GraphicsPages::clear_page(int page) {
    for (auto& p : planes_[page & 1]) p.fill(0);
    ++changes_;
}

void GraphicsPages::set_display_page(int page) {
    if ((page & 1) == display_page_) return;
    display_page_ = page & 1;
    ++changes_;
}

void GraphicsPages::set_shown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    ++changes_;
}

void GraphicsPages::reset_table() {
    for (int c = 0; c < 16; ++c) table_[c] = default_palette_levels(c);
}

void GraphicsPages::set_palette(const Palette& levels, int tone) {
    if (tone == tone_ && std::equal(levels.begin(), levels.end(), palette_.begin(), same_levels))
        return;
    palette_ = levels;
    tone_ = tone;
    ++changes_;
}
