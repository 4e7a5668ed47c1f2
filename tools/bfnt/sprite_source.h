#pragma once
// The sprite set's source: a palette and 32x32 pictures drawn in colour numbers.
//   palette                 16 lines "n r g b", levels 0-15, colours 0 to 15 in order
//   transparent 5           optional: the colour that sprite_put leaves out (0 when absent)
//   sprite 7                one picture, 32 lines of 32 cells
//   strip 11 6              pictures 11 to 16 side by side, 32 lines of 6 x 32 cells
// A cell is a hex digit 0-9, a-f, or '.' for colour 0. Pictures are numbered from 0 without gaps.
#include <string>
#include <vector>

#include "bfnt_file.h"

constexpr int SPRITE_SIZE = 32;

bool compile_sprites(const std::vector<std::string>& files, BfntImage& image, std::string& error);
