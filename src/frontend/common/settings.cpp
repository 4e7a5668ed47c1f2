/*
 * Reads the settings file into Options, writes the options out as such a file, and changes a
 * single setting in an existing one. Reading goes line by line through setting_apply into a copy
 * of the options, which replaces the caller's only when every line is good. Storing edits the text
 * and keeps its comments and other lines, then puts the new file in place through replace_file.
 */
#include "frontend/common/settings.h"

#include <sstream>

#include "frontend/common/bindings.h"
#include "frontend/common/quoted_text.h"
#include "frontend/common/setting_table.h"
#include "frontend/common/xdg_dirs.h"
#include "machine/regular_file.h"
#include "machine/replace_file.h"

namespace {
std::string trimmed(const std::string& s) {
    // The carriage return counts as blank, so files with CRLF line ends read the same. A line of
    // blanks alone gives an empty string.
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// One line into `o`; false with `why` for a bad value.
bool apply_line(const std::string& key, const std::string& value, const BindingCheck& check,
                Options& o, bool& unknown, std::string& why) {
    // An unknown name is no failure: it returns true with `unknown` set, and settings_apply turns
    // that into a warning and reads on.
    if (setting_named(key) == nullptr && !binding_setting(key)) {
        unknown = true;
        return true;
    }
    // Checked even where the command line wins, so that a bad line never lies in wait.
    Options unused = o;
    // given_option is asked with the option's spelling, so the file's name is translated first:
    // "volume" to "--volume", "key.pause" to "--key.pause".
    return setting_apply(key, value, check, o.given_option(setting_option(key)) ? unused : o, why);
}
}  // namespace

bool settings_apply(const std::string& text, const std::string& name, const BindingCheck& check,
                    Options& options, std::vector<std::string>& warnings, std::string& error) {
    Options result = options;
    std::istringstream in(text);
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        const std::string content = trimmed(raw);
        if (content.empty() || content[0] == '#') continue;
        const std::string where = name + " line " + std::to_string(line) + ": ";
        // Splits at the first '=', so any later one belongs to the value.
        const size_t eq = content.find('=');
        if (eq == std::string::npos) {
            error = where + "expected 'name = value', got " + quoted_text(content);
            return false;
        }
        const std::string key = trimmed(content.substr(0, eq));
        const std::string value = trimmed(content.substr(eq + 1));
        bool unknown = false;
        std::string why;
        if (!apply_line(key, value, check, result, unknown, why)) {
            error = where + why;
            return false;
        }
        if (unknown)
            warnings.push_back(where + "unknown setting " + quoted_text(key) + ", ignored");
    }
    // Looked for after the last line, because a clash depends on the final bindings: a later line
    // may resolve what an earlier one caused.
    for (const std::string& clash : binding_clashes(result.bindings))
        warnings.push_back(name + ": " + clash);
    options = result;
    return true;
}

bool settings_load(const std::filesystem::path& file, const BindingCheck& check, Options& options,
                   std::vector<std::string>& warnings, std::string& error) {
    std::error_code ec;
    // No file means no settings: success, with the options left as they are.
    if (!std::filesystem::exists(file, ec)) return true;
    std::string text;
    if (!read_regular_file(file, SETTINGS_MAX_BYTES, text, error)) return false;
    return settings_apply(text, file.string(), check, options, warnings, error);
}

std::string settings_text(const Options& options) {
    std::string text =
        "# vorn settings: " + settings_path_shown() + "; the command line overrides them\n";
    for (const Setting& s : setting_table())
        text += "# " + std::string(s.values) + ": " + s.help + "\n" + s.name + " = " +
                s.get(options) + "\n";
    text +=
        "# key names as SDL names them; gamepad buttons a b x y back guide start leftstick\n"
        "# rightstick leftshoulder rightshoulder dpup dpdown dpleft dpright; hold+press chords\n";
    for (const char* kind : {"key.", "pad."}) {
        for (const ActionRow& a : action_table()) {
            const std::string key = kind + std::string(a.name);
            // An action the player has not bound is written with its default. Each action needs a
            // default under both prefixes, since at() throws for a missing one.
            const auto own = options.bindings.find(key);
            const std::string& value =
                own != options.bindings.end() ? own->second : default_bindings().at(key);
            text += key + " =" + (value.empty() ? "" : " " + value) + "\n";
        }
    }
    return text;
}

std::string settings_update(const std::string& text, const std::string& name,
                            const std::string& value) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::string set = name + " =" + (value.empty() ? "" : " " + value);
    bool found = false;
    // Searches from the end because the last of several lines for one name wins in settings_apply;
    // changing an earlier one would have no effect. The decrement inside the condition lets the
    // unsigned index stop at 0 without wrapping.
    for (size_t i = lines.size(); i-- > 0 && !found;) {
        const std::string content = trimmed(lines[i]);
        const size_t eq = content.find('=');
        if (content.empty() || content[0] == '#' || eq == std::string::npos) continue;
        if (trimmed(content.substr(0, eq)) != name) continue;
        // A line that ended in CR keeps it.
        lines[i] = set + (!lines[i].empty() && lines[i].back() == '\r' ? "\r" : "");
        found = true;
    }
    if (!found) lines.push_back(set);
    std::string out;
    // Each line gets a newline, so a file whose last line lacked one gains it.
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

bool settings_store(const std::filesystem::path& file, const std::string& name,
                    const std::string& value, std::string& error) {
    std::string text;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        // Stops before writing when the old file cannot be read or is over the limit; otherwise
        // the new file would hold this one setting and lose the rest.
        if (!read_regular_file(file, SETTINGS_MAX_BYTES, text, error)) return false;
    } else {
        text = "# vorn settings: the command line overrides them (see vorn --print-config)\n";
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    return replace_file(file, settings_update(text, name, value), error);
}
