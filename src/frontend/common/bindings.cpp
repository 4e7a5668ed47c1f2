#include "frontend/common/bindings.h"

#include <sstream>

namespace {
std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> split(const std::string& value, char sep) {
    std::vector<std::string> out;
    std::istringstream in(value);
    std::string part;
    while (std::getline(in, part, sep)) out.push_back(trimmed(part));
    if (!value.empty() && value.back() == sep) out.emplace_back();
    return out;
}
}  // namespace

const std::vector<ActionName>& action_names() {
    static const std::vector<ActionName> names = {
        {"left", Action::LEFT},
        {"right", Action::RIGHT},
        {"up", Action::UP},
        {"down", Action::DOWN},
        {"space", Action::SPACE},
        {"return", Action::RETURN},
        {"backspace", Action::BACKSPACE},
        {"escape", Action::ESCAPE},
        {"stop", Action::STOP},
        {"pause", Action::PAUSE},
        {"screenshot", Action::SCREENSHOT},
        {"fullscreen", Action::FULLSCREEN},
        {"fast_forward", Action::FAST_FORWARD},
    };
    return names;
}

std::optional<Action> action_from_name(const std::string& name) {
    for (const ActionName& a : action_names()) {
        if (name == a.name) return a.action;
    }
    return std::nullopt;
}

const std::map<std::string, std::string>& default_bindings() {
    static const std::map<std::string, std::string> defaults = {
        {"key.left", "Left"},
        {"key.right", "Right"},
        {"key.up", "Up"},
        {"key.down", "Down"},
        // The space bar types its space as text, as an input method may want it.
        {"key.space", ""},
        {"key.return", "Return, Keypad Enter"},
        {"key.backspace", "Backspace"},
        {"key.escape", "Escape"},
        {"key.stop", "Pause, F10"},
        // Not P: a letter must stay free for the name entry.
        {"key.pause", "F9"},
        {"key.screenshot", "F12"},
        {"key.fullscreen", "F11"},
        {"key.fast_forward", "Tab"},
        {"pad.left", "dpleft"},
        {"pad.right", "dpright"},
        {"pad.up", "dpup, a"},
        {"pad.down", "dpdown, b"},
        {"pad.space", "x"},
        {"pad.return", "start"},
        {"pad.backspace", "y"},
        {"pad.escape", ""},
        {"pad.stop", "back+start"},
        {"pad.pause", "guide"},
        {"pad.screenshot", ""},
        {"pad.fullscreen", ""},
        {"pad.fast_forward", "rightshoulder"},
    };
    return defaults;
}

std::vector<std::string> binding_names(const std::string& value) {
    if (trimmed(value).empty()) return {};
    return split(value, ',');
}

std::vector<std::string> chord_buttons(const std::string& chord) {
    return split(chord, '+');
}
