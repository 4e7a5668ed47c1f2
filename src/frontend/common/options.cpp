/*
 * Turns the command line into an Options and builds the help text from the same tables, so parser
 * and help list the same options. parse_options splits each argument into a Word, lets named
 * resolve it to a table entry or a setting, applies it and notes its name in a list. Only after
 * the last word does check_modes hold that list against the headless flag, so "--png a.png
 * --headless" works in either order. Settings and bindings take the path through apply_setting,
 * which may consume the following word as the value.
 */
#include "frontend/common/options.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "frontend/common/bindings.h"
#include "frontend/common/quoted_text.h"
#include "frontend/common/setting_table.h"
#include "frontend/common/xdg_dirs.h"
#include "machine/machine.h"

namespace {
constexpr int64_t MAX_SECONDS = 1'000'000'000;  // keeps nanoseconds well inside 64 bits

// Empty text fails too, so a caller that also bounds the length may pass the text to stoi or stoll
// without an exception.
bool all_digits(const std::string& s) {
    if (s.empty()) return false;
    // Read as unsigned char because isdigit is undefined for the negative values that bytes above
    // 0x7F have where char is signed.
    for (unsigned char c : s) {
        if (!std::isdigit(c)) return false;
    }
    return true;
}

// Fixed-width decimal fields separated by one character, e.g. "HH:MM:SS".
bool parse_fields(const std::string& text, char sep, std::initializer_list<size_t> widths,
                  std::vector<int>& out) {
    // Fields are appended to `out` as they match, so a false return can leave some of them there;
    // callers use `out` only on success.
    size_t pos = 0;
    for (size_t width : widths) {
        // pos is 0 only before the first field, so a separator is demanded before each later one.
        if (pos != 0) {
            if (pos >= text.size() || text[pos] != sep) return false;
            ++pos;
        }
        // Near the end substr returns fewer characters than asked, which the size check turns into
        // a refusal: "12:34:5" fails on its last field.
        const std::string field = text.substr(pos, width);
        if (field.size() != width || !all_digits(field)) return false;
        out.push_back(std::stoi(field));
        pos += width;
    }
    // Anything left after the last field is an error, so "12:34:56x" fails.
    return pos == text.size();
}

// One entry of the option table. `apply` stores the value and returns false to refuse it;
// parse_options then writes the "bad value" message itself, from value_name.
struct OptionSpec {
    const char* value_name;  // nullptr: a flag
    OptionMode mode;
    const char* help;
    std::function<bool(Options&, const std::string&, std::string&)> apply;
};

// The path is assigned even when empty, but the false return makes parse_options refuse the
// command line, as for "--png=".
bool set_path(std::filesystem::path& into, const std::string& value) {
    into = value;
    return !value.empty();
}

// Built on the first call and kept until the program ends, so the OptionSpec pointers held in
// Named stay valid. The map's order by name is also the order of the options in the help.
const std::map<std::string, OptionSpec>& option_table() {
    static const std::map<std::string, OptionSpec> table = {
        {"--headless",
         {nullptr, OptionMode::ANY, "run without a window on a free-running clock",
          [](Options& o, const std::string&, std::string&) {
              // Flags return the value of their assignment, which is true and so also reports
              // success.
              o.frontend = HEADLESS_FRONTEND;
              return o.headless = true;
          }}},
        {"--frontend",
         {"NAME", OptionMode::ANY, "the frontend to run, of those built in (default: the first)",
          [](Options& o, const std::string& v, std::string&) {
              // "--frontend headless" equals "--headless". Both write the same two fields, so the
              // later one on the command line wins: "--headless --frontend x" ends with headless
              // false.
              o.frontend = v;
              o.headless = v == HEADLESS_FRONTEND;
              return !v.empty();
          }}},
        {"--dir",
         {"DIR", OptionMode::ANY,
          "the game directory (default: ~/.local/share/vorn; headless: the current directory)",
          [](Options& o, const std::string& v, std::string&) { return set_path(o.dir, v); }}},
        {"--time",
         {"HH:MM:SS", OptionMode::ANY, "time of day at the start",
          [](Options& o, const std::string& v, std::string&) {
              // Writes only the clock fields of `start`, as --date writes only the calendar ones,
              // so the two combine in either order.
              return o.time_given = parse_time_of_day(v, o.start);
          }}},
        {"--date",
         {"YYYY-MM-DD", OptionMode::ANY, "date at the start",
          [](Options& o, const std::string& v, std::string&) {
              return o.date_given = parse_date(v, o.start);
          }}},
        {"--keys",
         {"FILE", OptionMode::ANY, "replay the keys of a key script (lines of SECONDS KEY)",
          [](Options& o, const std::string& v, std::string&) { return set_path(o.keys, v); }}},
        {"--replay",
         {"FILE", OptionMode::ANY, "watch a recording made with --record (Tab: fast forward)",
          [](Options& o, const std::string& v, std::string&) {
              // Shares `keys` with --keys, which is why parse_options refuses the two together.
              o.replay = true;
              return set_path(o.keys, v);
          }}},
        {"--print-config",
         {nullptr, OptionMode::ANY, "show the effective settings in the settings file's form",
          [](Options& o, const std::string&, std::string&) { return o.print_config = true; }}},
        {"--daily",
         {nullptr, OptionMode::ANY, "play the day's challenge (the date's own pieces; UTC date)",
          [](Options& o, const std::string&, std::string&) { return o.daily = true; }}},
        {"--run-for",
         {"SECONDS", OptionMode::HEADLESS, "stop after this much machine time (exit code 124)",
          [](Options& o, const std::string& v, std::string&) {
              return parse_seconds(v, o.run_for);
          }}},
        {"--dump-text",
         {"FILE", OptionMode::HEADLESS, "write the text screen as UTF-8 at the end",
          [](Options& o, const std::string& v, std::string&) { return set_path(o.dump_text, v); }}},
        {"--dump-score",
         {"FILE", OptionMode::HEADLESS, "write the score file as the run left it",
          [](Options& o, const std::string& v, std::string&) {
              return set_path(o.dump_score, v);
          }}},
        {"--png",
         {"FILE", OptionMode::HEADLESS, "write the screen as a 640x400 PNG at the end",
          [](Options& o, const std::string& v, std::string&) { return set_path(o.png, v); }}},
        {"--wav",
         {"FILE", OptionMode::HEADLESS, "write all sound as a 48 kHz WAV at the end",
          [](Options& o, const std::string& v, std::string&) { return set_path(o.wav, v); }}},
        {"--shot",
         {"SECONDS:FILE", OptionMode::HEADLESS, "write a PNG of the screen at that machine time",
          [](Options& o, const std::string& v, std::string&) {
              // The first colon splits, so the file name may hold more of them: "1.5:a:b.png"
              // gives t = 1500000000 and the file "a:b.png".
              const size_t colon = v.find(':');
              Shot shot;
              if (colon == std::string::npos || !parse_seconds(v.substr(0, colon), shot.t)) {
                  return false;
              }
              if (!set_path(shot.file, v.substr(colon + 1))) return false;
              // Repeated --shot options add up, where a repeated path option replaces the earlier
              // path.
              o.shots.push_back(shot);
              return true;
          }}},
        {"--once",
         {nullptr, OptionMode::WINDOW, "end with the game instead of offering another",
          [](Options& o, const std::string&, std::string&) { return o.once = true; }}},
        {"--free-running",
         {nullptr, OptionMode::WINDOW,
          "with --keys or --replay: no pacing, the machine as fast as it goes (silent)",
          [](Options& o, const std::string&, std::string&) { return o.free_running = true; }}},
        {"--record",
         {"FILE", OptionMode::ANY, "write the session's start and keys as a recording",
          [](Options& o, const std::string& v, std::string&) { return set_path(o.record, v); }}},
        {"--help",
         {nullptr, OptionMode::ANY, "show this help",
          [](Options& o, const std::string&, std::string&) { return o.help = true; }}},
        {"--version",
         {nullptr, OptionMode::ANY, "show the version",
          [](Options& o, const std::string&, std::string&) { return o.version = true; }}},
    };
    return table;
}

// The window's default keys and buttons, from the bindings table.
std::string keys_help() {
    std::string text = "\nKeys (a window's defaults: keyboard, gamepad):\n";
    for (const ActionRow& row : action_table()) {
        char line[160];
        std::snprintf(line, sizeof line, "  %-13s %-22s %s", row.name, row.keyboard, row.gamepad);
        std::string shown = line;
        // Cuts the padding that an empty last column leaves. For a line of blanks find_last_not_of
        // gives npos, and npos + 1 wraps to 0, an empty line.
        text += shown.substr(0, shown.find_last_not_of(' ') + 1) + "\n";
    }
    return text +
           "Alt+Enter also toggles full screen; Ctrl-C breaks; stop is the machine's STOP key.\n"
           "The game also takes 4 6 2 to move and 5 to cycle; Tab fast-forwards a replay.\n"
           "Settings: " +
           settings_path_shown() + " (see vorn --print-config).\n";
}

// One word of the command line: "--name=value" carries its value, "-h" stands for "--help".
struct Word {
    std::string name;
    // Unset differs from empty: "--dir=" carries an empty value, while "--dir" carries none and
    // makes the parser look at the next word.
    std::optional<std::string> value;
};

Word word_of(const std::string& arg) {
    if (arg == "-h") return {"--help", std::nullopt};
    const size_t eq = arg.find('=');
    // Looking backwards from position 0 tests the prefix alone. Words that do not begin with "--"
    // are never split.
    if (arg.rfind("--", 0) != 0 || eq == std::string::npos) return {arg, std::nullopt};
    // The first "=" splits, so a value may contain others: "--dir=a=b" gives the name "--dir" and
    // the value "a=b".
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

size_t given_count(const std::vector<std::string>& given, const std::string& name) {
    return static_cast<size_t>(std::count(given.begin(), given.end(), name));
}

// An option of the command line: one of the table's, or a setting's (its own option, an
// alias, or "--key.<action>" and "--pad.<action>").
struct Named {
    // Null marks a setting, an alias or a binding, and then `setting` holds the name.
    const OptionSpec* option = nullptr;
    std::string setting;          // the setting's name; empty for an option of the table
    const char* fixed = nullptr;  // an alias's value
};

// The first match wins, in the order option table, settings, aliases, bindings, so a setting that
// shares a name with a table entry could not be reached from the command line.
std::optional<Named> named(const std::string& name) {
    const auto found = option_table().find(name);
    if (found != option_table().end()) return Named{&found->second, "", nullptr};
    for (const Setting& s : setting_table()) {
        if (name == s.option) return Named{nullptr, s.name, nullptr};
    }
    for (const SettingAlias& a : setting_aliases()) {
        if (name == a.option) return Named{nullptr, a.setting, a.value};
    }
    // A binding setting's name is the option without its dashes: "--key.pause" becomes
    // "key.pause".
    if (name.rfind("--", 0) == 0 && binding_setting(name.substr(2)))
        return Named{nullptr, name.substr(2), nullptr};
    return std::nullopt;
}

// Takes names in the form kept in the given list, with a setting under its own option.
OptionMode mode_of(const std::string& option) {
    const std::optional<Named> n = named(option);
    if (n && n->option != nullptr) return n->option->mode;
    const Setting* s = n ? setting_named(n->setting) : nullptr;
    return s != nullptr ? s->mode : OptionMode::WINDOW;  // bindings are the window's
}

// Runs once every word is applied, because `headless` is final only then. The first offending
// option in command-line order is the one reported; options of mode ANY pass either way.
bool check_modes(const Options& o, const std::vector<std::string>& given, std::string& error) {
    for (const std::string& name : given) {
        const OptionMode mode = mode_of(name);
        if (mode == OptionMode::HEADLESS && !o.headless) {
            error = name + " needs --headless";
            return false;
        }
        if (mode == OptionMode::WINDOW && o.headless) {
            error = name + " is a window option; it cannot go with --headless";
            return false;
        }
    }
    return true;
}

// Whether `value` is one the setting takes, so that "--fullscreen no" reads "no" as its value
// while "--fullscreen --mute" does not.
bool takes_value(const std::string& setting, const std::string& value) {
    // The trial goes into a throwaway Options and a throwaway message, so a refused word leaves no
    // trace in the real ones.
    Options scratch;
    std::string why;
    return setting_apply(setting, value, {}, scratch, why);
}

// A setting from the command line: its value as "--name=value", the next word, or what the
// option means bare; `i` moves past a value taken from the next word.
bool apply_setting(const Named& n, const Word& word, const std::vector<std::string>& args,
                   size_t& i, const BindingCheck& check, Options& options, std::string& error) {
    // Null for a binding, which has no row in the setting table; the code below relies on that to
    // tell the two apart.
    const Setting* setting = setting_named(n.setting);
    // An alias already stands for one value, so "--alias=x" is refused before any value is chosen.
    if (n.fixed != nullptr && word.value) {
        error = word.name + " takes no value";
        return false;
    }
    std::string value;
    if (n.fixed != nullptr) {
        value = n.fixed;
    } else if (word.value) {
        // An attached value is taken as it is, even an empty one, and the next word stays
        // untouched.
        value = *word.value;
    } else if (i + 1 < args.size() && (setting == nullptr || setting->bare == nullptr ||
                                       takes_value(n.setting, args[i + 1]))) {
        // Reached for a binding or a setting without a bare meaning whatever the next word looks
        // like, and for a setting with one only if takes_value accepts that word. Advancing `i`
        // here keeps parse_options from reading the value as an option.
        value = args[++i];
    } else if (setting != nullptr && setting->bare != nullptr) {
        value = setting->bare;
    } else {
        error = word.name + " needs a value (" + (setting ? setting->values : "NAMES") + ")";
        return false;
    }
    if (setting_apply(n.setting, value, check, options, error)) return true;
    // Named as the player typed it.
    error = setting == nullptr ? "--" + error
                               : "bad value " + quoted_text(value) + " for " + word.name +
                                     " (expected " + setting_expected(*setting) + ")";
    return false;
}
}  // namespace

// Compares against renderer_name, so the spellings exist in one place. `into` is left alone when
// nothing matches.
bool parse_renderer(const std::string& text, RendererChoice& into) {
    for (RendererChoice c :
         {RendererChoice::AUTO, RendererChoice::OPENGL, RendererChoice::SOFTWARE}) {
        if (text == renderer_name(c)) {
            into = c;
            return true;
        }
    }
    return false;
}

const char* renderer_name(RendererChoice choice) {
    switch (choice) {
        case RendererChoice::OPENGL:
            return "opengl";
        case RendererChoice::SOFTWARE:
            return "software";
        default:
            return "auto";
    }
}

bool parse_seconds(const std::string& text, int64_t& ns) {
    const size_t dot = text.find('.');
    // Without a dot, find gives npos and substr takes the whole text.
    const std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    // Ten digits are enough for MAX_SECONDS and keep stoll from overflowing.
    if (!all_digits(whole) || whole.size() > 10) return false;
    // Digits are required on both sides of a dot, so "5." and ".5" fail. More than nine decimals
    // are refused rather than rounded.
    if (dot != std::string::npos && (!all_digits(fraction) || fraction.size() > 9)) return false;
    const int64_t seconds = std::stoll(whole);
    // Must come before the multiplication below, which could overflow for larger values.
    if (seconds > MAX_SECONDS) return false;
    int64_t part = 0;
    // Pads the fraction with zeros to nine digits: "3.25" gives part = 250000000 and ns =
    // 3250000000.
    for (size_t i = 0; i < 9; ++i) part = part * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    ns = seconds * NS_PER_SECOND + part;
    return true;
}

bool parse_time_of_day(const std::string& text, DateTime& into) {
    std::vector<int> f;
    // The short circuit matters: f has its three entries only when parse_fields succeeded. A
    // second of 60 is refused.
    if (!parse_fields(text, ':', {2, 2, 2}, f) || f[0] > 23 || f[1] > 59 || f[2] > 59) {
        return false;
    }
    into.hour = f[0];
    into.minute = f[1];
    into.second = f[2];
    return true;
}

bool parse_date(const std::string& text, DateTime& into) {
    std::vector<int> f;
    // The fixed widths demand leading zeros, so "2026-1-5" fails before date_valid is asked.
    // `into` changes only when the whole date holds.
    if (!parse_fields(text, '-', {4, 2, 2}, f) || !date_valid(f[0], f[1], f[2])) return false;
    into.year = f[0];
    into.month = f[1];
    into.day = f[2];
    return true;
}

// Stops at the first error, leaving in `options` what the earlier words set, so a caller should
// not use the options after a false return.
bool parse_options(int argc, const char* const* argv, Options& options, std::string& error,
                   const BindingCheck& check) {
    std::vector<std::string> given;
    for (int i = 1; i < argc; ++i) options.args.emplace_back(argv[i]);
    for (size_t i = 0; i < options.args.size(); ++i) {
        const Word word = word_of(options.args[i]);
        const std::optional<Named> n = named(word.name);
        if (!n) {
            error = "unknown option " + quoted_text(word.name);
            return false;
        }
        if (n->option == nullptr) {
            if (!apply_setting(*n, word, options.args, i, check, options, error)) return false;
            // Stores the setting's own option rather than the word typed, so an alias and the
            // option it stands for count as the same one.
            given.push_back(setting_option(n->setting));
            continue;
        }
        const std::string& name = word.name;
        const OptionSpec& option = *n->option;
        // Keeps "--headless=no" from being read as "--headless".
        if (option.value_name == nullptr && word.value) {
            error = name + " takes no value";
            return false;
        }
        std::string value = word.value.value_or("");
        if (option.value_name != nullptr && !word.value) {
            if (i + 1 >= options.args.size()) {
                error = name + " needs a value (" + option.value_name + ")";
                return false;
            }
            // The next word is the value whatever it looks like: "--wav --png" writes the sound to
            // a file called "--png".
            value = options.args[++i];
        }
        // The message reads value_name, which is null for a flag, so a flag's `apply` must return
        // true, as each one in the table does.
        if (!option.apply(options, value, error)) {
            error = "bad value " + quoted_text(value) + " for " + name + " (expected " +
                    option.value_name + ")";
            return false;
        }
        given.push_back(name);
    }
    // Both options fill `keys`, and a recording also fixes the start. Several --keys without
    // --replay are allowed, and the last one wins.
    if (options.replay && given_count(given, "--keys") + given_count(given, "--replay") > 1) {
        error = "--replay goes alone, without --keys or a second --replay";
        return false;
    }
    // Set only when every word parsed; given_option finds nothing from this command line before
    // that.
    options.given = given;
    return check_modes(options, given, error);
}

// Tells that an option was typed, not which value it got: asking for an alias is true also when
// its setting was given another value.
bool Options::given_option(const std::string& name) const {
    // An alias stands for its setting's own option.
    for (const SettingAlias& a : setting_aliases()) {
        if (name == a.option) return given_count(given, setting_option(a.setting)) > 0;
    }
    return given_count(given, name) > 0;
}

namespace {
std::string help_line(const std::string& left, const std::string& help) {
    // snprintf cuts at 199 bytes, newline included, so `left` (counted as at least 26) and `help`
    // must stay within 195 bytes together.
    char line[200];
    std::snprintf(line, sizeof line, "  %-26s %s\n", left.c_str(), help.c_str());
    return line;
}

// The settings' options of one mode, each with its default (what fresh options hold).
std::string settings_help(OptionMode mode) {
    std::string text;
    // Defaults are read from a fresh Options, so changing an initializer in the struct changes the
    // help too.
    const Options fresh;
    for (const Setting& s : setting_table()) {
        if (s.mode != mode) continue;
        // Brackets mark a value that may be left out: "--name[=values]" for a setting with a bare
        // meaning, "--name values" otherwise.
        std::string left =
            std::string(s.option) + (s.bare ? "[=" : " ") + s.values + (s.bare ? "]" : "");
        std::string help = s.help;
        const std::string shown = s.get(fresh);
        if (!shown.empty()) help += " (default " + shown + ")";
        text += help_line(left, help);
    }
    for (const SettingAlias& a : setting_aliases()) {
        // Each alias must name a row of the setting table, as the result is dereferenced without a
        // test.
        if (setting_named(a.setting)->mode == mode)
            text += help_line(a.option, std::string("the same as ") +
                                            setting_named(a.setting)->option + " " + a.value);
    }
    return text;
}
}  // namespace

std::string options_help() {
    std::string text =
        "Usage: vorn [OPTION]...\nA falling-block number puzzle.\n"
        "Every setting of the settings file is an option too, with the same values.\n\n";
    // Fixes the order of the three groups; within each, the table's options come first and the
    // settings after them.
    for (const OptionMode mode : {OptionMode::ANY, OptionMode::WINDOW, OptionMode::HEADLESS}) {
        text += mode == OptionMode::ANY      ? "Options:\n"
                : mode == OptionMode::WINDOW ? "\nWindow options:\n"
                                             : "\nHeadless options (with --headless):\n";
        for (const auto& [name, option] : option_table()) {
            if (option.mode != mode) continue;
            std::string left = name;
            if (option.value_name != nullptr) left += std::string(" ") + option.value_name;
            text += help_line(left, option.help);
        }
        text += settings_help(mode);
        // Bindings have no table row, so they are listed by hand, in the window group because
        // mode_of gives them that mode.
        if (mode == OptionMode::WINDOW)
            text += help_line("--key.ACTION KEYS", "bind keys to an action (see below)") +
                    help_line("--pad.ACTION BUTTONS", "bind gamepad buttons to an action");
    }
    return text + keys_help();
}
