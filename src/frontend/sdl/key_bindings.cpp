/*
 * Turns binding names into SDL codes, and a pressed key into what it means for the machine or the
 * window. key_bindings_make fills a KeyBindings from the defaults and then the overrides, through
 * bind_keys and bind_pad, where a later entry displaces an earlier one. key_down tries the fixed
 * keys, the bound keys and the keypad digits, in that order, and action_meaning splits machine
 * keys from window switches. An empty KeyMeaning says that the press itself enters nothing.
 */
#include "frontend/sdl/key_bindings.h"

#include <algorithm>

namespace {
SDL_Keycode key_code(const std::string& name) {
    return SDL_GetKeyFromName(name.c_str());
}

uint8_t shift_state(uint16_t mod) {
    return ((mod & KMOD_SHIFT) ? KEY_SHIFT : 0) | ((mod & KMOD_CTRL) ? KEY_CTRL : 0);
}

// Goes by scancode, so Num Lock and the layout do not matter. SDL numbers KP_0 after KP_9, hence
// its own test; KP_7 gives '1' + 6 = '7'. The 0 for other keys reads as false at the callers.
char keypad_digit(SDL_Scancode code) {
    if (code == SDL_SCANCODE_KP_0) return '0';
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return static_cast<char>('1' + (code - SDL_SCANCODE_KP_1));
    return 0;
}

// A printable character key without Ctrl or Alt: one that makes a text event.
bool types_text(const SDL_Keysym& key) {
    // Space lies just outside the range, so a bound Space keeps its action even while characters
    // are read.
    return key.sym > 0x20 && key.sym < 0x7F && keypad_digit(key.scancode) == 0 &&
           (key.mod & (KMOD_CTRL | KMOD_ALT)) == 0;
}

SDL_GameControllerButton pad_button(const std::string& name) {
    return SDL_GameControllerGetButtonFromString(name.c_str());
}

void bind_keys(KeyBindings& b, Action action, const std::string& value) {
    for (const std::string& name : binding_names(value)) {
        const SDL_Keycode code = key_code(name);
        // A code holds one action and the last assignment wins, which is why the order of the
        // passes in key_bindings_make matters.
        if (code != SDLK_UNKNOWN) b.keys[code] = action;
    }
}

void bind_pad(KeyBindings& b, Action action, const std::string& value) {
    for (const std::string& name : binding_names(value)) {
        PadChord chord{{}, action};
        for (const std::string& button : chord_buttons(name)) {
            const SDL_GameControllerButton code = pad_button(button);
            if (code == SDL_CONTROLLER_BUTTON_INVALID) {
                // One unknown button drops the whole chord: the buttons left over would fire on a
                // smaller press than the one asked for.
                chord.buttons.clear();
                break;
            }
            chord.buttons.push_back(code);
        }
        if (chord.buttons.empty()) continue;
        // The same buttons bound before (a default) give way.
        std::erase_if(b.pad, [&](const PadChord& c) { return c.buttons == chord.buttons; });
        b.pad.push_back(chord);
    }
}
}  // namespace

char key_text(const SDL_Keysym& key) {
    if (const char digit = keypad_digit(key.scancode)) return digit;
    if (key.sym >= 0x20 && key.sym < 0x7F) return static_cast<char>(key.sym);
    return 0;
}

std::optional<Action> KeyBindings::key(SDL_Keycode code) const {
    const auto found = keys.find(code);
    if (found == keys.end()) return std::nullopt;
    return found->second;
}

