// The RetroPad as the window's gamepad, and the keyboard as RetroArch reports it.
#include <gtest/gtest.h>

#include <tuple>

#include "frontend/common/bindings.h"
#include "frontend/libretro/keyboard_input.h"
#include "frontend/libretro/libretro_core.h"
#include "frontend/libretro/pad_input.h"
#include "unit/libretro/retro_test_host.h"

namespace {

using Key = std::tuple<HostKeyKind, int, int>;

// Tuples compare field by field, so whole lists of keys can be handed to EXPECT_EQ.
std::vector<Key> as_tuples(const std::vector<HostKey>& keys) {
    std::vector<Key> out;
    for (const HostKey& k : keys) out.emplace_back(k.kind, k.byte, k.shift);
    return out;
}

// Gathers what the press at 0 ns and the release at 1 ns each yield, so a key entered on release,
// or a second one, shows up in the count. One nanosecond is too short for a held button to repeat.
std::vector<HostKey> press_once(uint16_t buttons) {
    PadInput pad;
    std::vector<HostKey> keys = pad.update(buttons, 0);
    const std::vector<HostKey> released = pad.update(0, 1);
    keys.insert(keys.end(), released.begin(), released.end());
    return keys;
}

TEST(RetroPad, ButtonsSitWhereTheWindowsGamepadHasThem) {
    const struct {
        uint16_t buttons;
        HostKeyKind key;
    } cases[] = {
        {pad(RETRO_DEVICE_ID_JOYPAD_LEFT), HostKeyKind::LEFT},
        {pad(RETRO_DEVICE_ID_JOYPAD_RIGHT), HostKeyKind::RIGHT},
        {pad(RETRO_DEVICE_ID_JOYPAD_UP), HostKeyKind::UP},
        {pad(RETRO_DEVICE_ID_JOYPAD_DOWN), HostKeyKind::DOWN},
        // The bottom face button (an Xbox pad's A) cycles, the right one drops.
        {pad(RETRO_DEVICE_ID_JOYPAD_B), HostKeyKind::UP},
        {pad(RETRO_DEVICE_ID_JOYPAD_A), HostKeyKind::DOWN},
        {pad(RETRO_DEVICE_ID_JOYPAD_Y), HostKeyKind::SPACE},
        {pad(RETRO_DEVICE_ID_JOYPAD_X), HostKeyKind::BS},
        {pad(RETRO_DEVICE_ID_JOYPAD_START), HostKeyKind::RETURN},
        {pad(RETRO_DEVICE_ID_JOYPAD_SELECT) | pad(RETRO_DEVICE_ID_JOYPAD_START), HostKeyKind::STOP},
    };
    for (const auto& c : cases) {
        const std::vector<HostKey> keys = press_once(c.buttons);
        ASSERT_EQ(keys.size(), 1u) << c.buttons;
        EXPECT_EQ(keys[0].kind, c.key) << c.buttons;
    }
    EXPECT_TRUE(press_once(pad(RETRO_DEVICE_ID_JOYPAD_SELECT)).empty());
    EXPECT_TRUE(press_once(pad(RETRO_DEVICE_ID_JOYPAD_L2)).empty());
}

TEST(RetroPad, StartWithSelectHeldIsStopAlone) {
    PadInput pad_input;
    EXPECT_TRUE(pad_input.update(pad(RETRO_DEVICE_ID_JOYPAD_SELECT), 0).empty());
    // Select was already down one update earlier. Start joining it must give STOP without the
    // RETURN that Start alone gives.
    const auto keys =
        pad_input.update(pad(RETRO_DEVICE_ID_JOYPAD_SELECT) | pad(RETRO_DEVICE_ID_JOYPAD_START), 1);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].kind, HostKeyKind::STOP);
}

