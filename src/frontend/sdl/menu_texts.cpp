/*
 * Picks the menu's words out of the language's record. Items are chosen by enum, options and
 * values by comparing their setting names with small tables. A name or value without words of its
 * own is shown as it stands.
 */
#include "frontend/sdl/menu_texts.h"

#include "frontend/sdl/overlay_texts.h"
#include "texts/language_table.h"

const MenuWords& menu_texts(Language language) {
    return overlay_texts(language).menu;
}

const char* menu_item_words(MenuItem item, Language language) {
    const MenuWords& w = menu_texts(language);
    switch (item) {
        case MenuItem::RESUME:
            return w.resume;
        case MenuItem::OPTIONS:
            return w.options;
        case MenuItem::KEYS:
            return w.keys;
        case MenuItem::HELP:
            return w.help;
        case MenuItem::QUIT:
            return w.quit;
    }
    return w.resume;
}

const char* menu_option_words(const std::string& name, Language language) {
    const MenuWords& w = menu_texts(language);
    const std::pair<const char*, const char*> names[] = {
        {"scale", w.scale},        {"fullscreen", w.fullscreen},
        {"aspect", w.aspect},      {"volume", w.volume},
        {"mute", w.mute},          {"language", w.language},
        {"hall.send", w.hall_send}};
    for (const auto& [setting, words] : names) {
        if (name == setting) return words;
    }
    // This points into the caller's string, so the result must not outlive `name`; the other
    // results come from the language's record.
    return name.c_str();
}

std::string menu_value_words(const std::string& name, const std::string& value, Language language) {
    const MenuWords& w = menu_texts(language);
    // Numbers get their unit here, "2" becoming "2x" and a volume of "50" becoming "50%". A scale
    // of "auto" goes on to the table.
    if (name == "scale" && value != "auto") return value + "x";
    if (name == "volume") return value + "%";
    // A language by its own name.
    if (const std::optional<Language> l = language_of_code(value)) return language_record(*l).name;
    const std::pair<const char*, const char*> values[] = {
        {"auto", w.value_auto},     {"yes", w.value_on},       {"no", w.value_off},
        {"square", w.value_square}, {"fill", w.value_fill},    {"never", w.value_never},
        {"ask", w.value_ask},       {"always", w.value_always}};
    for (const auto& [word, words] : values) {
        if (value == word) return words;
    }
    return value;
}
