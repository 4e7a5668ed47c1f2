/*
 * Reads and writes the machine's BIOS bytes by offset; past the end of the array a read gives 0
 * and a write is dropped.
 */
#include "platform/bios.h"

#include "machine/machine_parts.h"

namespace {
constexpr uint8_t FLAG_BIT = 0x20;

MachineParts& parts() {
    return machine().parts();
}
}  // namespace

uint8_t bios_byte(uint16_t offset) {
    return offset < sizeof parts().bios ? parts().bios[offset] : 0;
}

void bios_byte_set(uint16_t offset, uint8_t value) {
    if (offset < sizeof parts().bios) parts().bios[offset] = value;
}

void bios_flag_set() {
    parts().bios_saved = bios_byte(BIOS_FLAG_BYTE);
    bios_byte_set(BIOS_FLAG_BYTE, static_cast<uint8_t>(parts().bios_saved | FLAG_BIT));
}

void bios_flag_restore() {
    // Negative means nothing was saved; a saved byte lies in 0 to 255.
    if (parts().bios_saved < 0) return;
    bios_byte_set(BIOS_FLAG_BYTE, static_cast<uint8_t>(parts().bios_saved));
}
