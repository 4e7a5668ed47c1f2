/*
 * Builds bitmap font files in memory and writes them out for the font and sprite tests. bfnt_bytes
 * joins a 32-byte header, extension, palette and body without checking that they agree, so a test
 * can describe a broken file on purpose.
 */
#include "bfnt_builder.h"

#include <fstream>

namespace {

// Stores the low byte first, so 0x0220 becomes 0x20, 0x02. The vector must already reach at + 1.
void put_word(std::vector<uint8_t>& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

std::vector<uint8_t> bfnt_bytes(const BfntFile& file) {
    std::vector<uint8_t> bytes(32, 0);
    const char magic[] = {'B', 'F', 'N', 'T', 0x1A};
    for (int i = 0; i < 5; ++i) bytes[i] = static_cast<uint8_t>(magic[i]);
    bytes[5] = file.flags;
    put_word(bytes, 8, file.width);
    put_word(bytes, 10, file.height);
    put_word(bytes, 12, file.first_code);
    put_word(bytes, 14, file.last_code);
    put_word(bytes, 28, static_cast<uint16_t>(file.extension.size()));
    put_word(bytes, 30, file.first_record_size);
    bytes.insert(bytes.end(), file.extension.begin(), file.extension.end());
    // An empty palette adds no bytes even when flags announces one.
    bytes.insert(bytes.end(), file.palette.begin(), file.palette.end());
    bytes.insert(bytes.end(), file.body.begin(), file.body.end());
    return bytes;
}

void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::vector<uint8_t> glyph_body(uint8_t seed) {
    // 256 glyphs of 32 bytes; i / 32 is the glyph number.
    std::vector<uint8_t> body(8192);
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<uint8_t>((i / 32) ^ seed);
    return body;
}

std::vector<uint8_t> packed_picture(int width, int height, int (*colour)(int i, int j)) {
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height / 2);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            uint8_t nibble = static_cast<uint8_t>(colour(i, j) & 0x0F);
            // The left pixel is the one with even i, so width must be even for a row to start on a
            // byte.
            bytes[(j * width + i) / 2] |= i % 2 == 0 ? nibble << 4 : nibble;
        }
    return bytes;
}
