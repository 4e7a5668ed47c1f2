/*
 * Converts whole strings between UTF-8 and CP932 through iconv, and classifies Shift JIS bytes by
 * range.
 */
#include "machine/cp932.h"

#include <iconv.h>

#include <cerrno>

namespace {

bool convert(const char* to, const char* from, const std::string& in, std::string& out) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    // A copy, as iconv wants a non-const input pointer; it is taken before out is cleared.
    std::string src = in;
    out.clear();
    char* inp = src.data();
    size_t inleft = src.size();
    bool ok = true;
    while (inleft > 0) {
        char buf[256];
        char* outp = buf;
        size_t outleft = sizeof buf;
        const size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
        out.append(buf, static_cast<size_t>(outp - buf));
        // E2BIG just means that the 256-byte buffer is full, so the loop goes on with the rest;
        // another error, such as a character cut off at the end, stops it.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    return ok;
}

}  // namespace

bool sjis_is_lead(uint8_t byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool sjis_is_trail(uint8_t byte) {
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

bool utf8_to_cp932(const std::string& utf8, std::string& sjis) {
    return convert("CP932", "UTF-8", utf8, sjis);
}

bool cp932_to_utf8(const std::string& sjis, std::string& utf8) {
    return convert("UTF-8", "CP932", sjis, utf8);
}
