#pragma once
// Key scripts: one key a line, "SECONDS KEY", in machine time. Used to replay and to record.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/machine.h"

struct ScriptedKey {
    int64_t t;  // machine nanoseconds
    HostKey key;
};

// KEY is a machine key by its name in machine_keys() (LEFT RIGHT UP DOWN SPACE RETURN BS ESC
// STOP CTRL-C), one printable ASCII character, or "TEXT " and UTF-8 text (typed as Shift JIS
// bytes). A key that reports the shift state (RETURN and the cursor keys) may carry it as
// SHIFT+ and CTRL+ prefixes ("SHIFT+RETURN", "SHIFT+CTRL+LEFT"). Blank lines and '#' lines
// are skipped.
// False with "line N: ..." in `error` for the first malformed line.
bool parse_key_script(const std::string& text, std::vector<ScriptedKey>& keys, std::string& error);
bool load_key_script(const std::filesystem::path& path, std::vector<ScriptedKey>& keys,
                     std::string& error);
// A key script's or recording's text: a regular file of at most KEY_SCRIPT_MAX_BYTES without
// NUL bytes; false with a message naming the file otherwise.
constexpr size_t KEY_SCRIPT_MAX_BYTES = size_t{64} << 20;  // hours of furious typing
bool read_key_script(const std::filesystem::path& path, std::string& text, std::string& error);

// Nanoseconds as decimal seconds, exactly, without trailing zeros ("1.5", "12").
std::string format_seconds(int64_t ns);
// Script lines for keys in time order; the bytes of a character typed through the input method
// (equal times) go out together as one TEXT line.
std::string format_key_script(const std::vector<ScriptedKey>& keys);
