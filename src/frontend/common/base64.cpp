/*
 * Passes each group of three bytes through a 24-bit integer to four characters, and back. The
 * decoder accepts only text the encoder could have produced, so a byte string has exactly one
 * valid text. Empty input gives empty output both ways.
 */
#include "frontend/common/base64.h"

#include <array>

namespace {
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int value_of(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string base64_encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t n = std::min<size_t>(3, bytes.size() - i);
        uint32_t group = 0;
        for (size_t k = 0; k < 3; ++k)
            group = group << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0);
        // n bytes need n + 1 characters, the rest is padding: the single byte 0x4D makes the group
        // 0x4D0000, whose indices 19 and 16 give TQ==.
        for (size_t k = 0; k < 4; ++k) out += k <= n ? ALPHABET[group >> (18 - 6 * k) & 0x3F] : '=';
    }
    return out;
}

bool base64_decode(std::string_view text, std::string& bytes) {
    if (text.size() % 4 != 0) return false;
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        const size_t pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
        // A single pad must be the very last character; this catches an ending such as "AB=C".
        if (pad == 1 && text[i + 2] == '=') return false;
        uint32_t group = 0;
        for (size_t k = 0; k < 4; ++k) {
            const int v = k < 4 - pad ? value_of(text[i + k]) : 0;
            // Groups decoded before the bad character stay in bytes, so a caller must not use it
            // after false.
            if (v < 0) return false;
            group = group << 6 | static_cast<uint32_t>(v);
        }
        // canonical form: the bits that padding leaves over are zero
        if ((pad == 1 && (group & 0xFF)) || (pad == 2 && (group & 0xFFFF))) return false;
        for (size_t k = 0; k < 3 - pad; ++k) bytes += static_cast<char>(group >> (16 - 8 * k));
    }
    return true;
}
