#include "frontend/web/web_keys.h"

#include <algorithm>
#include <string_view>

#include "frontend/common/bindings.h"
#include "frontend/common/typed_text.h"
#include "machine/machine.h"

namespace {

// The page's names for a key of the window: KeyboardEvent.key where it differs from SDL's name.
std::vector<std::string_view> page_names(std::string_view window) {
    if (window == "Left") return {"ArrowLeft"};
    if (window == "Right") return {"ArrowRight"};
    if (window == "Up") return {"ArrowUp"};
    if (window == "Down") return {"ArrowDown"};
    if (window == "Return" || window == "Keypad Enter") return {"Enter"};
    if (window == "Pause") return {"Pause", "Cancel"};  // Ctrl+Pause reports itself as Cancel
    return {window};
}

// The window's default keys of every action that enters a machine key (the menu's the machine's
// Escape: the page has no menu), by the page's names.
std::vector<WebKey> page_keys() {
    std::vector<WebKey> out;
    for (const ActionRow& row : action_table()) {
        const std::optional<HostKeyKind> kind = menu_less_key(row);
        if (!kind) continue;
        for (const std::string& name : binding_names(row.keyboard)) {
            for (const std::string_view page : page_names(name)) {
                const bool known = std::any_of(out.begin(), out.end(),
                                               [&](const WebKey& k) { return k.name == page; });
                if (!known) out.push_back({std::string(page), *kind});
            }
        }
    }
    return out;
}

uint8_t shift_state(uint8_t modifiers) {
    return ((modifiers & WEB_SHIFT) ? KEY_SHIFT : 0) | ((modifiers & WEB_CTRL) ? KEY_CTRL : 0);
}

// One character: the key names the page gives for everything else are longer words.
bool one_character(std::string_view key) {
    return !key.empty() && key.size() == utf8_character_length(key);
}

}  // namespace

const std::vector<WebKey>& web_keys() {
    static const std::vector<WebKey> keys = page_keys();
    return keys;
}

std::vector<HostKey> web_key_translate(const std::string& key, uint8_t modifiers) {
    for (const WebKey& named : web_keys()) {
        if (key != named.name) continue;
        return {
            {named.kind, 0, key_reports_shift(named.kind) ? shift_state(modifiers) : uint8_t{0}}};
    }
    // With Ctrl, Alt or Meta held a character key is a shortcut, not typing; Ctrl-C is the break.
    if (modifiers & WEB_CTRL) {
        if (key == "c" || key == "C") return {{HostKeyKind::CTRL_C}};
        return {};
    }
    if ((modifiers & (WEB_ALT | WEB_META)) || !one_character(key)) return {};
    return web_text_translate(key);
}

std::vector<HostKey> web_text_translate(const std::string& utf8) {
    return typed_text_keys(utf8);
}
