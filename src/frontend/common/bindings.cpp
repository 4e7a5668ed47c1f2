/*
 * Holds the one table that ties each action to its setting name, its machine key and its default
 * keys and buttons, and answers lookups by walking that table. default_bindings() flattens the
 * table into "key." and "pad." settings, whose values binding_names() cuts at commas and
 * chord_buttons() cuts at plus signs. binding_clashes() lays the player's overrides over those
 * defaults and words a message for each name that changes hands. The table and the default map are
 * built on first use and not changed afterwards.
 */
#include "frontend/common/bindings.h"

#include <cctype>

namespace {
// Strips spaces and tabs only; a string of nothing else becomes empty.
std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// Without string streams, which would bring the whole of iostreams into the web page.
std::vector<std::string> split(const std::string& value, char sep) {
    std::vector<std::string> out;
    // An empty value gives no parts at all, while an empty part between two separators is kept:
    // "a,,b" gives "a", "" and "b".
    if (value.empty()) return out;
    for (size_t start = 0;;) {
        const size_t end = value.find(sep, start);
        // At the last part end is npos, so the count is far too large and substr cuts it to what
        // is left.
        out.push_back(trimmed(value.substr(start, end - start)));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}
}  // namespace

const std::vector<ActionRow>& action_table() {
    using K = HostKeyKind;
    // Row order matters: binding_clashes() walks it, so the later of two rows of the same pass
    // keeps a shared name. Being static, the rows can be handed out by reference.
    static const std::vector<ActionRow> table = {
        {"left", Action::LEFT, K::LEFT, "Left", "dpleft"},
        {"right", Action::RIGHT, K::RIGHT, "Right", "dpright"},
        {"up", Action::UP, K::UP, "Up", "dpup, a"},
        {"down", Action::DOWN, K::DOWN, "Down", "dpdown, b"},
        {"space", Action::SPACE, K::SPACE, "Space", "x"},
        {"return", Action::RETURN, K::RETURN, "Return, Keypad Enter", "start"},
        {"backspace", Action::BACKSPACE, K::BS, "Backspace", "y"},
        // Escape opens the window's menu; the game's own Escape moves next to it.
        {"escape", Action::ESCAPE, K::ESC, "F2", ""},
        {"stop", Action::STOP, K::STOP, "Pause, F10", "back+start"},
        // Not P: a letter must stay free for the name entry.
        {"pause", Action::PAUSE, std::nullopt, "F9", ""},
        {"screenshot", Action::SCREENSHOT, std::nullopt, "F12", ""},
        {"fullscreen", Action::FULLSCREEN, std::nullopt, "F11", ""},
        {"fast_forward", Action::FAST_FORWARD, std::nullopt, "Tab", "rightshoulder"},
        {"help", Action::HELP, std::nullopt, "F1", ""},
        {"menu", Action::MENU, std::nullopt, "Escape", "guide"},
        // As the page has them.
        {"mute", Action::MUTE, std::nullopt, "F8", ""},
        {"volume_up", Action::VOLUME_UP, std::nullopt, "PageUp", ""},
        {"volume_down", Action::VOLUME_DOWN, std::nullopt, "PageDown", ""},
    };
    return table;
}

const ActionRow& action_row(Action action) {
    for (const ActionRow& row : action_table()) {
        if (row.action == action) return row;
    }
    // Each Action has a row, so this is reached only by a value outside the enum, which then
    // counts as the first row, "left".
    return action_table().front();
}

std::optional<Action> action_from_name(const std::string& name) {
    for (const ActionRow& row : action_table()) {
        if (name == row.name) return row.action;
    }
    return std::nullopt;
}

std::optional<HostKeyKind> menu_less_key(const ActionRow& row) {
    if (row.action == Action::MENU) return HostKeyKind::ESC;
    return row.key;
}

std::optional<HostKey> action_key(Action action, uint8_t shift) {
    const std::optional<HostKeyKind> kind = action_row(action).key;
    if (!kind) return std::nullopt;
    // The shift state is zeroed for a key that does not report it, so that such a key compares
    // alike with shift held or not.
    return HostKey{*kind, 0, key_reports_shift(*kind) ? shift : uint8_t{0}};
}

const std::map<std::string, std::string>& default_bindings() {
    static const std::map<std::string, std::string> defaults = [] {
        std::map<std::string, std::string> out;
        for (const ActionRow& row : action_table()) {
            out[std::string("key.") + row.name] = row.keyboard;
            out[std::string("pad.") + row.name] = row.gamepad;
        }
        return out;
    }();
    return defaults;
}

std::vector<std::string> binding_names(const std::string& value) {
    if (trimmed(value).empty()) return {};
    return split(value, ',');
}

std::vector<std::string> chord_buttons(const std::string& chord) {
    return split(chord, '+');
}

std::vector<std::string> binding_clashes(const std::map<std::string, std::string>& overrides) {
    std::vector<std::string> out;
    const auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (const char* kind : {"key.", "pad."}) {
        // Each name: the setting that has it, and whether the player gave it.
        std::map<std::string, std::pair<std::string, bool>> holder;
        // Defaults go in first and the player's settings second, so a player's name displaces a
        // default wherever the two rows stand. With key.left set to Escape, the first pass gives
        // "escape" to key.menu and the second reports that key.left keeps it.
        for (const bool own_pass : {false, true}) {
            for (const ActionRow& row : action_table()) {
                const std::string setting = kind + std::string(row.name);
                const auto own = overrides.find(setting);
                // A setting takes part in one pass only: once overridden, its default names are
                // out of play, even when the override is empty.
                if ((own != overrides.end()) != own_pass) continue;
                const std::string& value = own_pass ? own->second : default_bindings().at(setting);
                for (const std::string& name : binding_names(value)) {
                    // Names are compared in lower case but reported as written. A chord is
                    // compared as one whole name, so "back+start" does not clash with "start".
                    auto [at, fresh] = holder.try_emplace(lower(name), setting, own_pass);
                    // A setting that lists the same name twice does not clash with itself.
                    if (fresh || at->second.first == setting) continue;
                    // Two defaults never clash: the table is made so.
                    out.push_back(at->second.first + " and " + setting + " both have " + name +
                                  "; " + setting + " keeps it");
                    // The new holder is stored, so a third setting with this name is reported
                    // against the second, not the first.
                    at->second = {setting, own_pass};
                }
            }
        }
    }
    return out;
}

bool pad_action_repeats(Action action) {
    return action == Action::LEFT || action == Action::RIGHT || action == Action::DOWN;
}