TEST(RetroPad, AHeldDirectionRepeatsAndCyclingDoesNot) {
    PadInput pad_input;
    const uint16_t left = pad(RETRO_DEVICE_ID_JOYPAD_LEFT);
    int lefts = 0;
    // One frame in nanoseconds, 17.72 ms, so each loop below updates 57 times, at frames 0 to 56
    // (992 ms).
    const int64_t frame = 17'720'000;
    for (int64_t t = 0; t <= 1'000'000'000; t += frame)
        lefts += int(pad_input.update(left, t).size());
    // The press, then from 0.4 s one every 50 ms of frames (each frame at most one).
    EXPECT_GE(lefts, 1 + 10);
    // Frames 23 to 56 lie past 0.4 s (23 times 17.72 is 407.6 ms), 34 in all. One repeat in each,
    // with the press, makes 35, so this bound leaves the exact pace open and fails when repeats
    // start well before that or come several to a frame.
    EXPECT_LE(lefts, 1 + 35);
    // A second PadInput starts with nothing held, so Left's repeat timing cannot carry over.
    PadInput cycling;
    int ups = 0;
    for (int64_t t = 0; t <= 1'000'000'000; t += frame)
        ups += int(cycling.update(pad(RETRO_DEVICE_ID_JOYPAD_B), t).size());
    EXPECT_EQ(ups, 1);
}

// Letters go by the character, so a shifted a is simply the byte 'A', while Return and Left go by
// the keycode and carry the modifiers: 0x01 for Shift, 0x10 for Ctrl. U+3042 becomes the two bytes
// 82 A0; U+1F600 has no Shift JIS form and yields nothing, like Delete and F1.
TEST(Keyboard, KeysAndCharactersAsTheGameReadsThem) {
    const struct {
        unsigned keycode;
        uint32_t character;
        uint16_t modifiers;
        std::vector<HostKey> keys;
    } cases[] = {
        {RETROK_a, 'a', 0, {{HostKeyKind::BYTE, 'a'}}},
        {RETROK_a, 'A', RETROKMOD_SHIFT, {{HostKeyKind::BYTE, 'A'}}},
        {RETROK_SPACE, ' ', 0, {{HostKeyKind::SPACE}}},
        {RETROK_RETURN, '\r', RETROKMOD_SHIFT, {{HostKeyKind::RETURN, 0, 0x01}}},
        {RETROK_LEFT, 0, RETROKMOD_CTRL, {{HostKeyKind::LEFT, 0, 0x10}}},
        {RETROK_BACKSPACE, 8, 0, {{HostKeyKind::BS}}},
        {RETROK_c, 'c', RETROKMOD_CTRL, {{HostKeyKind::CTRL_C}}},
        {RETROK_PAUSE, 0, 0, {{HostKeyKind::STOP}}},
        {RETROK_F10, 0, 0, {{HostKeyKind::STOP}}},
        {RETROK_BREAK, 0, RETROKMOD_CTRL, {{HostKeyKind::STOP}}},
        {RETROK_KP_ENTER, '\r', 0, {{HostKeyKind::RETURN}}},
        {RETROK_DELETE, 0x7F, 0, {}},
        // Typed through an input method: Shift JIS, lead byte first.
        {RETROK_UNKNOWN, 0x3042, 0, {{HostKeyKind::BYTE, 0x82}, {HostKeyKind::BYTE, 0xA0}}},
        {RETROK_UNKNOWN, 0x1F600, 0, {}},
        {RETROK_F1, 0, 0, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(as_tuples(keyboard_keys(c.keycode, c.character, c.modifiers)), as_tuples(c.keys))
            << c.keycode;
    }
}

// The core takes the window's default keys from the one bindings table: a default binding of
// a machine key that the core cannot name fails here.
TEST(Keyboard, EveryDefaultKeyOfAMachineKeyReachesTheCore) {
    for (const ActionRow& row : action_table()) {
        const std::optional<HostKeyKind> kind = menu_less_key(row);
        if (!kind) continue;
        for (const std::string& name : binding_names(row.keyboard)) {
            const std::optional<unsigned> code = retro_key_code(name);
            ASSERT_TRUE(code) << row.name << ": " << name;
            // Character 0 is passed, so the keycode alone has to be enough to find the key.
            const std::vector<HostKey> keys = keyboard_keys(*code, 0, 0);
            ASSERT_EQ(keys.size(), 1u) << name;
            EXPECT_EQ(keys[0].kind, *kind) << name;
        }
    }
}

TEST(Keyboard, AKeyBoundToTheRetroPadEntersOnce) {
    RetroTestHost host;
    host.run(3);
    // A key bound to Start arrives twice, through the keyboard callback and as a held pad button
    // in the next run, and may enter only one RETURN. The q after it shows that the keyboard is
    // still heard.
    host.keyboard(true, RETROK_RETURN, '\r', 0);
    host.held = pad(RETRO_DEVICE_ID_JOYPAD_START);
    host.run();
    host.keyboard(true, RETROK_q, 'q', 0);
    host.held = 0;
    host.run();
    const auto& keys = libretro_core().session()->keys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].key.kind, HostKeyKind::RETURN);
    EXPECT_EQ(keys[1].key.byte, 'q');
    // Stamped a nanosecond after the frame in which they came.
    EXPECT_EQ(keys[0].t, frame_time(2) + 1);
    // Three runs leave the machine at frame_time(2), where Return comes in; one more run leads to
    // frame_time(3) and q.
    EXPECT_EQ(keys[1].t, frame_time(3) + 1);
}

}  // namespace
