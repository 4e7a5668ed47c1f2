/*
 * Cuts typed UTF-8 into characters, drops those that are controls or have no CP932 form, and emits
 * one machine key per resulting byte, with a space as a key of its own. The cutting follows the
 * lead byte, and the same length function tells the loop how far to move. A separate encoder goes
 * the other way, from a code point to UTF-8.
 */
#include "frontend/common/typed_text.h"

namespace {
// A stray continuation byte (0x80 to 0xBF) counts as a character of length 1.
size_t utf8_length(unsigned char lead) {
    return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

// C0 controls, DEL, and C1 controls (U+0080-U+009F, C2 80 to C2 9F in UTF-8).
bool control_character(std::string_view ch) {
    const auto lead = static_cast<unsigned char>(ch[0]);
    if (lead < 0x20 || lead == 0x7F) return true;
    return lead == 0xC2 && ch.size() == 2 && static_cast<unsigned char>(ch[1]) < 0xA0;
}
}  // namespace

size_t utf8_character_length(std::string_view text) {
    if (text.empty()) return 0;
    const size_t n = utf8_length(static_cast<unsigned char>(text[0]));
    // Starting at 1 makes non-empty text give at least 1, which typed_text_keys needs to move on.
    // For E3 81 41 the result is 2, since 41 is no continuation byte.
    size_t k = 1;
    while (k < n && k < text.size() && (static_cast<unsigned char>(text[k]) & 0xC0) == 0x80) ++k;
    return k;
}

std::vector<HostKey> typed_text_keys(std::string_view utf8) {
    std::vector<HostKey> keys;
    for (size_t i = 0; i < utf8.size();) {
        const std::string_view ch = utf8.substr(i, utf8_character_length(utf8.substr(i)));
        i += ch.size();
        if (ch == " ") {
            keys.push_back({HostKeyKind::SPACE});
            continue;
        }
        std::string sjis;
        if (control_character(ch) || !utf8_to_cp932(std::string(ch), sjis)) continue;
        for (const char b : sjis) keys.push_back({HostKeyKind::BYTE, static_cast<uint8_t>(b)});
    }
    return keys;
}

std::string utf8_of(uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        // U+00E9 gives C3 A9: the top bits 3 go into the lead, the low six bits 0x29 into the
        // second byte.
        s += char(0xC0 | (c >> 6));
        s += char(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c < 0xE000) {
        return s;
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
