/*
 * Translates between key script text and lists of timed keys, in both directions. Reading goes
 * from the file through a size and NUL check to a line splitter, then to the time and the key; one
 * TEXT line becomes a BYTE key for each Shift JIS byte, with the same time. Writing walks the list
 * and gathers such bytes of equal time back into a TEXT line, so the time is what ties a typed
 * character together. Keys with no script form come out as '#' lines, which the reader skips.
 */
#include "frontend/common/key_script.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <sstream>

#include "frontend/common/options.h"
#include "frontend/common/quoted_text.h"
#include "machine/machine.h"
#include "machine/regular_file.h"

namespace {
constexpr const char TEXT_PREFIX[] = "TEXT ";

struct ShiftPrefix {
    const char* text;
    uint8_t bit;
};
constexpr std::array<ShiftPrefix, 2> SHIFT_PREFIXES = {
    {{"SHIFT+", KEY_SHIFT}, {"CTRL+", KEY_CTRL}}};

std::string shift_prefixes(const HostKey& key) {
    std::string out;
    // The reader rejects a prefix on a key that does not report the shift state, so none is
    // written for one.
    if (!key_reports_shift(key.kind)) return out;
    for (const ShiftPrefix& prefix : SHIFT_PREFIXES) {
        if (key.shift & prefix.bit) out += prefix.text;
    }
    return out;
}

bool parse_key(const std::string& text, std::vector<HostKey>& out, std::string& error) {
    if (text.rfind(TEXT_PREFIX, 0) == 0) {
        std::string sjis;
        const std::string typed = text.substr(sizeof TEXT_PREFIX - 1);
        if (typed.empty()) {
            error = "TEXT without text";
            return false;
        }
        // Taking each char as unsigned keeps UTF-8 bytes from 0x80 up from counting as negative
        // and so as control characters.
        if (std::any_of(typed.begin(), typed.end(),
                        [](unsigned char c) { return c < 0x20 || c == 0x7F; })) {
            error = "control character in text: " + quoted_text(typed);
            return false;
        }
        if (!utf8_to_cp932(typed, sjis)) {
            error = "text that Shift JIS cannot hold: " + quoted_text(typed);
            return false;
        }
        for (unsigned char byte : sjis) out.push_back({HostKeyKind::BYTE, byte});
        return true;
    }
    // SHIFT+ and CTRL+ before RETURN or a cursor key: the shift state the machine reports
    uint8_t shift = 0;
    std::string name = text;
    // Repeats until a pass strips nothing, so the order of prefixes is free: CTRL+SHIFT+LEFT loses
    // CTRL+ in the first pass and SHIFT+ in the second. A prefix with nothing after it is left as
    // the name.
    for (bool more = true; more;) {
        more = false;
        for (const ShiftPrefix& prefix : SHIFT_PREFIXES) {
            if (name.rfind(prefix.text, 0) == 0 && name.size() > std::strlen(prefix.text)) {
                shift |= prefix.bit;
                name = name.substr(std::strlen(prefix.text));
                more = true;
            }
        }
    }
    const MachineKey* named = machine_key_named(name);
    if (named != nullptr && (shift == 0 || named->reports_shift)) {
        out.push_back({named->kind, 0, shift});
        return true;
    }
    // Tests the whole text, not the stripped name, so SHIFT+a is an unknown key. A blank is
    // outside the range and needs its key name.
    if (text.size() == 1 && text[0] > 0x20 && text[0] < 0x7F) {
        out.push_back({HostKeyKind::BYTE, static_cast<uint8_t>(text[0])});
        return true;
    }
    error = text.empty() ? "no key after the time" : "unknown key " + quoted_text(text);
    return false;
}

bool parse_line(const std::string& line, std::vector<ScriptedKey>& keys, std::string& error) {
    const size_t space = line.find(' ');
    if (space == std::string::npos) {
        error = "expected 'SECONDS KEY', got " + quoted_text(line);
        return false;
    }
    int64_t t;
    if (!parse_seconds(line.substr(0, space), t)) {
        error = "bad time " + quoted_text(line.substr(0, space));
        return false;
    }
    std::string key = line.substr(space + 1);
    // Trailing blanks belong to a TEXT line's typed text; after other keys they are dropped.
    if (key.rfind(TEXT_PREFIX, 0) != 0) {
        while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    }
    std::vector<HostKey> parsed;
    if (!parse_key(key, parsed, error)) return false;
    for (const HostKey& k : parsed) keys.push_back({t, k});
    return true;
}

// A control byte typed as text reads like the key of that code in both mappings.
const char* key_name(const HostKey& key) {
    const MachineKey* named =
        key.kind == HostKeyKind::BYTE ? machine_key_of_code(key.byte) : machine_key(key.kind);
    return named != nullptr ? named->name : nullptr;
}

bool is_text_byte(const ScriptedKey& k) {
    return k.key.kind == HostKeyKind::BYTE;
}

// The bytes 0xA1 to 0xDF between the two ranges are single-byte katakana and take no trail byte.
bool is_sjis_lead(uint8_t byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
}  // namespace

bool parse_key_script(const std::string& text, std::vector<ScriptedKey>& keys, std::string& error) {
    std::istringstream in(text);
    std::string line;
    // Skipped lines are counted too, so the number is the one an editor shows. Keys from lines
    // before a bad one stay in the list.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::string why;
        if (!parse_line(line, keys, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    return true;
}

bool load_key_script(const std::filesystem::path& path, std::vector<ScriptedKey>& keys,
                     std::string& error) {
    std::string text;
    if (!read_key_script(path, text, error)) return false;
    if (!parse_key_script(text, keys, error)) {
        // The parser knows only line numbers, so the path is added here.
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

bool read_key_script(const std::filesystem::path& path, std::string& text, std::string& error) {
    if (!read_regular_file(path, KEY_SCRIPT_MAX_BYTES, text, error)) return false;
    // a text file never holds a NUL; junk would otherwise be read line by line to its end
    if (text.find('\0') != std::string::npos) {
        error = path.string() + ": binary data, not a key script";
        return false;
    }
    return true;
}

std::string format_seconds(int64_t ns) {
    std::string text = std::to_string(ns / NS_PER_SECOND);
    // Adding a full second puts a 1 in front that keeps the leading zeros until substr drops it:
    // for 2050000000 ns the rest 50000000 becomes 1050000000, then "050000000", and the result is
    // "2.05". ns must not be negative.
    std::string fraction = std::to_string(ns % NS_PER_SECOND + NS_PER_SECOND).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return fraction.empty() ? text : text + "." + fraction;
}

std::string format_key_script(const std::vector<ScriptedKey>& keys) {
    std::string out;
    for (size_t i = 0; i < keys.size();) {
        const ScriptedKey& k = keys[i];
        const std::string at = format_seconds(k.t) + " ";
        if (const char* name = key_name(k.key)) {
            out += at + shift_prefixes(k.key) + name + "\n";
            ++i;
            continue;
        }
        if (k.key.byte > 0x20 && k.key.byte < 0x7F) {
            out += at + static_cast<char>(k.key.byte) + "\n";
            ++i;
            continue;
        }
        // bytes above ASCII: the rest of one typed text at this time
        std::string sjis;
        for (; i < keys.size() && keys[i].t == k.t && is_text_byte(keys[i]) &&
               keys[i].key.byte >= 0x80;
             ++i) {
            sjis += static_cast<char>(keys[i].key.byte);
            // a double-byte character's trail byte may lie in the ASCII range
            if (is_sjis_lead(keys[i].key.byte) && i + 1 < keys.size() && keys[i + 1].t == k.t &&
                is_text_byte(keys[i + 1])) {
                // 0x83 0x41 is one katakana letter; without this step 0x41 would end the text and
                // be written as the key A.
                sjis += static_cast<char>(keys[++i].key.byte);
            }
        }
        std::string utf8;
        // Nothing gathered means a byte below 0x80 without a name; stepping i here keeps the outer
        // loop from staying on it for ever.
        if (sjis.empty()) {
            out += "# " + at + "byte " + std::to_string(k.key.byte) + " has no script form\n";
            ++i;
        } else if (cp932_to_utf8(sjis, utf8)) {
            out += at + TEXT_PREFIX + utf8 + "\n";
        } else {
            out += "# " + at + "bytes that are no Shift JIS text were left out\n";
        }
    }
    return out;
}
