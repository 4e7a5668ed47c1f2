// The web build's CP932 conversions agree with the C library's CP932 table they stand in for.
#include "frontend/web/cp932_codec.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <string>

namespace {

// Converts with the host's iconv; empty when it has no such character.
std::string host_convert(const char* to, const char* from, const std::string& text) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string src = text;
    char out[16];
    char* inp = src.data();
    char* outp = out;
    size_t inleft = src.size(), outleft = sizeof out;
    const size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
    iconv_close(cd);
    return r == static_cast<size_t>(-1) ? std::string() : std::string(out, outp);
}

// The table the page would give, taken from the host's CP932 instead.
const Cp932Tables& host_tables() {
    static const Cp932Tables built = [] {
        Cp932Tables t;
        for (int i = 0; i < SJIS_DOUBLE_CODES; ++i) {
            const uint16_t code = cp932_code(i);
            const std::string sjis{static_cast<char>(code >> 8), static_cast<char>(code)};
            const std::string utf16 = host_convert("UTF-16LE", "CP932", sjis);
            if (utf16.size() == 2)
                t.unicode[i] = static_cast<uint16_t>(static_cast<uint8_t>(utf16[0]) |
                                                     static_cast<uint8_t>(utf16[1]) << 8);
        }
        cp932_fill_reverse(t);
        return t;
    }();
    return built;
}

struct Result {
    size_t r;
    int error;
    std::string out;
    size_t left;  // input not taken
};

Result convert(Cp932Direction d, const std::string& text, size_t room = 64) {
    std::string src = text;
    std::string out(room, '\0');
    char* inp = src.data();
    char* outp = out.data();
    size_t inleft = src.size(), outleft = room;
    errno = 0;
    const size_t r = cp932_convert(host_tables(), d, &inp, &inleft, &outp, &outleft);
    return {r, errno, out.substr(0, room - outleft), inleft};
}

constexpr auto FROM = Cp932Direction::FROM_CP932;
constexpr auto TO = Cp932Direction::TO_CP932;
constexpr size_t FAILED = static_cast<size_t>(-1);

TEST(Cp932Codec, IndexAndCodeAreInverse) {
    for (int i = 0; i < SJIS_DOUBLE_CODES; ++i) {
        const uint16_t code = cp932_code(i);
        ASSERT_TRUE(sjis_is_lead(code >> 8) && sjis_is_trail(code & 0xFF)) << i;
        ASSERT_EQ(cp932_index(code >> 8, code & 0xFF), i);
    }
}

TEST(Cp932Codec, EveryCharacterConvertsAsTheHostsTableDoes) {
    int characters = 0;
    for (int i = 0; i < SJIS_DOUBLE_CODES; ++i) {
        const uint16_t code = cp932_code(i);
        const std::string sjis{static_cast<char>(code >> 8), static_cast<char>(code)};
        const std::string utf8 = host_convert("UTF-8", "CP932", sjis);
        if (utf8.empty()) {
            EXPECT_EQ(convert(FROM, sjis).error, EILSEQ) << std::hex << code;
            continue;
        }
        ++characters;
        EXPECT_EQ(convert(FROM, sjis).out, utf8) << std::hex << code;
        // back to a code that means the same character (duplicates have one code going back)
        const std::string back = convert(TO, utf8).out;
        EXPECT_EQ(host_convert("UTF-8", "CP932", back), utf8) << std::hex << code;
    }
    EXPECT_GT(characters, 7000);
    // single bytes: ASCII and the half-width katakana
    EXPECT_EQ(convert(FROM, "A\\~\xB1\xDF").out, "A\\~\xEF\xBD\xB1\xEF\xBE\x9F");
    EXPECT_EQ(convert(TO, "A\xEF\xBD\xB1").out, "A\xB1");
}

TEST(Cp932Codec, DuplicatesGoBackToTheCodeWindowsUses) {
    // ∵ lives in JIS row 2, NEC row 13 and the IBM rows: row 2 wins.
    EXPECT_EQ(convert(TO, "\xE2\x88\xB5").out, "\x81\xE6");
    // 纊 lives in the NEC-selected IBM rows and the IBM rows: the IBM rows win.
    EXPECT_EQ(convert(TO, "\xE7\xBA\x8A").out, "\xFA\x5C");
}

TEST(Cp932Codec, FaultsStopAfterTheLastWholeCharacter) {
    struct Case {
        Cp932Direction d;
        std::string in;
        size_t room;
        int error;
        std::string out;
        size_t left;
    };
    const Case cases[] = {
        {FROM, "a\x85\x40", 64, EILSEQ, "a", 2},        // a code without a character
        {FROM, "a\x82", 64, EINVAL, "a", 1},            // a lead byte at the end
        {FROM, "a\x82\x20", 64, EILSEQ, "a", 2},        // a lead byte before a non-trail
        {FROM, "a\xA0", 64, EILSEQ, "a", 1},            // a byte that is no character alone
        {FROM, "ab\x82\xA0", 3, E2BIG, "ab", 2},        // あ needs three bytes of room
        {TO, "a\xE2\x82\xAC", 64, EILSEQ, "a", 3},      // € has no CP932 code
        {TO, "a\xE3\x81", 64, EINVAL, "a", 2},          // cut short
        {TO, "a\x80", 64, EILSEQ, "a", 1},              // a stray continuation byte
        {TO, "a\xC0\x80", 64, EILSEQ, "a", 2},          // an overlong NUL
        {TO, "a\xF0\x9F\x98\x80", 64, EILSEQ, "a", 4},  // beyond the BMP
        {TO, "a\xE3\x81\x82", 2, E2BIG, "a", 3},        // あ needs two bytes of room
    };
    for (const Case& c : cases) {
        const Result r = convert(c.d, c.in, c.room);
        EXPECT_EQ(r.r, FAILED) << c.in;
        EXPECT_EQ(r.error, c.error) << c.in;
        EXPECT_EQ(r.out, c.out) << c.in;
        EXPECT_EQ(r.left, c.left) << c.in;
    }
}

}  // namespace
