#pragma once
// What the page's keyboard events mean to the machine: the window's default keys, by DOM key name.
#include <cstdint>
#include <string>
#include <vector>

#include "machine/machine.h"

// Modifier bits of a page key event, as the page packs them.
constexpr uint8_t WEB_SHIFT = 0x01, WEB_CTRL = 0x02, WEB_ALT = 0x04, WEB_META = 0x08;

// A key the page names, and the machine key it enters: the window's default keys by the
// page's names (KeyboardEvent.key), from the shared bindings table.
struct WebKey {
    std::string name;
    HostKeyKind kind;
};
const std::vector<WebKey>& web_keys();

// The keys a keydown with KeyboardEvent.key `key` enters, in order (none for keys the game
// does not know). A character Shift JIS cannot hold enters nothing.
std::vector<HostKey> web_key_translate(const std::string& key, uint8_t modifiers);

// The keys text typed through the input method enters: its Shift JIS bytes, space as SPACE.
std::vector<HostKey> web_text_translate(const std::string& utf8);
