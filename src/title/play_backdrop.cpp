#include "gfx/sprite.h"
#include "title/title.h"

namespace {

constexpr int16_t BACKDROP_TILE = 2;
constexpr int PIT_BACK_COLOUR = 12;
constexpr int PIT_LINE_COLOUR = 3;

struct BackdropPiece {
    int16_t pattern, x, y, scale;
};
constexpr BackdropPiece BACKDROP_PIECES[] = {{0, 449, 303, 3}, {1, 545, 303, 3}, {3, 400, 20, 4},
                                             {4, 492, 20, 4},  {5, 400, 114, 4}, {6, 492, 114, 4}};

}  // namespace

void draw_play_backdrop() {
    // The tiles start at x 1: column 0 only gets what wraps over from the right edge.
    for (int16_t x = 1; x <= 609; x += 32)
        for (int16_t y = 0; y <= 384; y += 32) sprite_put(x, y, BACKDROP_TILE);
    // Behind the pit (text columns 23 to 42), with lines on the left edges of pit columns 1 to 7.
    box_fill(181, 0, 331, 272, PIT_BACK_COLOUR);
    for (int16_t x = 208; x <= 304; x += 16) vline(x, 16, 256, PIT_LINE_COLOUR);
    for (const BackdropPiece& piece : BACKDROP_PIECES)
        sprite_put_scaled(piece.x, piece.y, piece.pattern, piece.scale);
}
