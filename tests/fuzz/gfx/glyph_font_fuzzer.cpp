// Feeds arbitrary files to glyph_load: it either takes all 256 glyphs from a well-formed font
// or leaves the glyph memory as it was.
#include <cstring>

#include "gfx/glyph.h"
#include "platform/glyph_memory.h"
#include "support/fuzz_machine.h"

namespace {

uint16_t word_at(const uint8_t* data, size_t at) {
    return static_cast<uint16_t>(data[at] | data[at + 1] << 8);
}

// What glyph reading must accept: the header of a 256-glyph 16x16 font and the whole body.
bool well_formed(const uint8_t* data, size_t size, size_t& body) {
    if (size < 32 || std::memcmp(data, "BFNT\x1A", 5) != 0 || data[5] != 0) return false;
    if (word_at(data, 8) != 16 || word_at(data, 10) != 16) return false;
    if (word_at(data, 12) != 0 || word_at(data, 14) != 255) return false;
    body = 32 + static_cast<size_t>(word_at(data, 28));
    return size >= body + 8192;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzMachine& fm = fuzz_machine();
    fm.write("vorn.fnt", data, size);
    uint8_t before[UCG_BYTES], after[UCG_BYTES];
    for (int k = 0; k < UCG_COUNT; ++k) {
        std::memset(before, k ^ 0xA5, sizeof before);
        ucg_write(k, before);
    }
    int result = glyph_load("vorn.fnt");
    size_t body = 0;
    check(result == (well_formed(data, size, body) ? 1 : 0));
    for (int k = 0; k < UCG_COUNT; ++k) {
        ucg_read(k, after);
        if (result == 1) {
            check(std::memcmp(after, data + body + k * UCG_BYTES, UCG_BYTES) == 0);
        } else {
            std::memset(before, k ^ 0xA5, sizeof before);
            check(std::memcmp(after, before, UCG_BYTES) == 0);
        }
    }
    return 0;
}
