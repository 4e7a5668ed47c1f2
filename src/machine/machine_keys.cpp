#include "machine/machine_keys.h"

namespace {
// Cursor left comes before backspace: both enter 0x08, and the code reads as cursor left.
constexpr std::array<MachineKey, MACHINE_KEY_COUNT> KEYS = {{
    {"LEFT", HostKeyKind::LEFT, 0x08, 0x08, true},
    {"RIGHT", HostKeyKind::RIGHT, 0x0C, 0x0C, true},
    {"UP", HostKeyKind::UP, 0x0B, 0x0B, true},
    {"DOWN", HostKeyKind::DOWN, 0x0A, 0x0A, true},
    {"SPACE", HostKeyKind::SPACE, 0x20, 0x20, false},
    {"RETURN", HostKeyKind::RETURN, 0x0D, 0x0D, true},
    // the keyboard BIOS reports backspace as 0x0F so that it differs from cursor left
    {"BS", HostKeyKind::BS, 0x08, 0x0F, false},
    {"ESC", HostKeyKind::ESC, 0x1B, 0x1B, false},
    // STOP raises a break and enters nothing
    {"STOP", HostKeyKind::STOP, 0x00, 0x00, false},
    {"CTRL-C", HostKeyKind::CTRL_C, 0x03, 0x03, false},
    // CLOSE raises a break too, with the machine marked closing
    {"CLOSE", HostKeyKind::CLOSE, 0x00, 0x00, false},
}};
}  // namespace

const std::array<MachineKey, MACHINE_KEY_COUNT>& machine_keys() {
    return KEYS;
}

const MachineKey* machine_key(HostKeyKind kind) {
    for (const MachineKey& key : KEYS) {
        if (key.kind == kind) return &key;
    }
    return nullptr;
}

const MachineKey* machine_key_named(std::string_view name) {
    for (const MachineKey& key : KEYS) {
        if (name == key.name) return &key;
    }
    return nullptr;
}

const MachineKey* machine_key_of_code(uint8_t code) {
    if (code == 0) return nullptr;
    for (const MachineKey& key : KEYS) {
        if (key.code == code) return &key;
    }
    return nullptr;
}

bool key_reports_shift(HostKeyKind kind) {
    const MachineKey* key = machine_key(kind);
    return key != nullptr && key->reports_shift;
}
