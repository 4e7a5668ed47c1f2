/*
 * Holds the table of the core's options and turns the frontend's answers into a CoreOptions. A
 * reported volume or language is checked against the same table, so a value added there is
 * accepted here without further change. Reading starts from the defaults of CoreOptions and
 * changes only what a recognised value names.
 */
#include "frontend/libretro/core_options.h"

#include <cstdlib>
#include <string>

#include "texts/language_table.h"

namespace {
// auto, then the code of every language.
std::vector<const char*> language_values() {
    std::vector<const char*> values = {"auto"};
    for (const LanguageRecord* record : languages()) values.push_back(record->code);
    return values;
}
}  // namespace

const std::vector<CoreOptionDef>& core_option_defs() {
    static const std::vector<CoreOptionDef> defs = {
        {"vorn_clock", &CoreTexts::clock, true, {"normal", "slow"}},
        {"vorn_pitch", &CoreTexts::pitch, true, {"settable", "fixed"}},
        {"vorn_language", &CoreTexts::language, true, language_values()},
        {"vorn_aspect", &CoreTexts::aspect, false, {"16:10", "4:3"}},
        {"vorn_volume",
         &CoreTexts::volume,
         false,
         {"100", "90", "80", "70", "60", "50", "40", "30", "20", "10", "0"}},
    };
    return defs;
}

CoreOptions core_options_read(
    const std::function<std::optional<std::string>(const char*)>& value_of) {
    CoreOptions o;
    // No value compares as false, so each switch then stays with the ordinary machine or with
    // 16:10.
    const auto is = [&](const char* key, const char* value) {
        const auto v = value_of(key);
        return v && *v == value;
    };
    o.slow_clock = is("vorn_clock", "slow");
    o.fixed_pitch = is("vorn_pitch", "fixed");
    o.aspect_4_3 = is("vorn_aspect", "4:3");
    const auto allowed = [&](const char* key, const std::string& value) {
        for (const CoreOptionDef& d : core_option_defs()) {
            if (std::string(d.key) != key) continue;
            for (const char* v : d.values) {
                if (value == v) return true;
            }
        }
        return false;
    };
    // Only a value listed in the table gets as far as atoi: "70" gives 70, while "75" or "loud"
    // leaves the default of 100.
    if (const auto v = value_of("vorn_volume"); v && allowed("vorn_volume", *v))
        o.volume = std::atoi(v->c_str());
    if (const auto v = value_of("vorn_language"); v && allowed("vorn_language", *v))
        o.language = *v;
    return o;
}
