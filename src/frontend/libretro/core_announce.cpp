/*
 * Tells the libretro frontend, through its environment callback, which options the core has and
 * what the pad's buttons do. Options go out in the richest form the frontend takes: version 2 with
 * categories and a second language, version 2 in one language, or the old variables. The
 * structures handed over are full of pointers, so the arrays and built strings behind them live in
 * static storage and outlast the call.
 */
#include "frontend/libretro/core_announce.h"

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "frontend/libretro/core_options.h"
#include "texts/language_table.h"

namespace {
// Category keys: a definition belongs to the category whose key it repeats.
const char* NEXT_START = "next_start";
const char* AT_ONCE = "at_once";

// The options in one language, kept for as long as RetroArch may read them.
struct OptionsV2 {
    std::vector<retro_core_option_v2_category> categories;
    std::vector<retro_core_option_v2_definition> definitions;
    // Points into the two vectors above, so it holds only while they are neither moved nor grown.
    retro_core_options_v2 options{};
};

void fill(OptionsV2& o, const CoreTexts& t) {
    o.categories = {{NEXT_START, t.next_start.label, t.next_start.info},
                    {AT_ONCE, t.at_once.label, t.at_once.info},
                    {nullptr, nullptr, nullptr}};
    for (const CoreOptionDef& d : core_option_defs()) {
        // Each option names its text by a pointer to member, so one option table serves every
        // language.
        const CoreOptionText& text = t.*d.text;
        retro_core_option_v2_definition def{};
        def.key = d.key;
        def.desc = text.label;
        def.info = text.info;
        def.category_key = d.next_start ? NEXT_START : AT_ONCE;
        // Stops one short of the array's size: def starts zeroed, and the last slot must stay null
        // to end the list.
        for (size_t i = 0; i < d.values.size() && i + 1 < RETRO_NUM_CORE_OPTION_VALUES_MAX; ++i) {
            // Only "auto" gets a translated label; with a null label the frontend shows the value
            // itself.
            const bool is_auto = std::strcmp(d.values[i], "auto") == 0;
            def.values[i] = {d.values[i], is_auto ? t.language_auto : nullptr};
        }
        // The first value is the default, so an option needs at least one value and their order
        // matters.
        def.default_value = d.values.front();
        o.definitions.push_back(def);
    }
    o.definitions.push_back({});
    // Taken after the last push_back, since growth would move the definitions.
    o.options = {o.categories.data(), o.definitions.data()};
}

// The old form packs label and values into one string, as in "Label; a|b|c", where the first value
// is the default. It has no room for categories or info texts.
void announce_variables(retro_environment_t env, const CoreTexts& t) {
    static std::vector<std::string> texts;
    static std::vector<retro_variable> vars;
    texts.clear();
    vars.clear();
    for (const CoreOptionDef& d : core_option_defs()) {
        std::string text = std::string((t.*d.text).label) + "; ";
        for (size_t i = 0; i < d.values.size(); ++i)
            text += (i ? "|" : "") + std::string(d.values[i]);
        texts.push_back(text);
    }
    // A second pass, because adding to texts may move the strings and leave earlier c_str()
    // pointers dangling.
    for (size_t i = 0; i < texts.size(); ++i)
        vars.push_back({core_option_defs()[i].key, texts[i].c_str()});
    vars.push_back({nullptr, nullptr});
    env(RETRO_ENVIRONMENT_SET_VARIABLES, vars.data());
}
}  // namespace

// The options' texts every frontend of version 2 takes first: libretro's own base language is
// English, and a menu in another language is given beside it.
constexpr Language OPTIONS_BASE = Language::EN;

void announce_options(retro_environment_t env, Language menu) {
    static OptionsV2 english, local;
    const CoreTexts& menu_texts = language_record(menu).core;
    unsigned version = 0;
    // A frontend that does not know the query, or reports less than 2, gets the old variables in
    // the menu's language alone.
    if (!env(RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION, &version) || version < 2) {
        announce_variables(env, menu_texts);
        return;
    }
    fill(english, language_record(OPTIONS_BASE).core);
    fill(local, menu_texts);
    // The local set is null when the menu is in the base language already, since it would only
    // repeat the first.
    retro_core_options_v2_intl intl{&english.options,
                                    menu == OPTIONS_BASE ? nullptr : &local.options};
    // Without support for two languages the frontend gets the menu's own; this is why local is
    // filled even when the menu is English.
    if (!env(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL, &intl))
        env(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2, &local.options);
}

// The button texts follow the run's language, which may differ from the menu's language used for
// the options.
void announce_controls(retro_environment_t env, Language run, const PadInput& pad) {
    static const retro_controller_description RETROPAD = {"RetroPad", RETRO_DEVICE_JOYPAD};
    static const retro_controller_info PORTS[] = {{&RETROPAD, 1}, {nullptr, 0}};
    env(RETRO_ENVIRONMENT_SET_CONTROLLER_INFO, const_cast<retro_controller_info*>(PORTS));
    const CoreButtonTexts& b = language_record(run).core.buttons;
    // Gives the text for an action of play, or null for one that gets no descriptor.
    const auto words = [&](Action action) -> const char* {
        switch (action) {
            case Action::LEFT:
                return b.left;
            case Action::RIGHT:
                return b.right;
            case Action::UP:
                return b.cycle;
            case Action::DOWN:
                return b.drop;
            case Action::SPACE:
                return b.space;
            case Action::BACKSPACE:
                return b.backspace;
            case Action::RETURN:
                return b.start;
            case Action::ESCAPE:
            case Action::STOP:
            case Action::PAUSE:
            case Action::SCREENSHOT:
            case Action::FULLSCREEN:
            case Action::FAST_FORWARD:
            case Action::HELP:
            case Action::MENU:
            case Action::MUTE:
            case Action::VOLUME_UP:
            case Action::VOLUME_DOWN:
                return nullptr;
        }
        // The switch has no default, so a compiler's switch warning can point out a new Action;
        // this return covers a value outside the enum.
        return nullptr;
    };
    static std::vector<retro_input_descriptor> descriptors;
    descriptors.clear();
    for (const PadInput::Chord& c : pad.chords()) {
        const char* text = words(c.action);
        // A descriptor names a single button, so chords of several are left out. The bit's
        // position is the button's id: a mask of 0x100 has one bit set and gives id 8.
        if (text == nullptr || std::popcount(c.buttons) != 1) continue;
        descriptors.push_back(
            {0, RETRO_DEVICE_JOYPAD, 0, unsigned(std::countr_zero(c.buttons)), text});
    }
    // Select is described on its own, apart from the chords.
    descriptors.push_back({0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_SELECT, b.select});
    // A null description ends the list.
    descriptors.push_back({0, 0, 0, 0, nullptr});
    env(RETRO_ENVIRONMENT_SET_INPUT_DESCRIPTORS, descriptors.data());
}

void announce_state_quirks(retro_environment_t env) {
    uint64_t quirks = 0;
    env(RETRO_ENVIRONMENT_SET_SERIALIZATION_QUIRKS, &quirks);
}
