#pragma once
// The bitmap font file format on the host side: building a file, and reading one back for the
// inspector.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BfntColour {
    uint8_t r = 0, g = 0, b = 0;  // levels 0-15
};

struct BfntImage {
    int bits = 1;  // 1 for a glyph font, 4 for a pattern file
    int width = 16;
    int height = 16;
    int first_code = 0;
    int last_code = 255;
    std::optional<std::array<BfntColour, 16>> palette;
    std::optional<int> transparent;  // written as a type 0x10 extension record
    std::vector<uint8_t> body;
    int picture_bytes() const { return width * height * bits / 8; }
    int pictures() const { return last_code - first_code + 1; }
};

std::vector<uint8_t> bfnt_encode(const BfntImage& image);
// Parses a file of either kind; on failure returns nothing and says why in error.
std::optional<BfntImage> bfnt_decode(const std::vector<uint8_t>& bytes, std::string& error);
