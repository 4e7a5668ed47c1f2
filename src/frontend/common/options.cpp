#include "frontend/common/options.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>

#include "frontend/common/bindings.h"
#include "frontend/common/language_choice.h"
#include "frontend/common/quoted_text.h"
#include "frontend/common/xdg_dirs.h"
#include "machine/machine.h"

namespace {
constexpr int64_t MAX_SECONDS = 1'000'000'000;  // keeps nanoseconds well inside 64 bits
constexpr int MAX_SCALE = 16;

bool all_digits(const std::string& s) {
    if (s.empty()) return false;
    for (unsigned char c : s) {
        if (!std::isdigit(c)) return false;
    }
    return true;
}

// Fixed-width decimal fields separated by one character, e.g. "HH:MM:SS".
bool parse_fields(const std::string& text, char sep, std::initializer_list<size_t> widths,
                  std::vector<int>& out) {
    size_t pos = 0;
    for (size_t width : widths) {
        if (pos != 0) {
            if (pos >= text.size() || text[pos] != sep) return false;
            ++pos;
        }
        const std::string field = text.substr(pos, width);
        if (field.size() != width || !all_digits(field)) return false;
        out.push_back(std::stoi(field));
        pos += width;
    }
    return pos == text.size();
}

enum class Mode { ANY, HEADLESS, WINDOW };

struct OptionSpec {
    const char* value_name;  // nullptr: a flag
    Mode mode;
    const char* help;
    std::function<bool(Options&, const std::string&, std::string&)> apply;
};

bool set_path(std::filesystem::path& into, const std::string& value) {
    into = value;
    return !value.empty();
}

const std::map<std::string, OptionSpec>& option_table() {
    static const std::map<std::string, OptionSpec> table = {
        {"--headless",
         {nullptr, Mode::ANY, "run without a window on a free-running clock",
          [](Options& o, const std::string&, std::string&) { return o.headless = true; }}},
        {"--dir",
         {"DIR", Mode::ANY,
          "the game directory (default: ~/.local/share/vorn; headless: the current directory)",
          [](Options& o, const std::string& v, std::string&) { return set_path(o.dir, v); }}},
        {"--time",
         {"HH:MM:SS", Mode::ANY, "time of day at the start",
          [](Options& o, const std::string& v, std::string&) {
              return o.time_given = parse_time_of_day(v, o.start);
          }}},
        {"--date",
         {"YYYY-MM-DD", Mode::ANY, "date at the start",
          [](Options& o, const std::string& v, std::string&) {
              return o.date_given = parse_date(v, o.start);
          }}},
        {"--keys",
         {"FILE", Mode::ANY, "replay the keys of a key script (lines of SECONDS KEY)",
          [](Options& o, const std::string& v, std::string&) { return set_path(o.keys, v); }}},
        {"--replay",
         {"FILE", Mode::ANY, "watch a recording made with --record (Tab: fast forward)",
          [](Options& o, const std::string& v, std::string&) {
              o.replay = true;
              return set_path(o.keys, v);
          }}},
        {"--print-config",
         {nullptr, Mode::ANY, "show the effective settings in the settings file's form",
          [](Options& o, const std::string&, std::string&) { return o.print_config = true; }}},
        {"--slow-clock",
         {nullptr, Mode::ANY, "the machine model with a 1.9968 MHz timer clock",
          [](Options& o, const std::string&, std::string&) { return o.slow_clock = true; }}},
        {"--fixed-pitch",
         {nullptr, Mode::ANY, "the machine model whose beeper pitch cannot be set",
          [](Options& o, const std::string&, std::string&) { return o.fixed_pitch = true; }}},
        {"--lang",
         {"auto|ja|en", Mode::ANY, "the texts' language (default auto: the locale's; headless: ja)",
          [](Options& o, const std::string& v, std::string&) {
              o.language = v;
              return language_choice_valid(v);
          }}},
        {"--daily",
         {nullptr, Mode::ANY, "play the day's challenge (the date's own pieces; UTC date)",
          [](Options& o, const std::string&, std::string&) { return o.daily = true; }}},
        {"--run-for",
         {"SECONDS", Mode::HEADLESS, "stop after this much machine time (exit code 124)",
          [](Options& o, const std::string& v, std::string&) {
              return parse_seconds(v, o.run_for);
          }}},
        {"--dump-text",
         {"FILE", Mode::HEADLESS, "write the text screen as UTF-8 at the end",
          [](Options& o, const std::string& v, std::string&) { return set_path(o.dump_text, v); }}},
        {"--dump-score",
         {"FILE", Mode::HEADLESS, "write the score file as the run left it",
          [](Options& o, const std::string& v, std::string&) {
              return set_path(o.dump_score, v);
          }}},
        {"--png",
         {"FILE", Mode::HEADLESS, "write the screen as a 640x400 PNG at the end",
          [](Options& o, const std::string& v, std::string&) { return set_path(o.png, v); }}},
        {"--wav",
         {"FILE", Mode::HEADLESS, "write all sound as a 48 kHz WAV at the end",
          [](Options& o, const std::string& v, std::string&) { return set_path(o.wav, v); }}},
        {"--shot",
         {"SECONDS:FILE", Mode::HEADLESS, "write a PNG of the screen at that machine time",
          [](Options& o, const std::string& v, std::string&) {
              const size_t colon = v.find(':');
              Shot shot;
              if (colon == std::string::npos || !parse_seconds(v.substr(0, colon), shot.t)) {
                  return false;
              }
              if (!set_path(shot.file, v.substr(colon + 1))) return false;
              o.shots.push_back(shot);
              return true;
          }}},
        {"--scale",
         {"N", Mode::WINDOW, "enlarge the 640x400 screen N times (default: what fits, up to 2)",
          [](Options& o, const std::string& v, std::string&) {
              if (!all_digits(v) || v.size() > 2) return false;
              o.scale = std::stoi(v);
              return o.scale >= 1 && o.scale <= MAX_SCALE;
          }}},
        {"--fullscreen",
         {nullptr, Mode::WINDOW, "start full screen (Alt+Enter or F11 toggles)",
          [](Options& o, const std::string&, std::string&) { return o.fullscreen = true; }}},
        {"--aspect",
         {"square|4:3", Mode::WINDOW, "square pixels (default) or stretched to 4:3",
          [](Options& o, const std::string& v, std::string&) {
              if (v == "square")
                  o.aspect = Aspect::SQUARE;
              else if (v == "4:3")
                  o.aspect = Aspect::FOUR_THREE;
              else
                  return false;
              return true;
          }}},
        {"--renderer",
         {"auto|opengl|software", Mode::WINDOW,
          "draw through OpenGL, or without it (default: without, where GL is software)",
          [](Options& o, const std::string& v, std::string&) {
              return parse_renderer(v, o.renderer);
          }}},
        {"--mute",
         {nullptr, Mode::WINDOW, "no sound",
          [](Options& o, const std::string&, std::string&) { return o.mute = true; }}},
        {"--volume",
         {"PERCENT", Mode::WINDOW, "sound volume, 0 to 100 (default 100)",
          [](Options& o, const std::string& v, std::string&) {
              if (!all_digits(v) || v.size() > 3) return false;
              o.volume = std::stoi(v);
              return o.volume <= 100;
          }}},
        {"--once",
         {nullptr, Mode::WINDOW, "end with the game instead of offering another",
          [](Options& o, const std::string&, std::string&) { return o.once = true; }}},
        {"--record",
         {"FILE", Mode::ANY, "write the session's start and keys as a recording",
          [](Options& o, const std::string& v, std::string&) { return set_path(o.record, v); }}},
        {"--help",
         {nullptr, Mode::ANY, "show this help",
          [](Options& o, const std::string&, std::string&) { return o.help = true; }}},
        {"--version",
         {nullptr, Mode::ANY, "show the version",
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
    std::optional<std::string> value;
};

Word word_of(const std::string& arg) {
    if (arg == "-h") return {"--help", std::nullopt};
    const size_t eq = arg.find('=');
    if (arg.rfind("--", 0) != 0 || eq == std::string::npos) return {arg, std::nullopt};
    return {arg.substr(0, eq), arg.substr(eq + 1)};
}

size_t given_count(const std::vector<std::string>& given, const std::string& name) {
    return static_cast<size_t>(std::count(given.begin(), given.end(), name));
}

bool check_modes(const Options& o, const std::vector<std::string>& given, std::string& error) {
    for (const std::string& name : given) {
        const Mode mode = option_table().at(name).mode;
        if (mode == Mode::HEADLESS && !o.headless) {
            error = name + " needs --headless";
            return false;
        }
        if (mode == Mode::WINDOW && o.headless) {
            error = name + " is a window option; it cannot go with --headless";
            return false;
        }
    }
    return true;
}
}  // namespace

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
    const std::string whole = text.substr(0, dot);
    const std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    if (!all_digits(whole) || whole.size() > 10) return false;
    if (dot != std::string::npos && (!all_digits(fraction) || fraction.size() > 9)) return false;
    const int64_t seconds = std::stoll(whole);
    if (seconds > MAX_SECONDS) return false;
    int64_t part = 0;
    for (size_t i = 0; i < 9; ++i) part = part * 10 + (i < fraction.size() ? fraction[i] - '0' : 0);
    ns = seconds * NS_PER_SECOND + part;
    return true;
}

bool parse_time_of_day(const std::string& text, DateTime& into) {
    std::vector<int> f;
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
    if (!parse_fields(text, '-', {4, 2, 2}, f) || !date_valid(f[0], f[1], f[2])) return false;
    into.year = f[0];
    into.month = f[1];
    into.day = f[2];
    return true;
}

bool parse_options(int argc, const char* const* argv, Options& options, std::string& error) {
    std::vector<std::string> given;
    for (int i = 1; i < argc; ++i) options.args.emplace_back(argv[i]);
    for (size_t i = 0; i < options.args.size(); ++i) {
        const Word word = word_of(options.args[i]);
        const std::string& name = word.name;
        const auto found = option_table().find(name);
        if (found == option_table().end()) {
            error = "unknown option " + quoted_text(name);
            return false;
        }
        const OptionSpec& option = found->second;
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
            value = options.args[++i];
        }
        if (!option.apply(options, value, error)) {
            error = "bad value " + quoted_text(value) + " for " + name + " (expected " +
                    option.value_name + ")";
            return false;
        }
        given.push_back(name);
    }
    if (options.replay && given_count(given, "--keys") + given_count(given, "--replay") > 1) {
        error = "--replay goes alone, without --keys or a second --replay";
        return false;
    }
    options.given = given;
    return check_modes(options, given, error);
}

bool Options::given_option(const std::string& name) const {
    return given_count(given, name) > 0;
}

std::string options_help() {
    std::string text = "Usage: vorn [OPTION]...\nA falling-block number puzzle.\n\n";
    for (const Mode mode : {Mode::ANY, Mode::WINDOW, Mode::HEADLESS}) {
        text += mode == Mode::ANY      ? "Options:\n"
                : mode == Mode::WINDOW ? "\nWindow options:\n"
                                       : "\nHeadless options (with --headless):\n";
        for (const auto& [name, option] : option_table()) {
            if (option.mode != mode) continue;
            std::string left = name;
            if (option.value_name != nullptr) left += std::string(" ") + option.value_name;
            char line[160];
            std::snprintf(line, sizeof line, "  %-26s %s\n", left.c_str(), option.help);
            text += line;
        }
    }
    return text + keys_help();
}
