#pragma once
// Typed text as the machine's keys, for every frontend: the window's text events, the page's
// characters and input method text, and a libretro keyboard's characters.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "machine/machine.h"

// Each character of the UTF-8 text as the machine's keys: a space as SPACE, a printable
// character as its Shift JIS bytes (lead byte first). Control characters, a character Shift
// JIS cannot hold and a broken sequence enter nothing; the rest of the text still enters.
std::vector<HostKey> typed_text_keys(std::string_view utf8);

// The length in bytes of the character at the start of `utf8` (a broken sequence: the bytes
// up to where it breaks; 0 for no text).
size_t utf8_character_length(std::string_view utf8);

// One Unicode code point as UTF-8 (none for a surrogate or beyond U+10FFFF).
std::string utf8_of(uint32_t code_point);
