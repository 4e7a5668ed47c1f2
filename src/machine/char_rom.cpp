/*
 * Finds character shapes by code: single-byte codes index their table directly, while double-byte
 * codes go through a slot number and an index table that charrom_use_kanji can replace.
 */
#include "machine/char_rom.h"

#include "machine/machine.h"

namespace {

const uint16_t* kanji_index = CHARROM_KANJI_INDEX;
const uint8_t (*kanji_shapes)[32] = CHARROM_KANJI_SHAPES;

int kanji_slot(uint16_t sjis) {
    auto lead = static_cast<uint8_t>(sjis >> 8);
    auto trail = static_cast<uint8_t>(sjis);
    if (!sjis_is_lead(lead) || !sjis_is_trail(trail)) return -1;
    // Leads 0x81-0x9F fill rows 0-30 and 0xE0 continues at 31; trails skip 0x7F. So 0xE040 is row
    // 31, column 0, slot 5828.
    int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
    int col = trail <= 0x7E ? trail - 0x40 : trail - 0x41;
    return row * 188 + col;
}

}  // namespace

const uint8_t* charrom_kanji(uint16_t sjis) {
    int slot = kanji_slot(sjis);
    if (slot < 0 || kanji_index[slot] == 0) return nullptr;
    return kanji_shapes[kanji_index[slot]];
}

bool charrom_use_kanji(const uint16_t* index, const uint8_t (*shapes)[32], size_t shape_count) {
    // All entries are checked before either pointer changes, so a refused table leaves the current
    // pair in use.
    for (int i = 0; i < SJIS_DOUBLE_CODES; ++i)
        if (index[i] >= shape_count) return false;
    kanji_index = index;
    kanji_shapes = shapes;
    return true;
}

bool char_rom_shape(uint16_t code, uint8_t rows[32], int& width) {
    if (code < 0x100) {
        width = 8;
        for (int r = 0; r < 16; ++r) rows[r] = CHARROM_HALF_SHAPES[code][r];
        return true;
    }
    const uint8_t* shape = charrom_kanji(code);
    if (shape == nullptr) return false;
    width = 16;
    for (int i = 0; i < 32; ++i) rows[i] = shape[i];
    return true;
}
