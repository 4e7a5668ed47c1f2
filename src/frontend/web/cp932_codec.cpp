/*
 * Converts text between CP932 and UTF-8 one character at a time: each is decoded to a code point,
 * then encoded for the other side. ASCII and half-width katakana are worked out by arithmetic,
 * while double-byte codes go through two tables, one by code index and one by code point. The
 * second table is derived from the first, so `unicode` must be filled before cp932_fill_reverse
 * runs, and that must run before converting to CP932.
 */
#include "frontend/web/cp932_codec.h"

#include <cerrno>
#include <cstring>

namespace {

// Trails run 0x40-0xFC without 0x7F: 63 below the gap and 125 above it.
constexpr int TRAILS = 188;
constexpr int LOW_LEADS = 31;   // 0x81-0x9F
constexpr int LOW_TRAILS = 63;  // 0x40-0x7E

// Bytes of one UTF-8 character at p: its count, 0 when malformed, -1 when cut short.
int utf8_decode(const unsigned char* p, size_t left, uint32_t& cp) {
    const unsigned char lead = p[0];
    const int n = lead < 0x80    ? 1
                  : lead >= 0xF8 ? 0
                  : lead >= 0xF0 ? 4
                  : lead >= 0xE0 ? 3
                  : lead >= 0xC0 ? 2
                                 : 0;
    if (n == 0) return 0;
    // The mask keeps the lead's payload bits: for n = 3 it is 0x0F, so 0xE3 gives 3.
    cp = n == 1 ? lead : lead & (0x7F >> n);
    for (int k = 1; k < n; ++k) {
        // Tested before p[k] is read, so a character cut off by the end of the input is never read
        // past it.
        if (static_cast<size_t>(k) >= left) return -1;
        if ((p[k] & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (p[k] & 0x3F);
    }
    // An overlong form is not a character.
    constexpr uint32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
    // 0xC0 0x80 decodes to 0, below the 0x80 where two-byte forms start, so it is refused.
    return cp < SMALLEST[n] ? 0 : n;
}

// Three bytes are enough: the code points come from cp932_decode, whose table entries are 16 bits
// wide.
size_t utf8_encode(uint32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp < 0x800) {
        out[0] = static_cast<char>(0xC0 | cp >> 6);
        out[1] = static_cast<char>(0x80 | (cp & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | cp >> 12);
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
}

// One CP932 character at p to a code point: bytes used, 0 when invalid, -1 when cut short.
int cp932_decode(const Cp932Tables& t, const unsigned char* p, size_t left, uint32_t& cp) {
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    if (lead >= 0xA1 && lead <= 0xDF) {
        cp = 0xFF61 + (lead - 0xA1);
        return 1;
    }
    if (!sjis_is_lead(lead)) return 0;
    if (left < 2) return -1;
    if (!sjis_is_trail(p[1])) return 0;
    cp = t.unicode[cp932_index(lead, p[1])];
    return cp == 0 ? 0 : 2;
}

// One code point to CP932 bytes: their count, 0 when CP932 has no such character.
size_t cp932_encode(const Cp932Tables& t, uint32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp >= 0xFF61 && cp <= 0xFF9F) {
        out[0] = static_cast<char>(0xA1 + (cp - 0xFF61));
        return 1;
    }
    // The range test must come first, as `sjis` has just 0x10000 entries.
    if (cp > 0xFFFF || t.sjis[cp] == 0) return 0;
    out[0] = static_cast<char>(t.sjis[cp] >> 8);
    out[1] = static_cast<char>(t.sjis[cp] & 0xFF);
    return 2;
}

size_t fail(int error) {
    errno = error;
    return static_cast<size_t>(-1);
}

}  // namespace

// Closes the gaps in both byte ranges: 0xE0 0x80 gives 31 * 188 + 63 = 5891. Both bytes must
// already be valid, as nothing is checked here.
int cp932_index(uint8_t lead, uint8_t trail) {
    const int l = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + LOW_LEADS;
    const int t = trail <= 0x7E ? trail - 0x40 : trail - 0x80 + LOW_TRAILS;
    return l * TRAILS + t;
}

uint16_t cp932_code(int index) {
    const int l = index / TRAILS, t = index % TRAILS;
    const int lead = l < LOW_LEADS ? 0x81 + l : 0xE0 + l - LOW_LEADS;
    const int trail = t < LOW_TRAILS ? 0x40 + t : 0x80 + t - LOW_TRAILS;
    return static_cast<uint16_t>(lead << 8 | trail);
}

void cp932_fill_reverse(Cp932Tables& tables) {
    tables.sjis.fill(0);
    // Codes rise with the index and a filled entry is kept, so the lowest code wins; the second
    // pass fills only what the first left empty.
    for (const bool nec_selected : {false, true}) {
        for (int i = 0; i < SJIS_DOUBLE_CODES; ++i) {
            const uint16_t code = cp932_code(i);
            const uint16_t cp = tables.unicode[i];
            const bool nec = (code >> 8) == 0xED || (code >> 8) == 0xEE;
            if (nec != nec_selected || cp == 0 || tables.sjis[cp] != 0) continue;
            tables.sjis[cp] = code;
        }
    }
}

size_t cp932_convert(const Cp932Tables& tables, Cp932Direction direction, char** in, size_t* inleft,
                     char** out, size_t* outleft) {
    const bool from = direction == Cp932Direction::FROM_CP932;
    while (*inleft > 0) {
        const auto* p = reinterpret_cast<const unsigned char*>(*in);
        uint32_t cp = 0;
        const int used = from ? cp932_decode(tables, p, *inleft, cp) : utf8_decode(p, *inleft, cp);
        if (used < 0) return fail(EINVAL);
        if (used == 0) return fail(EILSEQ);
        char bytes[4];
        const size_t n = from ? utf8_encode(cp, bytes) : cp932_encode(tables, cp, bytes);
        if (n == 0) return fail(EILSEQ);
        // Nothing is written or advanced for this character yet, so the caller can resume at it
        // with more room.
        if (n > *outleft) return fail(E2BIG);
        std::memcpy(*out, bytes, n);
        *out += n;
        *outleft -= n;
        *in += used;
        *inleft -= static_cast<size_t>(used);
    }
    return 0;
}
