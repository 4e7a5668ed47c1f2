/*
 * Copies a text into quotes for a message, passing printable ASCII and well-formed UTF-8 through
 * and writing other bytes as escapes. A malformed sequence costs one escaped byte, after which
 * reading resumes at the next.
 */
#include "frontend/common/quoted_text.h"

#include <cstdint>
#include <cstdio>

namespace {

// The length of the UTF-8 sequence at text[i] that stands for a printable character (no C1
// control), or 0.
size_t utf8_char(std::string_view text, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = b(0);
    // The length follows from the lead byte; 0x80 to 0xC1 cannot start a valid sequence.
    const size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (n == 0 || lead > 0xF4 || i + n > text.size()) return 0;
    // Keeps the lead's payload bits: 5, 4 or 3 for a length of 2, 3 or 4.
    uint32_t code = lead & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        code = code << 6 | (b(k) & 0x3F);
    }
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates and codes past
    // Unicode's end.
    if (code < least[n] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return code >= 0x80 && code <= 0x9F ? 0 : n;
}

std::string escaped(unsigned char c) {
    switch (c) {
        case '\t':
            return "\\t";
        case '\r':
            return "\\r";
        case '\n':
            return "\\n";
        case 0x1B:
            return "\\e";
        case '\\':
            return "\\\\";
        default:
            break;
    }
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    return hex;
}

}  // namespace

std::string quoted_text(std::string_view text, size_t max) {
    std::string out = "'";
    size_t i = 0;
    while (i < text.size() && i < max) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The backslash is escaped too, so that an escape cannot be confused with the same
        // characters in the text.
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += static_cast<char>(c);
            ++i;
        } else if (const size_t n = c >= 0x80 ? utf8_char(text, i) : 0) {
            out.append(text.substr(i, n));
            i += n;
        } else {
            out += escaped(c);
            ++i;
        }
    }
    out += "'";
    // A character begun before `max` is copied whole, so i may end slightly past it.
    if (i < text.size()) out += "...";
    return out;
}
