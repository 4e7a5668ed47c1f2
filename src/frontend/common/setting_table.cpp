/*
 * Declares the player's settings as rows of one table and turns text into option values and back.
 * Each row has a set function, which parses a value into Options and returns false for a bad one,
 * and a get function, which gives the text for the value held. setting_apply is the common way in:
 * it looks the name up in the table, and treats a name not found there as a key or gamepad
 * binding, whose parts are checked through the caller's BindingCheck before the value is stored.
 */
#include "frontend/common/setting_table.h"

#include <map>

#include "frontend/common/language_choice.h"
#include "frontend/common/quoted_text.h"
#include "texts/language_table.h"

namespace {
constexpr int MAX_SCALE = 16;

// The words match exactly, so "Yes" is refused; `into` keeps its value when the word is not in the
// map.
bool parse_bool(const std::string& v, bool& into) {
    static const std::map<std::string, bool> words = {
        {"yes", true}, {"no", false},  {"true", true}, {"false", false},
        {"on", true},  {"off", false}, {"1", true},    {"0", false}};
    const auto found = words.find(v);
    if (found == words.end()) return false;
    into = found->second;
    return true;
}

const char* yes_no(bool b) {
    return b ? "yes" : "no";
}

// Digits only, so signs and spaces are refused. The limit of three digits keeps std::stoi within
// the range of int, where it would throw otherwise: "1000" fails on its length, "101" for a volume
// on the upper bound, and "007" reads as 7.
bool parse_number(const std::string& v, int low, int high, int& into) {
    if (v.empty() || v.size() > 3 || v.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int n = std::stoi(v);
    if (n < low || n > high) return false;
    into = n;
    return true;
}

// One of two words into a bool: `word_true` sets it, `word_false` clears it.
bool parse_pair(const std::string& v, const char* word_false, const char* word_true, bool& into) {
    if (v != word_false && v != word_true) return false;
    into = v == word_true;
    return true;
}

// These words serve both directions: the setter of "aspect" compares its value with them and the
// getter writes them, so a word changed here changes what the settings file accepts.
const char* aspect_name(Aspect a) {
    switch (a) {
        case Aspect::SQUARE:
            return "square";
        case Aspect::FOUR_THREE:
            return "4:3";
        case Aspect::FILL:
            return "fill";
    }
    return "square";
}

// Read both ways like aspect_name; the words must also agree with the values listed in the
// "hall.send" row, which are typed separately.
const char* hall_send_name(HallSend s) {
    switch (s) {
        case HallSend::ASK:
            return "ask";
        case HallSend::ALWAYS:
            return "always";
        case HallSend::NEVER:
            return "never";
    }
    return "never";
}

// "; the names are: A, B, ..." from a list of names, where there is one.
std::string known_names(const std::function<std::vector<std::string>()>& names) {
    // Each name is added with a comma after it, and the last comma then becomes the full stop:
    // names A and B give "; the names are: A, B.". An empty list turns the colon into the full
    // stop. An unset function adds nothing to the message.
    if (!names) return "";
    std::string out = "; the names are:";
    for (const std::string& name : names()) out += " " + name + ",";
    out.back() = '.';
    return out;
}

// "auto" and every language the game speaks: "auto|ja|en".
std::string language_values() {
    // Built from the language table, so a language added there shows up in the help and in error
    // messages without a change here.
    std::string out = "auto";
    for (const LanguageRecord* record : languages()) out += std::string("|") + record->code;
    return out;
}

// Empty is a valid value and means no hall of fame. Otherwise the scheme must stand at the very
// start in lower case, and spaces, tabs, double quotes and angle brackets are refused anywhere in
// the address.
bool url_ok(const std::string& v) {
    const bool web = v.rfind("http://", 0) == 0 || v.rfind("https://", 0) == 0;
    return v.empty() || (web && v.find_first_of(" \t\"<>") == std::string::npos);
}
}  // namespace

const std::vector<Setting>& setting_table() {
    using M = OptionMode;
    // Built once, at the first call, and constant from then on, so the pointers that setting_named
    // hands out stay good. The order of the rows is also the order in which settings_text writes
    // them.
    static const std::vector<Setting> table = {
        {"scale", "--scale", "auto|1-16",
         "enlarge the 640x400 screen N times (auto: what fits, up to 2)", M::WINDOW, nullptr,
         [](Options& o, const std::string& v) {
             // A scale of 0 stands for auto inside Options. The text "0" is still refused, since
             // the range starts at 1, so auto can only be asked for by its word.
             if (v != "auto") return parse_number(v, 1, MAX_SCALE, o.scale);
             o.scale = 0;
             return true;
         },
         [](const Options& o) {
             return o.scale == 0 ? std::string("auto") : std::to_string(o.scale);
         }},
        {"fullscreen", "--fullscreen", "yes|no", "start full screen (Alt+Enter or F11 toggles)",
         M::WINDOW, "yes",
         [](Options& o, const std::string& v) { return parse_bool(v, o.fullscreen); },
         [](const Options& o) { return std::string(yes_no(o.fullscreen)); }},
        {"aspect", "--aspect", "square|4:3|fill",
         "square pixels in whole multiples, stretched to 4:3, or filling the screen's height or "
         "width with sharp pixels",
         M::WINDOW, nullptr,
         [](Options& o, const std::string& v) {
             // Tries each value's own name instead of keeping a second list of words; a new Aspect
             // must be added to this list as well as to aspect_name to be accepted.
             for (const Aspect a : {Aspect::SQUARE, Aspect::FOUR_THREE, Aspect::FILL}) {
                 if (v == aspect_name(a)) {
                     o.aspect = a;
                     return true;
                 }
             }
             return false;
         },
         [](const Options& o) { return std::string(aspect_name(o.aspect)); }},
        {"renderer", "--renderer", "auto|opengl|software",
         "draw through OpenGL, or without it (auto: without, where GL is software)", M::WINDOW,
         nullptr, [](Options& o, const std::string& v) { return parse_renderer(v, o.renderer); },
         [](const Options& o) { return std::string(renderer_name(o.renderer)); }},
        {"volume", "--volume", "0-100", "sound volume in percent", M::WINDOW, nullptr,
         [](Options& o, const std::string& v) { return parse_number(v, 0, 100, o.volume); },
         [](const Options& o) { return std::to_string(o.volume); }},
        {"mute", "--mute", "yes|no", "no sound", M::WINDOW, "yes",
         [](Options& o, const std::string& v) { return parse_bool(v, o.mute); },
         [](const Options& o) { return std::string(yes_no(o.mute)); }},
        {"clock", "--clock", "normal|slow",
         "the machine's timer clock: 2.4576 MHz, or the model with 1.9968 MHz", M::ANY, nullptr,
         [](Options& o, const std::string& v) {
             return parse_pair(v, "normal", "slow", o.slow_clock);
         },
         [](const Options& o) { return std::string(o.slow_clock ? "slow" : "normal"); }},
        {"pitch", "--pitch", "settable|fixed",
         "the beeper's pitch: settable, or the model where it cannot be set", M::ANY, nullptr,
         [](Options& o, const std::string& v) {
             return parse_pair(v, "settable", "fixed", o.fixed_pitch);
         },
         [](const Options& o) { return std::string(o.fixed_pitch ? "fixed" : "settable"); }},
        {"language", "--lang", language_values(),
         std::string("the texts' language (auto: the locale's; headless: ") +
             language_record(ORIGINAL_LANGUAGE).code + ")",
         M::ANY, nullptr,
         [](Options& o, const std::string& v) {
             if (!language_choice_valid(v)) return false;
             o.language = v;
             return true;
         },
         [](const Options& o) {
             // An empty language means that none was chosen. The text then names what the run
             // falls back on: the original language when headless, "auto" in a window.
             if (!o.language.empty()) return o.language;
             return std::string(o.headless ? language_name(ORIGINAL_LANGUAGE) : "auto");
         }},
        {"hall.url", "--hall-url", "URL",
         "the hall of fame's http:// or https:// address (empty: none)", M::WINDOW, nullptr,
         [](Options& o, const std::string& v) {
             if (!url_ok(v)) return false;
             o.hall_url = v;
             return true;
         },
         [](const Options& o) { return o.hall_url; }},
        {"hall.send", "--hall-send", "ask|always|never",
         "whether a finished game goes to the hall of fame", M::WINDOW, nullptr,
         [](Options& o, const std::string& v) {
             for (const HallSend s : {HallSend::ASK, HallSend::ALWAYS, HallSend::NEVER}) {
                 if (v == hall_send_name(s)) {
                     o.hall_send = s;
                     return true;
                 }
             }
             return false;
         },
         [](const Options& o) { return std::string(hall_send_name(o.hall_send)); }},
    };
    return table;
}

const Setting* setting_named(const std::string& name) {
    for (const Setting& s : setting_table()) {
        // std::string compared with a char pointer compares the characters, not the addresses.
        if (name == s.name) return &s;
    }
    return nullptr;
}

// Both rows carry a fixed value, and that value must be one the setter of the named setting
// accepts.
const std::vector<SettingAlias>& setting_aliases() {
    static const std::vector<SettingAlias> aliases = {
        {"--slow-clock", "clock", "slow"},
        {"--fixed-pitch", "pitch", "fixed"},
    };
    return aliases;
}

std::string setting_expected(const Setting& setting) {
    const std::string values = setting.values;
    std::string out;
    // Only the last bar becomes " or ". In "auto|opengl|software" the bars are at 4 and 11, so the
    // first gives ", " and the second " or ". A text without a bar, such as "0-100", comes through
    // unchanged.
    const size_t last = values.rfind('|');
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i] != '|')
            out += values[i];
        else
            out += i == last ? " or " : ", ";
    }
    return out;
}

