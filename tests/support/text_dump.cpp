/*
 * Picks lines out of a dump and encodes glyph codes as the dump shows them.
 */
#include "support/text_dump.h"

#include <sstream>

#include "platform/glyph_memory.h"

std::string dump_row(const std::string& dump, int row) {
    std::istringstream lines(dump);
    std::string line;
    for (int i = 1; std::getline(lines, line); ++i)
        if (i == row) return line;
    return {};
}

std::string glyph_utf8(uint16_t sjis) {
    // Index 0x21 gives U+E021, in UTF-8 the three bytes EE 80 A1.
    uint32_t cp = 0xE000 + static_cast<uint32_t>(ucg_index_of(sjis));
    return {static_cast<char>(0xE0 | cp >> 12), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
            static_cast<char>(0x80 | (cp & 0x3F))};
}
