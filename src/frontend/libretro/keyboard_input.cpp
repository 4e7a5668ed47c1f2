#include "frontend/libretro/keyboard_input.h"

#include <libretro.h>

#include <optional>
#include <string>

#include "machine/machine.h"

namespace {
uint8_t shift_state(uint16_t modifiers) {
    return uint8_t(((modifiers & RETROKMOD_SHIFT) ? 0x01 : 0) |
                   ((modifiers & RETROKMOD_CTRL) ? 0x10 : 0));
}

std::optional<HostKey> named_key(unsigned keycode, uint16_t modifiers) {
    const uint8_t shift = shift_state(modifiers);
    switch (keycode) {
        case RETROK_LEFT:
            return HostKey{HostKeyKind::LEFT, 0, shift};
        case RETROK_RIGHT:
            return HostKey{HostKeyKind::RIGHT, 0, shift};
        case RETROK_UP:
            return HostKey{HostKeyKind::UP, 0, shift};
        case RETROK_DOWN:
            return HostKey{HostKeyKind::DOWN, 0, shift};
        case RETROK_RETURN:
        case RETROK_KP_ENTER:
            return HostKey{HostKeyKind::RETURN, 0, shift};
        case RETROK_BACKSPACE:
            return HostKey{HostKeyKind::BS};
        case RETROK_ESCAPE:
            return HostKey{HostKeyKind::ESC};
        case RETROK_PAUSE:
        case RETROK_BREAK:
            return HostKey{HostKeyKind::STOP};
        case RETROK_c:
            if (modifiers & RETROKMOD_CTRL) return HostKey{HostKeyKind::CTRL_C};
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::string utf8_of(uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += char(0xE0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        s += char(0xF0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3F));
        s += char(0x80 | ((c >> 6) & 0x3F));
        s += char(0x80 | (c & 0x3F));
    }
    return s;
}

std::vector<HostKey> typed(uint32_t character) {
    if (character == ' ') return {HostKey{HostKeyKind::SPACE}};
    if (character > ' ' && character < 0x7F)
        return {HostKey{HostKeyKind::BYTE, uint8_t(character)}};
    if (character < 0xA0 || (character >= 0xD800 && character < 0xE000)) return {};
    std::string sjis;
    // A character the machine cannot show is not typed at all.
    if (!utf8_to_cp932(utf8_of(character), sjis)) return {};
    std::vector<HostKey> keys;
    for (char b : sjis) keys.push_back({HostKeyKind::BYTE, uint8_t(b)});
    return keys;
}
}  // namespace

std::vector<HostKey> keyboard_keys(unsigned keycode, uint32_t character, uint16_t modifiers) {
    if (const auto key = named_key(keycode, modifiers)) return {*key};
    // Ctrl with a letter is a control code the game has no use for.
    if (modifiers & RETROKMOD_CTRL) return {};
    return typed(character);
}

void KeyboardInput::event(bool down, unsigned keycode, uint32_t character, uint16_t modifiers) {
    if (!down) return;
    const std::vector<HostKey> keys = keyboard_keys(keycode, character, modifiers);
    const std::lock_guard<std::mutex> lock(mutex_);
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

std::vector<HostKey> KeyboardInput::take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<HostKey> keys;
    keys.swap(keys_);
    return keys;
}
