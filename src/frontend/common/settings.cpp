#include "frontend/common/settings.h"

#include <map>
#include <sstream>

#include "frontend/common/bindings.h"
#include "frontend/common/language_choice.h"
#include "frontend/common/quoted_text.h"
#include "frontend/common/xdg_dirs.h"
#include "machine/regular_file.h"
#include "texts/language_table.h"

namespace {
constexpr int MAX_SCALE = 16;

std::string trimmed(const std::string& s) {
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool parse_bool(const std::string& v, bool& into) {
    static const std::map<std::string, bool> words = {
        {"yes", true}, {"no", false},  {"true", true}, {"false", false},
        {"on", true},  {"off", false}, {"1", true},    {"0", false}};
    const auto found = words.find(v);
    if (found == words.end()) return false;
    into = found->second;
    return true;
}

bool parse_number(const std::string& v, int low, int high, int& into) {
    if (v.empty() || v.size() > 3 || v.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int n = std::stoi(v);
    if (n < low || n > high) return false;
    into = n;
    return true;
}

// A plain setting: the command-line option that overrides it, what a value may be, and how
// it goes into and comes out of the options.
struct Plain {
    const char* option;
    const char* expected;
    std::function<bool(Options&, const std::string&)> set;
    std::function<std::string(const Options&)> get;
};

const std::vector<std::pair<std::string, Plain>>& plain_settings() {
    static const std::vector<std::pair<std::string, Plain>> table = {
        {"scale",
         {"--scale", "auto or 1-16",
          [](Options& o, const std::string& v) {
              if (v != "auto") return parse_number(v, 1, MAX_SCALE, o.scale);
              o.scale = 0;
              return true;
          },
          [](const Options& o) {
              return o.scale == 0 ? std::string("auto") : std::to_string(o.scale);
          }}},
        {"fullscreen",
         {"--fullscreen", "yes or no",
          [](Options& o, const std::string& v) { return parse_bool(v, o.fullscreen); },
          [](const Options& o) { return std::string(o.fullscreen ? "yes" : "no"); }}},
        {"aspect",
         {"--aspect", "square or 4:3",
          [](Options& o, const std::string& v) {
              if (v != "square" && v != "4:3") return false;
              o.aspect = v == "square" ? Aspect::SQUARE : Aspect::FOUR_THREE;
              return true;
          },
          [](const Options& o) {
              return std::string(o.aspect == Aspect::SQUARE ? "square" : "4:3");
          }}},
        {"renderer",
         {"--renderer", "auto, opengl or software",
          [](Options& o, const std::string& v) { return parse_renderer(v, o.renderer); },
          [](const Options& o) { return std::string(renderer_name(o.renderer)); }}},
        {"volume",
         {"--volume", "0-100",
          [](Options& o, const std::string& v) { return parse_number(v, 0, 100, o.volume); },
          [](const Options& o) { return std::to_string(o.volume); }}},
        {"clock",
         {"--slow-clock", "normal (2.4576 MHz) or slow (1.9968 MHz)",
          [](Options& o, const std::string& v) {
              if (v != "normal" && v != "slow") return false;
              o.slow_clock = v == "slow";
              return true;
          },
          [](const Options& o) { return std::string(o.slow_clock ? "slow" : "normal"); }}},
        {"pitch",
         {"--fixed-pitch", "settable or fixed",
          [](Options& o, const std::string& v) {
              if (v != "settable" && v != "fixed") return false;
              o.fixed_pitch = v == "fixed";
              return true;
          },
          [](const Options& o) { return std::string(o.fixed_pitch ? "fixed" : "settable"); }}},
        {"language",
         {"--lang", language_choices(),
          [](Options& o, const std::string& v) {
              if (!language_choice_valid(v)) return false;
              o.language = v;
              return true;
          },
          [](const Options& o) {
              if (!o.language.empty()) return o.language;
              return std::string(o.headless ? language_name(ORIGINAL_LANGUAGE) : "auto");
          }}},
        {"hall.url",
         {"", "an http:// or https:// address, or nothing",
          [](Options& o, const std::string& v) {
              const bool web = v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
              if (!v.empty() && (!web || v.find_first_of(" \t\"<>") != std::string::npos))
                  return false;
              o.hall_url = v;
              return true;
          },
          [](const Options& o) { return o.hall_url; }}},
        {"hall.send",
         {"", "ask, always or never",
          [](Options& o, const std::string& v) {
              if (v != "ask" && v != "always" && v != "never") return false;
              o.hall_send = v == "ask"      ? HallSend::ASK
                            : v == "always" ? HallSend::ALWAYS
                                            : HallSend::NEVER;
              return true;
          },
          [](const Options& o) {
              return std::string(o.hall_send == HallSend::ASK      ? "ask"
                                 : o.hall_send == HallSend::ALWAYS ? "always"
                                                                   : "never");
          }}},
    };
    return table;
}

const Plain* find_plain(const std::string& key) {
    for (const auto& [name, plain] : plain_settings()) {
        if (name == key) return &plain;
    }
    return nullptr;
}

// Every name of a binding is known: key names whole, gamepad chords button by button.
bool binding_ok(const std::string& key, const std::string& value, const BindingCheck& check,
                std::string& why) {
    const bool pad = key.rfind("pad.", 0) == 0;
    for (const std::string& name : binding_names(value)) {
        if (name.empty()) {
            why = "an empty name in the list";
            return false;
        }
        if (!pad) {
            if (check.key_name && !check.key_name(name)) {
                why = "unknown key name " + quoted_text(name);
                return false;
            }
            continue;
        }
        for (const std::string& button : chord_buttons(name)) {
            if (button.empty() || (check.pad_button && !check.pad_button(button))) {
                why = "unknown gamepad button " + quoted_text(button);
                return false;
            }
        }
    }
    return true;
}

// One line into `o`; false with `why` for a malformed line or a bad value.
bool apply_line(const std::string& key, const std::string& value, const BindingCheck& check,
                Options& o, bool& unknown, std::string& why) {
    if (const Plain* plain = find_plain(key)) {
        // Checked even where the command line wins, so that a bad line never lies in wait.
        Options unused = o;
        if (plain->set(o.given_option(plain->option) ? unused : o, value)) return true;
        why = "bad value " + quoted_text(value) + " for " + key + " (expected " + plain->expected +
              ")";
        return false;
    }
    if (default_bindings().count(key) == 0) {
        unknown = true;
        return true;
    }
    if (!binding_ok(key, value, check, why)) {
        why = key + ": " + why;
        return false;
    }
    o.bindings[key] = value;
    return true;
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
    options = result;
    return true;
}

bool settings_load(const std::filesystem::path& file, const BindingCheck& check, Options& options,
                   std::vector<std::string>& warnings, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::string text;
    if (!read_regular_file(file, SETTINGS_MAX_BYTES, text, error)) return false;
    return settings_apply(text, file.string(), check, options, warnings, error);
}

std::string settings_text(const Options& options) {
    std::string text =
        "# vorn settings: " + settings_path_shown() + "; the command line overrides them\n";
    for (const auto& [name, plain] : plain_settings())
        text += name + " = " + plain.get(options) + "\n";
    text +=
        "# key names as SDL names them; gamepad buttons a b x y back guide start leftstick\n"
        "# rightstick leftshoulder rightshoulder dpup dpdown dpleft dpright; hold+press chords\n";
    for (const char* kind : {"key.", "pad."}) {
        for (const ActionRow& a : action_table()) {
            const std::string key = kind + std::string(a.name);
            const auto own = options.bindings.find(key);
            const std::string& value =
                own != options.bindings.end() ? own->second : default_bindings().at(key);
            text += key + " =" + (value.empty() ? "" : " " + value) + "\n";
        }
    }
    return text;
}
