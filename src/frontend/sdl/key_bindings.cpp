#include "frontend/sdl/key_bindings.h"

#include "frontend/sdl/sdl_input.h"

namespace {
SDL_Keycode key_code(const std::string& name) {
    return SDL_GetKeyFromName(name.c_str());
}

SDL_GameControllerButton pad_button(const std::string& name) {
    return SDL_GameControllerGetButtonFromString(name.c_str());
}

void bind_keys(KeyBindings& b, Action action, const std::string& value) {
    for (const std::string& name : binding_names(value)) {
        const SDL_Keycode code = key_code(name);
        if (code != SDLK_UNKNOWN) b.keys[code] = action;
    }
}

void bind_pad(KeyBindings& b, Action action, const std::string& value) {
    for (const std::string& name : binding_names(value)) {
        PadChord chord{{}, action};
        for (const std::string& button : chord_buttons(name)) {
            const SDL_GameControllerButton code = pad_button(button);
            if (code == SDL_CONTROLLER_BUTTON_INVALID) {
                chord.buttons.clear();
                break;
            }
            chord.buttons.push_back(code);
        }
        if (!chord.buttons.empty()) b.pad.push_back(chord);
    }
}
}  // namespace

std::optional<Action> KeyBindings::key(SDL_Keycode code) const {
    const auto found = keys.find(code);
    if (found == keys.end()) return std::nullopt;
    return found->second;
}

KeyBindings key_bindings_make(const std::map<std::string, std::string>& overrides) {
    KeyBindings b;
    for (const ActionName& a : action_names()) {
        for (const std::string kind : {"key.", "pad."}) {
            const std::string key = kind + a.name;
            const auto own = overrides.find(key);
            const std::string& value =
                own != overrides.end() ? own->second : default_bindings().at(key);
            if (kind == "key.")
                bind_keys(b, a.action, value);
            else
                bind_pad(b, a.action, value);
        }
    }
    return b;
}

BindingCheck sdl_binding_check() {
    return {
        [](const std::string& name) { return key_code(name) != SDLK_UNKNOWN; },
        [](const std::string& name) { return pad_button(name) != SDL_CONTROLLER_BUTTON_INVALID; }};
}

void action_apply(Action action, uint8_t shift, InputResult& r) {
    switch (action) {
        case Action::LEFT:
            r.keys.push_back({HostKeyKind::LEFT, 0, shift});
            break;
        case Action::RIGHT:
            r.keys.push_back({HostKeyKind::RIGHT, 0, shift});
            break;
        case Action::UP:
            r.keys.push_back({HostKeyKind::UP, 0, shift});
            break;
        case Action::DOWN:
            r.keys.push_back({HostKeyKind::DOWN, 0, shift});
            break;
        case Action::SPACE:
            r.keys.push_back({HostKeyKind::SPACE});
            break;
        case Action::RETURN:
            r.keys.push_back({HostKeyKind::RETURN, 0, shift});
            break;
        case Action::BACKSPACE:
            r.keys.push_back({HostKeyKind::BS});
            break;
        case Action::ESCAPE:
            r.keys.push_back({HostKeyKind::ESC});
            break;
        case Action::STOP:
            r.keys.push_back({HostKeyKind::STOP});
            break;
        case Action::PAUSE:
            r.pause = true;
            break;
        case Action::SCREENSHOT:
            r.screenshot = true;
            break;
        case Action::FULLSCREEN:
            r.toggle_fullscreen = true;
            break;
        case Action::FAST_FORWARD:
            r.fast_forward = true;
            break;
    }
}

bool action_repeats(Action action) {
    return action != Action::PAUSE && action != Action::SCREENSHOT &&
           action != Action::FULLSCREEN && action != Action::FAST_FORWARD;
}
