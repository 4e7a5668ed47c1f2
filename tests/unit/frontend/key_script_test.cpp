/*
 * Checks the text form of timed keys in both directions, and the command line that names such
 * scripts. Times are held as whole nanoseconds, and keys are written out, parsed again and
 * compared. The option tests hand argument arrays to the parser and read back either the filled
 * options or the exact error text.
 */
#include "frontend/common/key_script.h"

#include <gtest/gtest.h>

#include "frontend/common/options.h"

namespace {
// Compares time, kind, byte and shift, so a key that comes back at the wrong moment or without its
// modifiers counts as different.
bool same(const std::vector<ScriptedKey>& a, const std::vector<ScriptedKey>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].t != b[i].t || a[i].key.kind != b[i].key.kind || a[i].key.byte != b[i].key.byte ||
            a[i].key.shift != b[i].key.shift) {
            return false;
        }
    }
    return true;
}

TEST(KeyScript, SecondsAreExactNanoseconds) {
    // Each text is also the expected output of formatting, so the entries must be in shortest
    // form: 12, not 12.0.
    const std::pair<const char*, int64_t> good[] = {
        {"0", 0},
        {"12", 12'000'000'000},
        {"0.1", 100'000'000},
        {"1.000000001", 1'000'000'001},
    };
    for (const auto& [text, ns] : good) {
        // Starts at -1 so that the entry for 0 cannot pass on a value the parser never wrote.
        int64_t got = -1;
        EXPECT_TRUE(parse_seconds(text, got)) << text;
        EXPECT_EQ(got, ns) << text;
        EXPECT_EQ(format_seconds(ns), text);
    }
    // The last entry is all digits but too large: 99999999999 seconds is about 1e20 nanoseconds,
    // and int64_t ends near 9.2e18.
    for (const char* bad : {"", ".5", "3.", "-1", "1e3", "0x10", "1.5s", " 1", "99999999999"}) {
        int64_t got;
        EXPECT_FALSE(parse_seconds(bad, got)) << bad;
    }
}

TEST(KeyScript, RecordedKeysReadBackAsTheSameKeys) {
    // what a window session hands the recorder: named keys, digits, a kanji typed through the
    // input method (two bytes at one time) and control codes typed as bytes
    const std::vector<ScriptedKey> keys = {
        {0, {HostKeyKind::LEFT}},
        {17'720'499, {HostKeyKind::BYTE, '6'}},
        {1'500'000'000, {HostKeyKind::BYTE, 0x8A}},
        {1'500'000'000, {HostKeyKind::BYTE, 0xBF}},
        {1'500'000'000, {HostKeyKind::BYTE, 0xB6}},  // half-width katakana
        {1'500'000'000, {HostKeyKind::BYTE, 0x95}},  // 表: its trail byte is 0x5C
        {1'500'000'000, {HostKeyKind::BYTE, 0x5C}},
        {2'000'000'000, {HostKeyKind::STOP}},
        {2'000'000'000, {HostKeyKind::CTRL_C}},
        {3'000'000'000, {HostKeyKind::BYTE, '#'}},
        {4'000'000'000, {HostKeyKind::SPACE}},
        {4'500'000'000, {HostKeyKind::RETURN, 0, 0x01}},
        {4'600'000'000, {HostKeyKind::UP, 0, 0x11}},
    };
    const std::string script = format_key_script(keys);
    // The five bytes at 1.5 s become one TEXT line of three characters: 8A BF, the single byte B6,
    // and 95 5C. Pairing has to go from the left, or 5C would be read as a backslash of its own.
    EXPECT_NE(script.find("1.5 TEXT 漢ｶ表\n"), std::string::npos) << script;
    std::vector<ScriptedKey> back;
    std::string error;
    ASSERT_TRUE(parse_key_script(script, back, error)) << error << "\n" << script;
    EXPECT_TRUE(same(keys, back)) << script;
}

TEST(KeyScript, ControlBytesRecordAsTheKeysThatGiveThem) {
    const std::vector<ScriptedKey> keys = {{0, {HostKeyKind::BYTE, 0x0D}},
                                           {0, {HostKeyKind::BYTE, 0x20}},
                                           {0, {HostKeyKind::BYTE, 0x03}}};
    // These keys go in as bytes but come out under key names, since a carriage return or Ctrl-C
    // cannot stand as visible text on a line.
    EXPECT_EQ(format_key_script(keys), "0 RETURN\n0 SPACE\n0 CTRL-C\n");
}

TEST(KeyScript, CrLfLinesAndTrailingBlanksAreAccepted) {
    std::vector<ScriptedKey> keys;
    std::string error;
    ASSERT_TRUE(parse_key_script("1 LEFT  \r\n2 TEXT a b\r\n#x\r\n", keys, error)) << error;
    // One LEFT plus three keys for "a b"; the blanks after LEFT, the carriage returns and the #
    // line add none.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].key.kind, HostKeyKind::LEFT);
    EXPECT_EQ(keys[2].key.byte, ' ');  // text keeps its spaces
    EXPECT_EQ(keys[3].key.byte, 'b');
}

TEST(Options, WindowRunsTakeTheirOptionsAndHeadlessOnesRefuseThem) {
    const char* argv[] = {"vorn",     "--scale", "3",      "--aspect", "4:3",    "--mute",
                          "--record", "r.txt",   "--time", "07:08:09", "--keys", "k.txt"};
    Options o;
    std::string error;
    ASSERT_TRUE(parse_options(12, argv, o, error)) << error;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.scale, 3);
    EXPECT_EQ(o.aspect, Aspect::FOUR_THREE);
    EXPECT_TRUE(o.mute);
    EXPECT_EQ(o.record, "r.txt");
    EXPECT_TRUE(o.time_given);
    EXPECT_FALSE(o.date_given);
    // Packs the time into one number: 7 * 10000 + 8 * 100 + 9 = 70809.
    EXPECT_EQ(o.start.hour * 10000 + o.start.minute * 100 + o.start.second, 70809);

    const char* shots[] = {"vorn", "--headless", "--shot", "1.5:a.png", "--shot", "0:b:c.png"};
    Options h;
    ASSERT_TRUE(parse_options(6, shots, h, error)) << error;
    ASSERT_EQ(h.shots.size(), 2u);
    EXPECT_EQ(h.shots[0].t, 1'500'000'000);
    // Only the first colon separates time from file, so 0:b:c.png is time 0 and a name that has a
    // colon itself.
    EXPECT_EQ(h.shots[1].file, "b:c.png");
}

// GNU-style spellings: a value after '=', and -h for --help; a flag with a value is refused.
TEST(Options, ValuesAfterAnEqualsSignAndTheShortHelp) {
    const char* argv[] = {"vorn", "--scale=2", "--dir=a=b", "--record=", "-h"};
    Options o;
    std::string error;
    // An empty value after the equals sign is an error, and the -h behind it does not turn the
    // failure into a help request.
    EXPECT_FALSE(parse_options(5, argv, o, error));
    EXPECT_EQ(error, "bad value '' for --record (expected FILE)");
    Options p;
    // A count of 3 stops the same array before --record=, leaving the two good options; --dir=a=b
    // splits at its first equals sign.
    ASSERT_TRUE(parse_options(3, argv, p, error)) << error;
    EXPECT_EQ(p.scale, 2);
    EXPECT_EQ(p.dir, "a=b");
    const char* help[] = {"vorn", "-h"};
    Options h;
    ASSERT_TRUE(parse_options(2, help, h, error)) << error;
    EXPECT_TRUE(h.help);
    const char* flag[] = {"vorn", "--slow-clock=yes"};
    Options f;
    EXPECT_FALSE(parse_options(2, flag, f, error));
    EXPECT_EQ(error, "--slow-clock takes no value");
}
}  // namespace
