/*
 * Converts between a BfntImage and the bytes of a font file, in both directions. bfnt_encode lays
 * down a 32-byte header, an optional extension record, an optional 48-byte palette and the picture
 * body, in that order; bfnt_decode walks the same layout with a running offset and checks the
 * length before copying the palette or body. A change to a header offset or the colour order in
 * one must be matched in the other.
 */
#include "bfnt_file.h"

namespace {

// Low byte first, so 0x1234 is stored as 34 12; bits above the sixteenth are dropped.
void put_word(std::vector<uint8_t>& bytes, size_t at, int value) {
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

int word_at(const std::vector<uint8_t>& bytes, size_t at) {
    return bytes[at] | bytes[at + 1] << 8;
}

constexpr uint8_t MAGIC[5] = {'B', 'F', 'N', 'T', 0x1A};

}  // namespace

std::vector<uint8_t> bfnt_encode(const BfntImage& image) {
    std::vector<uint8_t> bytes(32, 0);
    for (int i = 0; i < 5; ++i) bytes[i] = MAGIC[i];
    bytes[5] = image.palette ? 0x80 : 0x00;
    put_word(bytes, 8, image.width);
    put_word(bytes, 10, image.height);
    put_word(bytes, 12, image.first_code);
    put_word(bytes, 14, image.last_code);
    if (image.transparent) {
        // One record: type, two unread bytes, the colour, and a next size of 0.
        const uint8_t record[] = {0x10, 0, 0, static_cast<uint8_t>(*image.transparent), 0, 0};
        // The decoder adds the word at 28 to 32 to find what follows, so it must equal the bytes
        // pushed here.
        put_word(bytes, 28, sizeof record);
        put_word(bytes, 30, sizeof record);
        for (uint8_t b : record) bytes.push_back(b);  // insert() trips a false g++ 12 -O2 warning
    }
    if (image.palette) {
        for (const BfntColour& c : *image.palette) {
            // Stored blue, red, green, each level in the upper nibble.
            bytes.push_back(static_cast<uint8_t>(c.b << 4));
            bytes.push_back(static_cast<uint8_t>(c.r << 4));
            bytes.push_back(static_cast<uint8_t>(c.g << 4));
        }
    }
    bytes.insert(bytes.end(), image.body.begin(), image.body.end());
    return bytes;
}

std::optional<BfntImage> bfnt_decode(const std::vector<uint8_t>& bytes, std::string& error) {
    if (bytes.size() < 32 || !std::equal(MAGIC, MAGIC + 5, bytes.begin())) {
        error = "not a BFNT file";
        return std::nullopt;
    }
    BfntImage image;
    uint8_t flags = bytes[5];
    image.width = word_at(bytes, 8);
    image.height = word_at(bytes, 10);
    image.first_code = word_at(bytes, 12);
    image.last_code = word_at(bytes, 14);
    size_t ext_size = word_at(bytes, 28);
    // A font of 16x16 one-bit glyphs has no palette; anything else holds 4-bit pictures.
    image.bits = flags == 0 && image.width == 16 && image.height == 16 && image.first_code == 0 &&
                         image.last_code == 255
                     ? 1
                     : 4;
    // A width that is a multiple of 8 makes each row whole bytes at either depth, which
    // picture_bytes() and the sheet's pixel lookup rely on.
    if (image.width == 0 || image.width % 8 != 0 || image.height == 0 ||
        image.last_code < image.first_code) {
        error = "bad picture size or code range";
        return std::nullopt;
    }
    // Without an extension this is 32, with the 6-byte record 38. An extension size running past
    // the file is caught by the palette or body length check below.
    size_t at = 32 + ext_size;
    if (ext_size >= 4 && bytes.size() >= at && bytes[32] == 0x10)
        image.transparent = bytes[35] & 15;
    if (flags & 0x80) {
        if (bytes.size() < at + 48) {
            error = "palette cut short";
            return std::nullopt;
        }
        std::array<BfntColour, 16> palette;
        for (int c = 0; c < 16; ++c) {
            const uint8_t* e = &bytes[at + 3 * c];
            palette[c] = {static_cast<uint8_t>(e[1] >> 4), static_cast<uint8_t>(e[2] >> 4),
                          static_cast<uint8_t>(e[0] >> 4)};
        }
        image.palette = palette;
        at += 48;
    }
    // A 16x16 picture takes 32 bytes at one bit and 128 at four. Bytes after the last picture are
    // ignored.
    size_t body_size = static_cast<size_t>(image.picture_bytes()) * image.pictures();
    if (bytes.size() < at + body_size) {
        error = "body cut short";
        return std::nullopt;
    }
    image.body.assign(bytes.begin() + static_cast<long>(at),
                      bytes.begin() + static_cast<long>(at + body_size));
    return image;
}
