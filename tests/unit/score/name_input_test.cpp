/*
 * Schedules scripted keys on the test machine, runs enter_name on them and checks the name, its
 * length and the number of bells. The keys of a case are all scheduled before run starts the
 * program, so enter_name meets them at their own machine times. A case without Enter shows that
 * the input ended by itself, because sixteen bytes were reached or the next character no longer
 * fitted.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "score/score_entry.h"
#include "score_machine.h"

namespace {

// One scripted key: a typed byte, or a named key when kind is not BYTE.
struct Key {
    HostKeyKind kind;
    std::string bytes;
};

Key typed(const std::string& bytes) {
    return {HostKeyKind::BYTE, bytes};
}
const Key ENTER{HostKeyKind::RETURN, ""};
const Key BS{HostKeyKind::BS, ""};
const Key LEFT{HostKeyKind::LEFT, ""};
const Key RIGHT{HostKeyKind::RIGHT, ""};
const Key UP{HostKeyKind::UP, ""};
const Key ESC{HostKeyKind::ESC, ""};
const Key CTRL_C{HostKeyKind::CTRL_C, ""};

struct NameCase {
    const char* what;
    std::vector<Key> keys;
    std::string name;
    int bells;
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.what;
}

const std::string A14 = "ABCDEFGHIJKLMN";
const std::string A15 = "ABCDEFGHIJKLMNO";
const std::string A16 = "ABCDEFGHIJKLMNOP";

// Backspace takes one byte, not one character, which is why the lone lead byte 0x82 can stay in a
// name. The control-key case has four named keys and the bytes 0x01 and 0x1F, so six bells. After
// fifteen letters a double-byte character would need bytes 16 and 17, so both are dropped; after
// fourteen it fills bytes 15 and 16.
const NameCase NAME_CASES[] = {
    {"three bytes and Enter", {typed("abc"), ENTER}, "abc", 0},
    {"Enter and backspace on an empty name ring the bell", {ENTER, BS, typed("x"), ENTER}, "x", 2},
    {"control keys ring the bell; Ctrl-C is one of them",
     {CTRL_C, RIGHT, UP, ESC, typed("\x01\x1F"), typed("y"), ENTER},
     "y",
     6},
    {"backspace takes back only the second byte of a double-byte character",
     {typed("a\x82\xA0"), BS, ENTER},
     "a\x82",
     0},
    {"a second backspace takes back its first byte", {typed("a\x82\xA0"), BS, BS, ENTER}, "a", 0},
    {"cursor left works as backspace", {typed("ab"), LEFT, typed("c"), ENTER}, "ac", 0},
    {"the sixteenth byte ends the input", {typed(A16 + "Q"), ENTER}, A16, 0},
    {"a double-byte character begun at byte 16 is dropped", {typed(A15 + "\x82\xA0")}, A15, 0},
    {"one begun at byte 15 fits", {typed(A14 + "\x82\xA0")}, A14 + "\x82\xA0", 0},
    {"a trail byte in the lead range still fits", {typed(A14 + "\x88\x9F")}, A14 + "\x88\x9F", 0},
    {"half-width katakana are single bytes", {typed(A15 + "\xB1")}, A15 + "\xB1", 0},
    {"blanks only", {typed("   "), ENTER}, "   ", 0},
    {"bytes up to 0xFF are text",
     {typed("\x7F\xA0\xFD\xFE\xFF"), ENTER},
     "\x7F\xA0\xFD\xFE\xFF",
     0},
};

class NameInput : public ScoreMachine, public testing::WithParamInterface<NameCase> {};

TEST_P(NameInput, TakesBytesUntilEnterOrSixteen) {
    const NameCase& c = GetParam();
    for (const Key& key : c.keys)
        if (key.kind == HostKeyKind::BYTE)
            type(key.bytes);
        else
            press(key.kind);
    // One byte more than the longest name, for the NUL at which std::string(name) stops.
    char name[NAME_BYTES + 1];
    int n = -1;
    EXPECT_EQ(run([&] { n = enter_name(name); }), 0);
    EXPECT_EQ(std::string(name), c.name);
    EXPECT_EQ(n, static_cast<int>(c.name.size()));
    int bells = 0;
    // Log entries with on unset add nothing, so a bell's switching off is not counted.
    for (const BeepEvent& e : m().beep_log()) bells += e.on;
    EXPECT_EQ(bells, c.bells);
}

INSTANTIATE_TEST_SUITE_P(Keys, NameInput, testing::ValuesIn(NAME_CASES));

}  // namespace
