#include "frontend/web/web_keys.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "platform/machine/machine.h"

namespace {

constexpr uint8_t SHIFT_BIT = 0x01;
constexpr uint8_t CTRL_BIT = 0x10;

struct NamedKey {
    std::string_view name;
    HostKeyKind kind;
    bool reports_shift;
};

constexpr std::array<NamedKey, 11> NAMED_KEYS = {{
    {"ArrowLeft", HostKeyKind::LEFT, true},
    {"ArrowRight", HostKeyKind::RIGHT, true},
    {"ArrowUp", HostKeyKind::UP, true},
    {"ArrowDown", HostKeyKind::DOWN, true},
    {"Enter", HostKeyKind::RETURN, true},
    {"Backspace", HostKeyKind::BS, false},
    {"Escape", HostKeyKind::ESC, false},
    {"Pause", HostKeyKind::STOP, false},
    {"F10", HostKeyKind::STOP, false},
    {"Cancel", HostKeyKind::STOP, false},  // Ctrl+Pause reports itself so
    {" ", HostKeyKind::SPACE, false},
}};

uint8_t shift_state(uint8_t modifiers) {
    return ((modifiers & WEB_SHIFT) ? SHIFT_BIT : 0) | ((modifiers & WEB_CTRL) ? CTRL_BIT : 0);
}

// Length of the UTF-8 character that starts at `lead`.
size_t utf8_length(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// One character: the key names the page gives for everything else are longer words.
bool one_character(std::string_view key) {
    return !key.empty() && key.size() == utf8_length(static_cast<unsigned char>(key[0]));
}

void append_character(std::string_view ch, std::vector<HostKey>& out) {
    std::string sjis;
    if (!utf8_to_cp932(std::string(ch), sjis)) return;
    for (const char c : sjis) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte == ' ') {
            out.push_back({HostKeyKind::SPACE});
        } else if (byte > 0x20 && byte != 0x7F) {
            out.push_back({HostKeyKind::BYTE, byte});
        }
    }
}

}  // namespace

std::vector<HostKey> web_key_translate(const std::string& key, uint8_t modifiers) {
    for (const NamedKey& named : NAMED_KEYS) {
        if (key != named.name) continue;
        return {{named.kind, 0, named.reports_shift ? shift_state(modifiers) : uint8_t{0}}};
    }
    // With Ctrl, Alt or Meta held a character key is a shortcut, not typing; Ctrl-C is the break.
    if (modifiers & WEB_CTRL) {
        if (key == "c" || key == "C") return {{HostKeyKind::CTRL_C}};
        return {};
    }
    if ((modifiers & (WEB_ALT | WEB_META)) || !one_character(key)) return {};
    return web_text_translate(key);
}

std::vector<HostKey> web_text_translate(const std::string& utf8) {
    // A character Shift JIS cannot hold is dropped; the rest of the text still enters.
    std::vector<HostKey> out;
    for (size_t i = 0; i < utf8.size();) {
        const size_t n =
            std::min(utf8_length(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        append_character(std::string_view(utf8).substr(i, n), out);
        i += n;
    }
    return out;
}
