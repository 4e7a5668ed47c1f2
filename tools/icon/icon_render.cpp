// Renders the desktop icon from one picture of the sprite set, as an RGBA PNG of one size.
//   icon_render SPRITES.gp0 PICTURE SIZE OUT.png
// Every size is sampled nearest, so the pixels stay square-edged: at half size the "11" block
// still reads where an average would blur it. The surround of the block is transparent.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "bfnt_file.h"
#include "frontend/common/png_writer.h"

namespace {

constexpr int MAX_SIZE = 1024;

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
    // Pixels are stored row by row and nothing is range-checked, so callers must keep x below
    // width and y below height.
    Rgba at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Spreads 0-15 evenly over 0-255: 8 becomes 136 and 15 becomes 255.
uint8_t level8(uint8_t level4) {
    return static_cast<uint8_t>(level4 * 17);
}

// Here n counts from the start of the body, not from first_code; the caller subtracts that and
// checks the range first.
Picture picture_of(const BfntImage& image, int n) {
    Picture p{image.width, image.height, {}};
    // -1 matches no colour number, so without a transparent colour every pixel stays opaque.
    const int transparent = image.transparent.value_or(-1);
    const uint8_t* body = &image.body[static_cast<size_t>(n) * image.picture_bytes()];
    for (int i = 0; i < image.width * image.height; ++i) {
        const uint8_t pair = body[i / 2];
        // Two pixels share a byte, high half first: pixel 5 is the low half of body[2].
        const int colour = i % 2 == 0 ? pair >> 4 : pair & 15;
        const BfntColour c = image.palette ? (*image.palette)[colour] : BfntColour{};
        p.pixels.push_back(
            colour == transparent ? Rgba{} : Rgba{level8(c.r), level8(c.g), level8(c.b), 255});
    }
    return p;
}

bool same(Rgba a, Rgba b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The picture's surround (the colour of its top left corner, as far as it reaches from the
// edges) made transparent, so that the icon has no square of that colour on a light theme.
void clear_surround(Picture& p) {
    const Rgba surround = p.at(0, 0);
    std::vector<bool> seen(p.pixels.size());
    std::vector<std::pair<int, int>> todo;
    for (int x = 0; x < p.width; ++x) todo.insert(todo.end(), {{x, 0}, {x, p.height - 1}});
    for (int y = 0; y < p.height; ++y) todo.insert(todo.end(), {{0, y}, {p.width - 1, y}});
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
        const size_t i = static_cast<size_t>(y) * p.width + x;
        if (seen[i] || !same(p.pixels[i], surround)) continue;
        seen[i] = true;
        p.pixels[i] = Rgba{};
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
}

// Integer division picks the source pixel: from width 32 to size 16, x = 5 reads column 10. It
// rounds down, so the index stays inside the picture.
Picture sampled(const Picture& in, int size) {
    Picture out{size, size, {}};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            out.pixels.push_back(in.at(x * in.width / size, y * in.height / size));
    return out;
}

bool write_png(const char* path, const Picture& p, std::string& error) {
    std::vector<uint32_t> argb;
    // Widening before the shift matters: a uint8_t promotes to int, where 255 << 24 does not fit.
    for (const Rgba& c : p.pixels)
        argb.push_back(uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
    return png_write(path, argb.data(), p.width, p.height, error, PngAlpha::KEEP);
}

// Base 0 also takes hex and octal, so "0x10" is 16 and "010" is 8. Empty text and trailing
// characters are refused, and into is then left alone.
bool parse_int(const char* text, int low, int high, int& into) {
    char* end = nullptr;
    const long n = std::strtol(text, &end, 0);
    if (end == text || *end != '\0' || n < low || n > high) return false;
    into = static_cast<int>(n);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int n = 0, size = 0;
    if (argc != 5 || !parse_int(argv[2], 0, 0xFFFF, n) || !parse_int(argv[3], 1, MAX_SIZE, size)) {
        std::fprintf(stderr, "usage: icon_render SPRITES.gp0 PICTURE SIZE OUT.png\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    const std::optional<BfntImage> image = bfnt_decode(bytes, error);
    if (!image || image->bits != 4) {
        std::fprintf(stderr, "icon_render: %s: %s\n", argv[1],
                     image ? "not a pattern file" : error.c_str());
        return 1;
    }
    if (n < image->first_code || n > image->last_code) {
        std::fprintf(stderr, "icon_render: %s has no picture %d\n", argv[1], n);
        return 1;
    }
    std::string why;
    Picture picture = picture_of(*image, n - image->first_code);
    clear_surround(picture);
    if (!write_png(argv[4], sampled(picture, size), why)) {
        std::fprintf(stderr, "icon_render: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
