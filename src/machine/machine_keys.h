#pragma once
// The machine's keys, one row each: the name key scripts and recordings give it, the codes it
// enters and whether it reports the shift state. Every reader of a key's meaning reads this.
#include <array>
#include <cstdint>
#include <string_view>

#include "machine/records.h"

// The shift state's bits, in HostKey::shift and in the high byte of key_read's code.
constexpr uint8_t KEY_SHIFT = 0x01;
constexpr uint8_t KEY_CTRL = 0x10;

struct MachineKey {
    const char* name;
    HostKeyKind kind;
    uint8_t code;       // the character code the console's direct input gives; 0: none
    uint8_t read_code;  // the low byte key_read gives
    bool reports_shift;
};

// Every kind but BYTE, whose code is the byte it carries.
constexpr int MACHINE_KEY_COUNT = 11;
const std::array<MachineKey, MACHINE_KEY_COUNT>& machine_keys();

// The row of a kind; BYTE has none.
const MachineKey* machine_key(HostKeyKind kind);
const MachineKey* machine_key_named(std::string_view name);
// The first key that enters `code` (cursor left before backspace); none for a plain character.
const MachineKey* machine_key_of_code(uint8_t code);
bool key_reports_shift(HostKeyKind kind);
