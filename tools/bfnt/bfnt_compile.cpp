// Compiles the text sources of the glyph font or the sprite set into a bitmap font file.
//   bfnt_compile glyphs OUT SOURCE...
//   bfnt_compile sprites OUT SOURCE...
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bfnt_file.h"
#include "glyph_source.h"
#include "sprite_source.h"

int main(int argc, char** argv) {
    if (argc < 4 || (std::string(argv[1]) != "glyphs" && std::string(argv[1]) != "sprites")) {
        std::fprintf(stderr, "usage: bfnt_compile glyphs|sprites OUT SOURCE...\n");
        return 2;
    }
    std::vector<std::string> sources(argv + 3, argv + argc);
    BfntImage image;
    std::string error;
    bool ok = std::string(argv[1]) == "glyphs" ? compile_glyphs(sources, image.body, error)
                                               : compile_sprites(sources, image, error);
    if (!ok) {
        std::fprintf(stderr, "bfnt_compile: %s\n", error.c_str());
        return 1;
    }
    std::vector<uint8_t> bytes = bfnt_encode(image);
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "bfnt_compile: %s cannot be written\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
