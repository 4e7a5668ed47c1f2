/*
 * Finds a double-byte shape by packing the code into a gapless slot number and looking that up in
 * an index table.
 */
#include "platform/machine/char_rom.h"

namespace {

int kanji_slot(uint16_t sjis) {
    auto lead = static_cast<uint8_t>(sjis >> 8);
    auto trail = static_cast<uint8_t>(sjis);
    if (!sjis_is_lead(lead) || !sjis_is_trail(trail)) return -1;
    // Leads from 0xE0 follow the 31 rows of 0x81-0x9F, and columns skip trail 0x7F: 0x889F is row
    // 7, column 94, slot 1410.
    int row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
    int col = trail <= 0x7E ? trail - 0x40 : trail - 0x41;
    return row * 188 + col;
}

}  // namespace

const uint8_t* charrom_kanji(uint16_t sjis) {
    int slot = kanji_slot(sjis);
    if (slot < 0 || CHARROM_KANJI_INDEX[slot] == 0) return nullptr;
    return CHARROM_KANJI_SHAPES[CHARROM_KANJI_INDEX[slot]];
}
