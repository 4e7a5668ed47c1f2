/*
 * Checks how text from outside is quoted for messages: readable UTF-8 passes through, control
 * bytes, backslashes and malformed sequences become escapes, and long input is cut.
 */
#include "frontend/common/quoted_text.h"

#include <gtest/gtest.h>

namespace {

TEST(QuotedText, ControlBytesAndBrokenUtf8AreEscapedAndLongTextCut) {
    // Some literals are split because a hex escape takes every hex digit after it: "\x9B2J" in one
    // piece would read the 2 as part of the number.
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        {"RETURN", "'RETURN'"},
        {"", "''"},
        {"\x1B]0;title\x07", "'\\e]0;title\\x07'"},
        {"tab\there\r\n", "'tab\\there\\r\\n'"},
        {"back\\slash\x7F", "'back\\\\slash\\x7F'"},
        {"かな", "'かな'"},  // UTF-8 text stays readable
        {"\xC2\x9B"
         "31m",
         "'\\xC2\\x9B31m'"},  // a C1 control, as UTF-8 or alone
        {"\x9B"
         "2J",
         "'\\x9B2J'"},
        {"\xE3\x81", "'\\xE3\\x81'"},           // cut short
        {"\xC0\xAF", "'\\xC0\\xAF'"},           // overlong
        {"\xED\xA0\x80", "'\\xED\\xA0\\x80'"},  // a surrogate
        {std::string(61, 'a'), "'" + std::string(60, 'a') + "'..."},
        {std::string(60, 'a'), "'" + std::string(60, 'a') + "'"},
    };
    for (const auto& c : cases) EXPECT_EQ(quoted_text(c.text), c.shown) << c.shown;
    // The cut counts input, not escaped output: 60 ESC bytes at two characters each, two quotes
    // and three dots make 125.
    EXPECT_EQ(quoted_text(std::string(1 << 20, '\x1B')).size(), 2 + 60 * 2 + 3u);
}

}  // namespace
