#include "frontend/libretro/pad_input.h"

#include <libretro.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>

namespace {
// SDL's names for a gamepad's buttons, which the bindings use, by place on the pad.
const std::map<std::string, int>& retropad_buttons() {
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

std::optional<uint16_t> chord_mask(const std::string& chord) {
    uint16_t mask = 0;
    for (const std::string& name : chord_buttons(chord)) {
        const auto found = retropad_buttons().find(name);
        if (found == retropad_buttons().end()) return std::nullopt;
        mask |= uint16_t(1u << found->second);
    }
    return mask;
}

bool repeats_when_held(Action a) {
    return a == Action::LEFT || a == Action::RIGHT || a == Action::DOWN;
}
}  // namespace

std::optional<HostKey> action_key(Action action) {
    switch (action) {
        case Action::LEFT:
            return HostKey{HostKeyKind::LEFT};
        case Action::RIGHT:
            return HostKey{HostKeyKind::RIGHT};
        case Action::UP:
            return HostKey{HostKeyKind::UP};
        case Action::DOWN:
            return HostKey{HostKeyKind::DOWN};
        case Action::SPACE:
            return HostKey{HostKeyKind::SPACE};
        case Action::RETURN:
            return HostKey{HostKeyKind::RETURN};
        case Action::BACKSPACE:
            return HostKey{HostKeyKind::BS};
        case Action::ESCAPE:
            return HostKey{HostKeyKind::ESC};
        case Action::STOP:
            return HostKey{HostKeyKind::STOP};
        default:
            return std::nullopt;
    }
}

PadInput::PadInput() {
    for (const ActionName& a : action_names()) {
        if (!action_key(a.action)) continue;
        for (const std::string& chord :
             binding_names(default_bindings().at(std::string("pad.") + a.name))) {
            if (const auto mask = chord_mask(chord)) chords_.push_back({*mask, a.action});
        }
    }
}

const PadInput::Chord* PadInput::press(int button, uint16_t held, int64_t now_ns) {
    // The largest chord the press completes wins: Select+Start is STOP, not Start's RETURN.
    const Chord* best = nullptr;
    const uint16_t bit = uint16_t(1u << button);
    for (const Chord& c : chords_) {
        if ((c.buttons & bit) == 0 || (c.buttons & held) != c.buttons) continue;
        if (!best || std::popcount(c.buttons) > std::popcount(best->buttons)) best = &c;
    }
    if (best && best->buttons == bit && repeats_when_held(best->action))
        repeat_ = Repeat{button, best->action, now_ns + REPEAT_DELAY_NS};
    return best;
}

std::vector<HostKey> PadInput::update(uint16_t held, int64_t now_ns) {
    std::vector<HostKey> keys;
    const uint16_t pressed = held & ~held_;
    held_ = held;
    if (repeat_ && (held & (1u << repeat_->button)) == 0) repeat_.reset();
    uint16_t consumed = 0;  // buttons pressed together make one chord, not one each
    for (int b = 0; b < 16; ++b) {
        if ((pressed & ~consumed & (1u << b)) == 0) continue;
        if (const auto chord = press(b, held, now_ns)) {
            keys.push_back(*action_key(chord->action));
            consumed |= chord->buttons & pressed;
        }
    }
    if (repeat_ && !(pressed & (1u << repeat_->button)) && now_ns >= repeat_->due) {
        keys.push_back(*action_key(repeat_->action));
        // One at a time: a frontend that was held up does not get a burst.
        repeat_->due += REPEAT_NS;
        if (repeat_->due <= now_ns) repeat_->due = now_ns + REPEAT_NS;
    }
    return keys;
}
