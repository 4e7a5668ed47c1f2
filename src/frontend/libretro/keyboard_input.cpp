/*
 * Translates RetroArch's key presses into machine keys and queues them between the callback's
 * thread and the caller of take. A press is first looked up among the default keys of the bindings
 * table; only when none matches does its character count as typed text. The lookup maps are built
 * once, on first use, by matching the table's key names to RetroArch's codes.
 */
#include "frontend/libretro/keyboard_input.h"

#include <libretro.h>

#include <map>
#include <optional>
#include <string>

#include "frontend/common/bindings.h"
#include "frontend/common/typed_text.h"
#include "machine/machine.h"

namespace {
// Only Shift and Ctrl carry over; Alt and the lock keys are dropped.
uint8_t shift_state(uint16_t modifiers) {
    return uint8_t(((modifiers & RETROKMOD_SHIFT) ? KEY_SHIFT : 0) |
                   ((modifiers & RETROKMOD_CTRL) ? KEY_CTRL : 0));
}

// RetroArch's codes by the window's key names, as the bindings table spells them.
std::map<std::string, unsigned> retro_names() {
    std::map<std::string, unsigned> names = {
        {"Left", RETROK_LEFT},
        {"Right", RETROK_RIGHT},
        {"Up", RETROK_UP},
        {"Down", RETROK_DOWN},
        {"Return", RETROK_RETURN},
        {"Keypad Enter", RETROK_KP_ENTER},
        {"Backspace", RETROK_BACKSPACE},
        {"Tab", RETROK_TAB},
        {"Space", RETROK_SPACE},
        {"Escape", RETROK_ESCAPE},
        {"Pause", RETROK_PAUSE},
        {"Insert", RETROK_INSERT},
        {"Delete", RETROK_DELETE},
        {"Home", RETROK_HOME},
        {"End", RETROK_END},
        {"PageUp", RETROK_PAGEUP},
        {"PageDown", RETROK_PAGEDOWN},
    };
    // Relies on the codes of F1 to F15 being consecutive, as those of the letters and digits below
    // are: i = 14 gives "F15".
    for (unsigned i = 0; i < 15; ++i) names["F" + std::to_string(i + 1)] = RETROK_F1 + i;
    // The names are upper case but RetroArch's codes are those of the lower-case letters: "C"
    // becomes RETROK_a + 2, which is RETROK_c.
    for (char c = 'A'; c <= 'Z'; ++c) names[std::string(1, c)] = RETROK_a + unsigned(c - 'A');
    for (char c = '0'; c <= '9'; ++c) names[std::string(1, c)] = RETROK_0 + unsigned(c - '0');
    return names;
}

// The default keys of every action that enters a machine key, by RetroArch's codes (the menu's
// the machine's Escape: RetroArch has a menu of its own).
std::map<unsigned, HostKeyKind> retro_keys() {
    std::map<unsigned, HostKeyKind> keys;
    for (const ActionRow& row : action_table()) {
        const std::optional<HostKeyKind> kind = menu_less_key(row);
        if (!kind) continue;
        for (const std::string& name : binding_names(row.keyboard)) {
            // A name without a RetroArch code is passed over. Where two actions share a key, the
            // later row of the table wins.
            if (const std::optional<unsigned> code = retro_key_code(name)) keys[*code] = *kind;
            // Ctrl+Pause reports itself as Break.
            if (name == "Pause") keys[RETROK_BREAK] = *kind;
        }
    }
    return keys;
}

std::optional<HostKey> named_key(unsigned keycode, uint16_t modifiers) {
    // Comes before the lookup, so Ctrl+C keeps its meaning even if the table binds C; without Ctrl
    // the key goes on to the table.
    if (keycode == RETROK_c && (modifiers & RETROKMOD_CTRL)) return HostKey{HostKeyKind::CTRL_C};
    static const std::map<unsigned, HostKeyKind> keys = retro_keys();
    const auto found = keys.find(keycode);
    if (found == keys.end()) return std::nullopt;
    const HostKeyKind kind = found->second;
    // A kind that does not report shift gets 0, so it enters as the same key whether or not Shift
    // or Ctrl is held.
    return HostKey{kind, 0, key_reports_shift(kind) ? shift_state(modifiers) : uint8_t{0}};
}
}  // namespace

std::optional<unsigned> retro_key_code(const std::string& window_name) {
    static const std::map<std::string, unsigned> names = retro_names();
    const auto found = names.find(window_name);
    if (found == names.end()) return std::nullopt;
    return found->second;
}

std::vector<HostKey> keyboard_keys(unsigned keycode, uint32_t character, uint16_t modifiers) {
    // A bound key ends here and its character is ignored, otherwise one press of it could enter
    // both a key and a character.
    if (const auto key = named_key(keycode, modifiers)) return {*key};
    // Ctrl with a letter is a control code the game has no use for.
    if (modifiers & RETROKMOD_CTRL) return {};
    return typed_text_keys(utf8_of(character));
}

void KeyboardInput::event(bool down, unsigned keycode, uint32_t character, uint16_t modifiers) {
    // A release adds nothing; each further key-down reported while a key is held enters it again.
    if (!down) return;
    // Translated before the lock is taken, so that take waits for no more than the append.
    const std::vector<HostKey> keys = keyboard_keys(keycode, character, modifiers);
    const std::lock_guard<std::mutex> lock(mutex_);
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

std::vector<HostKey> KeyboardInput::take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<HostKey> keys;
    // The swap empties the queue under the same lock, so each key is handed out once; one arriving
    // later waits for the next call.
    keys.swap(keys_);
    return keys;
}
