// The C library here has no CP932 table: the platform's two conversions, CP932 to UTF-8 and
// back, are served from the page's Shift JIS decoder. Other encodings are not offered.
#include <iconv.h>
#include <strings.h>

#include <cerrno>

#include "frontend/web/cp932_codec.h"
#include "frontend/web/web_page.h"

namespace {

Cp932Direction from_cp932 = Cp932Direction::FROM_CP932;
Cp932Direction to_cp932 = Cp932Direction::TO_CP932;

const Cp932Tables& tables() {
    static const Cp932Tables built = [] {
        Cp932Tables t;
        page_sjis_table(t.unicode.data());
        cp932_fill_reverse(t);
        return t;
    }();
    return built;
}

bool names(const char* name, const char* expected) {
    return strcasecmp(name, expected) == 0;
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
    return cp932_convert(tables(), *static_cast<Cp932Direction*>(cd), in, inleft, out, outleft);
}

extern "C" int iconv_close(iconv_t) {
    return 0;
}
