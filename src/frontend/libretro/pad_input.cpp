/*
 * Turns the RetroPad's held buttons into the game's keys. The constructor makes a button mask of
 * each gamepad binding that has a key; each update finds the newly pressed buttons, lets press
 * choose the chord they complete, and adds a repeat for a button kept down. The held buttons and
 * the one running repeat carry over between updates, so update has to see the pad every frame.
 */
#include "frontend/libretro/pad_input.h"

#include <libretro.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>

namespace {
// SDL's names for a gamepad's buttons, which the bindings use, by place on the pad.
const std::map<std::string, int>& retropad_buttons() {
    // SDL's "a" is the bottom button, which libretro calls B, so the letters cross over in pairs.
    static const std::map<std::string, int> buttons = {
        {"dpleft", RETRO_DEVICE_ID_JOYPAD_LEFT},
        {"dpright", RETRO_DEVICE_ID_JOYPAD_RIGHT},
        {"dpup", RETRO_DEVICE_ID_JOYPAD_UP},
        {"dpdown", RETRO_DEVICE_ID_JOYPAD_DOWN},
        {"a", RETRO_DEVICE_ID_JOYPAD_B},
        {"b", RETRO_DEVICE_ID_JOYPAD_A},
        {"x", RETRO_DEVICE_ID_JOYPAD_Y},
        {"y", RETRO_DEVICE_ID_JOYPAD_X},
        {"back", RETRO_DEVICE_ID_JOYPAD_SELECT},
        {"start", RETRO_DEVICE_ID_JOYPAD_START},
        {"leftshoulder", RETRO_DEVICE_ID_JOYPAD_L},
        {"rightshoulder", RETRO_DEVICE_ID_JOYPAD_R},
    };
    return buttons;
}

// One name the RetroPad lacks voids the whole chord, as a mask of the rest would fire on too few
// buttons. "back" with "start" gives 4 + 8 = 12.
std::optional<uint16_t> chord_mask(const std::string& chord) {
    uint16_t mask = 0;
    for (const std::string& name : chord_buttons(chord)) {
        const auto found = retropad_buttons().find(name);
        if (found == retropad_buttons().end()) return std::nullopt;
        mask |= uint16_t(1u << found->second);
    }
    return mask;
}

}  // namespace

PadInput::PadInput() {
    for (const ActionRow& row : action_table()) {
        if (!row.key) continue;
        for (const std::string& chord : binding_names(row.gamepad)) {
            if (const auto mask = chord_mask(chord)) chords_.push_back({*mask, row.action});
        }
    }
}

// A chord counts only if it contains the new button and all its buttons are held; null when none
// does. Between chords of equal size the earlier binding wins.
const PadInput::Chord* PadInput::press(int button, uint16_t held, int64_t now_ns) {
    // The largest chord the press completes wins: Select+Start is STOP, not Start's RETURN.
    const Chord* best = nullptr;
    const uint16_t bit = uint16_t(1u << button);
    for (const Chord& c : chords_) {
        if ((c.buttons & bit) == 0 || (c.buttons & held) != c.buttons) continue;
        if (!best || std::popcount(c.buttons) > std::popcount(best->buttons)) best = &c;
    }
    // Only a chord of this single button repeats, and it takes over from any repeat already
    // running.
    if (best && best->buttons == bit && pad_action_repeats(best->action))
        repeat_ = Repeat{button, best->action, now_ns + REPEAT_DELAY_NS};
    return best;
}

std::vector<HostKey> PadInput::update(uint16_t held, int64_t now_ns) {
    std::vector<HostKey> keys;
    const uint16_t pressed = held & ~held_;
    held_ = held;
    // Letting go of the repeating button stops the repeat before it can give another key.
    if (repeat_ && (held & (1u << repeat_->button)) == 0) repeat_.reset();
    uint16_t consumed = 0;  // buttons pressed together make one chord, not one each
    for (int b = 0; b < 16; ++b) {
        if ((pressed & ~consumed & (1u << b)) == 0) continue;
        if (const auto chord = press(b, held, now_ns)) {
            keys.push_back(*action_key(chord->action, 0));
            consumed |= chord->buttons & pressed;
        }
    }
    // The frame that starts a repeat has given its key already, so that press is left out here.
    if (repeat_ && !(pressed & (1u << repeat_->button)) && now_ns >= repeat_->due) {
        keys.push_back(*action_key(repeat_->action, 0));
        // One at a time: a frontend that was held up does not get a burst.
        repeat_->due += REPEAT_NS;
        if (repeat_->due <= now_ns) repeat_->due = now_ns + REPEAT_NS;
    }
    return keys;
}
