/*
 * Reads the ROM file once after the page signals it, then unpacks an index and 32-byte shapes for
 * the character ROM.
 */
#include "frontend/web/web_kanji.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/common/capped_read.h"
#include "frontend/web/web_page.h"
#include "machine/char_rom.h"

namespace {

// Far above the whole ROM (11280 index words and some 7000 shapes).
constexpr size_t MAX_BYTES = 1u << 20;

using KanjiShape = uint8_t[32];

bool take(const std::string& bytes) {
    // Static, because the ROM is handed pointers into them.
    static std::vector<uint16_t> index;
    static std::vector<std::array<uint8_t, 32>> shapes;
    const size_t index_bytes = SJIS_DOUBLE_CODES * sizeof(uint16_t);
    // At least one whole shape: 11280 index words make the smallest file 22560 + 32 bytes.
    if (bytes.size() < index_bytes + 32 || (bytes.size() - index_bytes) % 32 != 0) return false;
    index.resize(SJIS_DOUBLE_CODES);
    // Low byte first: 0x34 0x12 gives 0x1234.
    for (int i = 0; i < SJIS_DOUBLE_CODES; ++i)
        index[i] = static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                         static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    shapes.resize((bytes.size() - index_bytes) / 32);
    std::memcpy(shapes.data(), bytes.data() + index_bytes, shapes.size() * 32);
    return charrom_use_kanji(index.data(), reinterpret_cast<const KanjiShape*>(shapes.data()),
                             shapes.size());
}

}  // namespace

bool web_kanji_take() {
    static bool taken = false;
    if (taken || !page_kanji_arrived()) return false;
    // Set before the read, so a missing or malformed file is not tried again.
    taken = true;
    std::string bytes, error;
    if (read_capped(WEB_KANJI_FILE, MAX_BYTES, bytes, error) != CappedRead::READ) return false;
    return take(bytes);
}
