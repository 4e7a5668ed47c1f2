// Typed text as the machine's keys: one filter for the window, the page and the libretro core.
#include "frontend/common/typed_text.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using Key = std::tuple<HostKeyKind, int>;

std::vector<Key> as_tuples(const std::vector<HostKey>& keys) {
    std::vector<Key> out;
    for (const HostKey& k : keys) out.emplace_back(k.kind, k.byte);
    return out;
}

Key byte(int b) {
    return {HostKeyKind::BYTE, b};
}

TEST(TypedText, PrintableCharactersEnterTheirShiftJisBytesAndNothingElseEnters) {
    const Key space{HostKeyKind::SPACE, 0};
    const std::vector<std::pair<std::string, std::vector<Key>>> cases = {
        {"a Z~", {byte('a'), space, byte('Z'), byte('~')}},
        {"\xE3\x81\x82", {byte(0x82), byte(0xA0)}},  // あ, lead byte first
        {"\xEF\xBD\xB1", {byte(0xB1)}},              // half-width ｱ, one byte
        // control characters: C0, DEL and C1 (NEL) enter nothing
        {"\t\r\x1B\x7F\xC2\x85x", {byte('x')}},
        // what Shift JIS lacks (an emoji, a Euro sign) drops alone, the rest enters
        {"\xF0\x9F\x98\x80q\xE2\x82\xAC", {byte('q')}},
        // a broken sequence: cut short, a stray continuation byte
        {"x\xE3\x82", {byte('x')}},
        {"\x80y", {byte('y')}},
        {"", {}},
    };
    for (const auto& [text, keys] : cases)
        EXPECT_EQ(as_tuples(typed_text_keys(text)), keys) << text;
}

TEST(TypedText, CodePointsBecomeUtf8AndSurrogatesNothing) {
    EXPECT_EQ(utf8_of('A'), "A");
    EXPECT_EQ(utf8_of(0x3042), "\xE3\x81\x82");
    EXPECT_EQ(utf8_of(0x1F600), "\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8_of(0xD800), "");
    EXPECT_EQ(utf8_of(0x110000), "");
}

}  // namespace
