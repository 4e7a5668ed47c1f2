#pragma once
// The graphics screen: two pages of four bit planes (80 bytes x 400 lines each), the page shown
// and the page drawn on, and the hardware palette with its levels as last applied.
#include <array>
#include <cstdint>

struct PaletteLevels {
    uint8_t r, g, b;  // 0-15
};

class GraphicsPages {
  public:
    static constexpr int PAGES = 2;
    static constexpr int PLANES = 4;
    static constexpr int LINE_BYTES = 80;
    static constexpr int LINES = 400;
    static constexpr int PLANE_BYTES = LINE_BYTES * LINES;

    GraphicsPages();

    uint8_t* plane(int page, int k) { return planes_[page & 1][k & 3].data(); }
    const uint8_t* plane(int page, int k) const { return planes_[page & 1][k & 3].data(); }
    uint8_t pixel(int page, int x, int y) const;  // colour 0-15; 0 outside the screen
    void clear_page(int page);

    int display_page() const { return display_page_; }
    int draw_page() const { return draw_page_; }
    void set_display_page(int page) { display_page_ = page & 1; }
    void set_draw_page(int page) { draw_page_ = page & 1; }
    bool shown() const { return shown_; }
    void set_shown(bool shown) { shown_ = shown; }

    const PaletteLevels& colour(int c) const { return palette_[c & 15]; }
    // The tone the palette was last applied at, as the display shows it.
    int tone() const { return tone_; }
    void set_palette(const std::array<PaletteLevels, 16>& levels, int tone);

  private:
    std::array<std::array<std::array<uint8_t, PLANE_BYTES>, PLANES>, PAGES> planes_{};
    std::array<PaletteLevels, 16> palette_{};
    int display_page_ = 0;
    int draw_page_ = 0;
    bool shown_ = false;  // hidden until the game starts the graphics screen
    int tone_ = 100;
};

// The machine's default colours: 0-7 black, blue, red, magenta, green, cyan, yellow, white at
// level 15; 8 grey at 7; 9-15 as 1-7 at level 10.
PaletteLevels default_palette_levels(int c);