bool binding_setting(const std::string& name) {
    // The default bindings serve as the list of valid names, so a binding without a default entry
    // counts as unknown.
    return default_bindings().count(name) == 1;
}

// Every name of a binding is known: key names whole, gamepad chords button by button.
bool binding_value_ok(const std::string& name, const std::string& value, const BindingCheck& check,
                      std::string& why) {
    const bool pad = name.rfind("pad.", 0) == 0;
    for (const std::string& binding : binding_names(value)) {
        if (binding.empty()) {
            why = "an empty name in the list";
            return false;
        }
        if (!pad) {
            // A BindingCheck without a key_name function lets every non-empty key name pass, which
            // allows checking where no key table is at hand.
            if (check.key_name && !check.key_name(binding)) {
                why = "unknown key name " + quoted_text(binding) + known_names(check.key_names);
                return false;
            }
            continue;
        }
        for (const std::string& button : chord_buttons(binding)) {
            // A chord is refused for its first bad button, and the message names that button, not
            // the whole chord. An empty button is bad even when there is no pad_button function to
            // ask.
            if (button.empty() || (check.pad_button && !check.pad_button(button))) {
                why = "unknown gamepad button " + quoted_text(button) +
                      known_names(check.pad_buttons);
                return false;
            }
        }
    }
    return true;
}

std::string setting_option(const std::string& name) {
    if (const Setting* setting = setting_named(name)) return setting->option;
    return "--" + name;
}

bool setting_apply(const std::string& name, const std::string& value, const BindingCheck& check,
                   Options& o, std::string& why) {
    // Call it only with a name that is a setting or a binding, as apply_line makes sure: any other
    // name falls through to the binding branch and would be stored in `bindings` under that name.
    if (const Setting* setting = setting_named(name)) {
        if (setting->set(o, value)) return true;
        why = "bad value " + quoted_text(value) + " for " + name + " (expected " +
              setting_expected(*setting) + ")";
        return false;
    }
    if (!binding_value_ok(name, value, check, why)) {
        why = name + ": " + why;
        return false;
    }
    // Replaces the whole list bound to this name; nothing is merged with the earlier keys or
    // buttons.
    o.bindings[name] = value;
    return true;
}
