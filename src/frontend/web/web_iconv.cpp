// The C library here has no CP932 table: the platform's two conversions, CP932 to UTF-8 and
// back, are served from the page's Shift JIS decoder. Other encodings are not offered.
#include <iconv.h>
#include <strings.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "frontend/web/web_page.h"
#include "platform/char_rom.h"

namespace {

enum class Direction { FROM_CP932, TO_CP932 };

struct Converter {
    Direction direction;
};
Converter from_cp932{Direction::FROM_CP932};
Converter to_cp932{Direction::TO_CP932};

struct Tables {
    std::array<uint16_t, CHARROM_KANJI_CODES> unicode{};  // by double-byte index
    std::array<uint16_t, 0x10000> sjis{};                 // by BMP code point, 0 for none
};

uint16_t index_code(int i) {
    const int lead = i / 188, trail = i % 188;
    const int lead_byte = lead < 31 ? 0x81 + lead : 0xE0 + lead - 31;
    const int trail_byte = trail < 63 ? 0x40 + trail : 0x80 + trail - 63;
    return static_cast<uint16_t>(lead_byte << 8 | trail_byte);
}

int code_index(uint8_t lead, uint8_t trail) {
    const int l = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + 31;
    const int t = trail <= 0x7E ? trail - 0x40 : trail - 0x80 + 63;
    return l * 188 + t;
}

// A code point with several codes takes the lowest, leaving the NEC-selected IBM rows (lead
// 0xED, 0xEE) for last as Windows does.
void fill_reverse(Tables& t) {
    for (const bool nec_selected : {false, true}) {
        for (int i = 0; i < CHARROM_KANJI_CODES; ++i) {
            const uint16_t code = index_code(i);
            const bool nec = (code >> 8) == 0xED || (code >> 8) == 0xEE;
            if (nec != nec_selected || t.unicode[i] == 0 || t.sjis[t.unicode[i]] != 0) continue;
            t.sjis[t.unicode[i]] = code;
        }
    }
}

const Tables& tables() {
    static const Tables built = [] {
        Tables t;
        page_sjis_table(t.unicode.data());
        fill_reverse(t);
        return t;
    }();
    return built;
}

// Bytes of one UTF-8 character, or 0 for a malformed start and -1 when it is cut short.
int utf8_decode(const unsigned char* p, size_t left, uint32_t& cp) {
    const unsigned char lead = p[0];
    const int n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (n == 0) return 0;
    if (left < static_cast<size_t>(n)) return -1;
    cp = n == 1 ? lead : lead & (0x3F >> (n - 1));
    for (int k = 1; k < n; ++k) {
        if ((p[k] & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (p[k] & 0x3F);
    }
    return n;
}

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
int cp932_decode(const unsigned char* p, size_t left, uint32_t& cp) {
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
    cp = tables().unicode[code_index(lead, p[1])];
    return cp == 0 ? 0 : 2;
}

// One code point to CP932 bytes: their count, 0 when CP932 has no such character.
size_t cp932_encode(uint32_t cp, char* out) {
    if (cp < 0x80) {
        out[0] = static_cast<char>(cp);
        return 1;
    }
    if (cp >= 0xFF61 && cp <= 0xFF9F) {
        out[0] = static_cast<char>(0xA1 + (cp - 0xFF61));
        return 1;
    }
    if (cp > 0xFFFF) return 0;
    const uint16_t code = tables().sjis[cp];
    if (code == 0) return 0;
    out[0] = static_cast<char>(code >> 8);
    out[1] = static_cast<char>(code & 0xFF);
    return 2;
}

size_t fail(int error) {
    errno = error;
    return static_cast<size_t>(-1);
}

size_t convert(Direction direction, char** in, size_t* inleft, char** out, size_t* outleft) {
    while (*inleft > 0) {
        const auto* p = reinterpret_cast<const unsigned char*>(*in);
        uint32_t cp = 0;
        const int used = direction == Direction::FROM_CP932 ? cp932_decode(p, *inleft, cp)
                                                            : utf8_decode(p, *inleft, cp);
        if (used < 0) return fail(EINVAL);
        if (used == 0) return fail(EILSEQ);
        char bytes[4];
        const size_t n =
            direction == Direction::FROM_CP932 ? utf8_encode(cp, bytes) : cp932_encode(cp, bytes);
        if (n == 0) return fail(EILSEQ);
        if (n > *outleft) return fail(E2BIG);
        std::memcpy(*out, bytes, n);
        *out += n;
        *outleft -= n;
        *in += used;
        *inleft -= static_cast<size_t>(used);
    }
    return 0;
}

bool names(const char* name, std::string_view expected) {
    return strcasecmp(name, expected.data()) == 0;
}

}  // namespace

extern "C" iconv_t iconv_open(const char* to, const char* from) {
    if (names(to, "UTF-8") && names(from, "CP932")) return &from_cp932;
    if (names(to, "CP932") && names(from, "UTF-8")) return &to_cp932;
    errno = EINVAL;
    return reinterpret_cast<iconv_t>(-1);
}

extern "C" size_t iconv(iconv_t cd, char** in, size_t* inleft, char** out, size_t* outleft) {
    // No shift states: a reset has nothing to do.
    if (in == nullptr || *in == nullptr) return 0;
    return convert(static_cast<Converter*>(cd)->direction, in, inleft, out, outleft);
}

extern "C" int iconv_close(iconv_t) {
    return 0;
}
