#pragma once
// The glyph font's source: 16x16 glyphs drawn with '.' and '#', named by their Shift JIS codes.
//   glyph 0xEBAF            one glyph, 16 lines of 16 cells
//   strip 0xEBCE 0xEBCF ... glyphs side by side as they read on screen, 16 lines of 16 cells each
// A glyph drawn in more than one place must be drawn alike everywhere; the others stay blank.
// Any two drawn block glyphs (the special block and the digits 0-9) must differ in 28 pixels,
// and by 22 once both are blurred (blurred_glyph, summed absolute differences).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A glyph's ink (1 for a set pixel) through a Gaussian blur of sigma 1 pixel, row by row: how
// it reads at a squint or at a glance across a tall stack.
using GlyphInk = std::array<double, 256>;
GlyphInk blurred_glyph(const uint8_t* glyph);

// The user glyph index of a Shift JIS code, or -1 when no user glyph shows with that code.
int user_glyph_index(long sjis);
// The 8192-byte body of the font, or false with a message naming the faulty line.
bool compile_glyphs(const std::vector<std::string>& files, std::vector<uint8_t>& body,
                    std::string& error);
