#pragma once
// Bitmap font files for tests, byte by byte, independent of the readers under test.
#include <cstdint>
#include <filesystem>
#include <vector>

struct BfntFile {
    uint8_t flags = 0;
    uint16_t width = 16;
    uint16_t height = 16;
    uint16_t first_code = 0;
    uint16_t last_code = 255;
    std::vector<uint8_t> extension;
    uint16_t first_record_size = 0;
    std::vector<uint8_t> palette;  // 48 bytes, written when not empty
    std::vector<uint8_t> body;
};

std::vector<uint8_t> bfnt_bytes(const BfntFile& file);
void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
// A glyph font body whose glyph k has every byte k ^ seed.
std::vector<uint8_t> glyph_body(uint8_t seed);
// A picture of width x height pixels packed two to a byte, high nibble the left pixel.
std::vector<uint8_t> packed_picture(int width, int height, int (*colour)(int i, int j));