KeyMeaning KeyBindings::key_down(const SDL_Keysym& key, bool repeat, KeyRead reading) const {
    // Tested before the bindings, or the action bound to Return would take the press. Repeats are
    // swallowed, so holding the keys does not flip the screen back and forth.
    if (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT)) {
        if (repeat) return {};
        return action_meaning(Action::FULLSCREEN);
    }
    // With Ctrl held no text event comes, so the key-down is the only report.
    if (key.sym == SDLK_c && (key.mod & KMOD_CTRL))
        return {HostKey{HostKeyKind::CTRL_C}, std::nullopt};
    if (const std::optional<Action> action = this->key(key.sym)) {
        if (reading == KeyRead::CHARACTERS && types_text(key)) return {};
        KeyMeaning meaning;
        // A held key whose action does not repeat leaves `key` and `window` empty, but its text is
        // still reported below.
        if (!repeat || action_repeats(*action))
            meaning = action_meaning(*action, shift_state(key.mod));
        meaning.text = key_text(key);
        return meaning;
    }
    // Reached by unbound keys, so a binding on a keypad key wins over its digit.
    if (const char digit = keypad_digit(key.scancode)) {
        return {HostKey{HostKeyKind::BYTE, static_cast<uint8_t>(digit)}, std::nullopt, digit};
    }
    return {};
}

KeyBindings key_bindings_make(const std::map<std::string, std::string>& overrides) {
    KeyBindings b;
    // The defaults first: a key the player gave one action is that action's, whatever else
    // has it by default.
    for (const bool own_pass : {false, true}) {
        for (const ActionRow& a : action_table()) {
            for (const std::string kind : {"key.", "pad."}) {
                const std::string key = kind + a.name;
                const auto own = overrides.find(key);
                // The first pass takes the actions without an override, the second those with one.
                // An overridden action therefore never gets its default keys, and its own keys
                // displace defaults of other actions. If two overrides name the same key, the
                // later row of the table keeps it.
                if ((own != overrides.end()) != own_pass) continue;
                // `own` is valid in the second pass because the test above skipped the missing
                // ones; in the first, at() needs a default for the key.
                const std::string& value = own_pass ? own->second : default_bindings().at(key);
                if (kind == "key.")
                    bind_keys(b, a.action, value);
                else
                    bind_pad(b, a.action, value);
            }
        }
    }
    return b;
}

BindingCheck sdl_binding_check() {
    return {
        [](const std::string& name) { return key_code(name) != SDLK_UNKNOWN; },
        [](const std::string& name) { return pad_button(name) != SDL_CONTROLLER_BUTTON_INVALID; },
        [] {
            // Without the keymap of a video driver: the printable keys by their characters,
            // the others by their scancodes.
            std::vector<SDL_Keycode> codes;
            for (SDL_Keycode c = 0x20; c < 0x7F; ++c) codes.push_back(c);
            for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc)
                codes.push_back(SDL_SCANCODE_TO_KEYCODE(SDL_Scancode(sc)));
            std::vector<std::string> names;
            for (const SDL_Keycode code : codes) {
                // A name is kept if SDL can read it back and it is not listed yet: the codes 'A'
                // and 'a' are both called "A".
                const std::string name = SDL_GetKeyName(code);
                // A comma separates names in a binding, so it cannot be one.
                if (name.empty() || name == "," || key_code(name) == SDLK_UNKNOWN ||
                    std::find(names.begin(), names.end(), name) != names.end())
                    continue;
                names.push_back(name);
            }
            return names;
        },
        [] {
            std::vector<std::string> names;
            for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
                names.push_back(SDL_GameControllerGetStringForButton(SDL_GameControllerButton(b)));
            return names;
        }};
}

// Sets exactly one of the two: the machine key if action_key has one, otherwise the action for the
// window.
KeyMeaning action_meaning(Action action, uint8_t shift) {
    if (const std::optional<HostKey> key = action_key(action, shift)) return {key, std::nullopt};
    return {std::nullopt, action};
}

bool action_repeats(Action action) {
    return action != Action::PAUSE && action != Action::SCREENSHOT &&
           action != Action::FULLSCREEN && action != Action::FAST_FORWARD &&
           action != Action::MENU && action != Action::MUTE && action != Action::HELP;
}
