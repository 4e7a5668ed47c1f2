#pragma once
// The graphics screen: two pages of four bit planes (80 bytes x 400 lines each), the page shown
// and the page drawn on, the palette table the program fills, and the hardware palette with its
// levels as last applied. It counts its changes, so that a frame need not be composed anew
// while nothing that shows has changed.
#include <array>
#include <cstdint>

#include "machine/records.h"

using Palette = std::array<PaletteLevels, 16>;

class GraphicsPages {
  public:
    static constexpr int PAGES = 2;
    static constexpr int PLANES = 4;
    static constexpr int LINE_BYTES = 80;
    static constexpr int LINES = 400;
    static constexpr int PLANE_BYTES = LINE_BYTES * LINES;
    static constexpr int NORMAL_TONE = 100;

    GraphicsPages();

    const uint8_t* plane(int page, int k) const { return planes_[page & 1][k & 3].data(); }
    // For writing, now or until the next service call: counts as a change of the page.
    uint8_t* plane_to_write(int page, int k);
    uint8_t pixel(int page, int x, int y) const;  // colour 0-15; 0 outside the screen
    void clear_page(int page);

    int display_page() const { return display_page_; }
    int draw_page() const { return draw_page_; }
    void set_display_page(int page);
    void set_draw_page(int page) { draw_page_ = page & 1; }
    bool shown() const { return shown_; }
    void set_shown(bool shown);

    // The table and tone the program sets; neither shows until applied with set_palette.
    Palette& table() { return table_; }
    int& table_tone() { return table_tone_; }
    void reset_table();

    const PaletteLevels& colour(int c) const { return palette_[c & 15]; }
    // The tone the palette was last applied at, as the display shows it.
    int tone() const { return tone_; }
    void set_palette(const Palette& levels, int tone);

    // Grows with every change that may show: planes written, page shown, palette applied.
    uint64_t changes() const { return changes_; }

  private:
    std::array<std::array<std::array<uint8_t, PLANE_BYTES>, PLANES>, PAGES> planes_{};
    Palette table_;
    int table_tone_ = NORMAL_TONE;
    Palette palette_;
    int display_page_ = 0;
    int draw_page_ = 0;
    bool shown_ = false;  // hidden until the game starts the graphics screen
    int tone_ = NORMAL_TONE;
    uint64_t changes_ = 0;
};

// The machine's default colours: 0-7 black, blue, red, magenta, green, cyan, yellow, white at
// level 15; 8 grey at 7; 9-15 as 1-7 at level 10.
PaletteLevels default_palette_levels(int c);
