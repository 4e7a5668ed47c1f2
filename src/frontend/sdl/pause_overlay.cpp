#include "frontend/sdl/pause_overlay.h"

#include <algorithm>
#include <array>

namespace {
// "PAUSED" in a 5x7 dot font, one row of bits per byte, the top bit leftmost.
constexpr std::array<std::array<uint8_t, 7>, 6> LETTERS = {{
    {0xF0, 0x88, 0x88, 0xF0, 0x80, 0x80, 0x80},  // P
    {0x70, 0x88, 0x88, 0xF8, 0x88, 0x88, 0x88},  // A
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x70},  // U
    {0x78, 0x80, 0x80, 0x70, 0x08, 0x08, 0xF0},  // S
    {0xF8, 0x80, 0x80, 0xF0, 0x80, 0x80, 0xF8},  // E
    {0xF0, 0x88, 0x88, 0x88, 0x88, 0x88, 0xF0},  // D
}};

void fill(SDL_Renderer* r, int x, int y, int w, int h) {
    const SDL_Rect rect{x, y, w, h};
    SDL_RenderFillRect(r, &rect);
}

void draw_word(SDL_Renderer* r, int x, int y, int dot) {
    for (size_t i = 0; i < LETTERS.size(); ++i) {
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 5; ++col) {
                if (LETTERS[i][row] & (0x80 >> col))
                    fill(r, x + (static_cast<int>(i) * 6 + col) * dot, y + row * dot, dot, dot);
            }
        }
    }
}
}  // namespace

void pause_overlay_draw(SDL_Renderer* r, const SDL_Rect& picture) {
    // Everything in whole multiples of the picture's own pixel, so the sign is as crisp.
    const int unit = std::max(1, std::min(picture.w / 640, picture.h / 400));
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 144);
    SDL_RenderFillRect(r, &picture);
    const int dot = 4 * unit;
    const int panel_w = 44 * dot, panel_h = 24 * dot;
    const int px = picture.x + (picture.w - panel_w) / 2,
              py = picture.y + (picture.h - panel_h) / 2;
    SDL_SetRenderDrawColor(r, 16, 16, 48, 224);
    fill(r, px, py, panel_w, panel_h);
    SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
    const int border = unit * 2;
    fill(r, px, py, panel_w, border);
    fill(r, px, py + panel_h - border, panel_w, border);
    fill(r, px, py, border, panel_h);
    fill(r, px + panel_w - border, py, border, panel_h);
    // Two bars, then the word under them.
    fill(r, px + 17 * dot, py + 3 * dot, 3 * dot, 9 * dot);
    fill(r, px + 24 * dot, py + 3 * dot, 3 * dot, 9 * dot);
    draw_word(r, px + 4 * dot + dot / 2, py + 14 * dot, dot);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}
