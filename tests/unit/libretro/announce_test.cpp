// What the core tells RetroArch: every button of its one port by name in the run's language,
// its options with groups and help in English and the menu's language (or the old list), the
// quirks of its states; and options that apply at the next Restart.
#include <gtest/gtest.h>

#include <set>

#include "frontend/libretro/libretro_core.h"
#include "frontend/libretro/save_state.h"
#include "unit/libretro/retro_test_host.h"

namespace {

// Compares the collected ids as a set, so a missing button and a surplus one, such as L2, both
// fail. Of the texts, just Left's is compared word for word; the others need only not be empty.
TEST(Announce, EveryButtonOfTheOnePortIsNamedInTheRunsLanguage) {
    const std::set<unsigned> buttons = {
        RETRO_DEVICE_ID_JOYPAD_LEFT,  RETRO_DEVICE_ID_JOYPAD_RIGHT, RETRO_DEVICE_ID_JOYPAD_UP,
        RETRO_DEVICE_ID_JOYPAD_DOWN,  RETRO_DEVICE_ID_JOYPAD_A,     RETRO_DEVICE_ID_JOYPAD_B,
        RETRO_DEVICE_ID_JOYPAD_X,     RETRO_DEVICE_ID_JOYPAD_Y,     RETRO_DEVICE_ID_JOYPAD_START,
        RETRO_DEVICE_ID_JOYPAD_SELECT};
    const struct {
        const char* language;
        const char* left;
    } cases[] = {{"ja", "左へ"}, {"en", "Move left"}};
    for (const auto& c : cases) {
        RetroTestHost host;
        host.options["vorn_language"] = c.language;
        // The host loaded the game in its constructor, before the option was set; the reset begins
        // a run that reads it and sends the descriptors again. The host clears its list at each
        // announcement, so the loop below sees the last one alone.
        retro_reset();
        EXPECT_EQ(host.ports, 1u);
        std::set<unsigned> named;
        for (const auto& d : host.descriptors) {
            EXPECT_EQ(d.port, 0u);
            EXPECT_EQ(d.device, unsigned(RETRO_DEVICE_JOYPAD));
            EXPECT_FALSE(d.text.empty());
            named.insert(d.id);
            if (d.id == RETRO_DEVICE_ID_JOYPAD_LEFT) {
                EXPECT_EQ(d.text, c.left);
            }
        }
        EXPECT_EQ(named, buttons) << c.language;
    }
}

TEST(Announce, OptionsComeInGroupsWithHelpInEnglishAndTheMenusLanguageOrAsTheOldList) {
    RetroTestHost host;
    const auto check = [](const std::vector<RetroTestHost::OptionWords>& words) {
        ASSERT_EQ(words.size(), 5u);
        for (const auto& w : words) {
            EXPECT_FALSE(w.desc.empty()) << w.key;
            EXPECT_FALSE(w.info.empty()) << w.key;
            EXPECT_TRUE(w.category == "next_start" || w.category == "at_once") << w.key;
        }
    };
    check(host.options_english);
    check(host.options_local);  // RetroArch's language in the test host is Japanese
    EXPECT_EQ(host.options_english[0].desc, "Machine clock");
    EXPECT_NE(host.options_local[0].desc, host.options_english[0].desc);
    EXPECT_EQ(host.option_categories, (std::vector<std::string>{"next_start", "at_once"}));
    EXPECT_TRUE(host.variables.empty());

    // Below version 2 the test host refuses the grouped options, which leaves the core the old
    // list of variables. In that list one string holds the description, then "; ", then the values
    // divided by bars with the default first: 100 for the volume.
    host.options_version = 1;
    host.announce_again();
    ASSERT_EQ(host.variables.size(), 5u);
    EXPECT_NE(host.variables["vorn_volume"].find("; 100|90"), std::string::npos);
}

TEST(Announce, ARestartPlaysTheOptionsAsSetThenAndStatesDeclareNoQuirks) {
    RetroTestHost host;
    EXPECT_EQ(host.quirks, 0);
    host.run(10);
    // The changed flag stays unset here, so the restart has to read the options itself instead of
    // waiting to be told of a change.
    host.options["vorn_language"] = "en";  // changed in the menu, no frame run since
    retro_reset();
    EXPECT_EQ(libretro_core().session()->start().language, Language::EN);
    host.options["vorn_language"] = "ja";
    retro_reset();
    EXPECT_EQ(libretro_core().session()->start().language, Language::JA);
}

TEST(Announce, AStateForAnotherInstanceOfTheCoreHoldsNoPicture) {
    RetroTestHost host;
    host.run(200);
    // The host gives this value when the core asks what a state is for. The same run is saved
    // twice with only the context changed between, so the picture has to depend on the context.
    host.savestate_context = RETRO_SAVESTATE_CONTEXT_RUNAHEAD_SAME_BINARY;
    std::vector<uint8_t> bytes = host.save_state();
    SaveState state;
    std::string error;
    ASSERT_TRUE(save_state_read(bytes.data(), bytes.size(), state, error)) << error;
    EXPECT_EQ(state.picture, nullptr);
    host.savestate_context = RETRO_SAVESTATE_CONTEXT_NORMAL;
    bytes = host.save_state();
    ASSERT_TRUE(save_state_read(bytes.data(), bytes.size(), state, error)) << error;
    EXPECT_NE(state.picture, nullptr);
}

}  // namespace
