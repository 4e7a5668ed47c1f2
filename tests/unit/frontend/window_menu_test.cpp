// The window's menu without a window: where its commands lead, how an option steps, and what a
// pressed key does to the bindings.
#include "frontend/sdl/window_menu.h"

#include <gtest/gtest.h>

namespace {
using C = MenuCommand;

MenuEffect run(WindowMenu& menu, const std::vector<C>& commands, const Options& o = {}) {
    MenuEffect last;
    for (C c : commands) last = menu.command(c, o);
    return last;
}

TEST(WindowMenu, CommandsLeadWhereTheRowsSay) {
    const struct {
        std::vector<C> commands;
        MenuEffect::Kind kind;
        MenuPage page;
    } cases[] = {
        {{C::CHOOSE}, MenuEffect::RESUME, MenuPage::MAIN},
        {{C::BACK}, MenuEffect::RESUME, MenuPage::MAIN},
        {{C::UP, C::CHOOSE}, MenuEffect::QUIT, MenuPage::MAIN},  // the cursor wraps
        {{C::DOWN, C::DOWN, C::DOWN, C::CHOOSE}, MenuEffect::HELP, MenuPage::MAIN},
        {{C::DOWN, C::CHOOSE}, MenuEffect::NONE, MenuPage::OPTIONS},
        {{C::DOWN, C::DOWN, C::CHOOSE, C::CHOOSE}, MenuEffect::NONE, MenuPage::CAPTURE},
        // Back from a page lands on its own row of the first page.
        {{C::DOWN, C::DOWN, C::CHOOSE, C::BACK, C::CHOOSE}, MenuEffect::NONE, MenuPage::KEYS},
        // While a key is awaited only Back counts.
        {{C::DOWN, C::DOWN, C::CHOOSE, C::CHOOSE, C::UP, C::CHOOSE},
         MenuEffect::NONE,
         MenuPage::CAPTURE},
    };
    for (const auto& c : cases) {
        WindowMenu menu;
        menu.open();
        EXPECT_EQ(run(menu, c.commands).kind, c.kind);
        EXPECT_EQ(menu.page(), c.page);
    }
}

TEST(WindowMenu, OptionsStepAndWrapAndAValueBetweenTheStepsGoesToTheNext) {
    const struct {
        int row;  // of the options page
        int volume;
        C command;
        std::string name, value;
    } cases[] = {
        {0, 100, C::LEFT, "scale", "4"},  // auto, wrapped backwards
        {0, 100, C::RIGHT, "scale", "1"},     {1, 100, C::CHOOSE, "fullscreen", "yes"},
        {2, 100, C::LEFT, "aspect", "fill"},  {3, 100, C::RIGHT, "volume", "0"},  // 100 wraps
        {3, 75, C::RIGHT, "volume", "80"},    {3, 75, C::LEFT, "volume", "70"},
        {5, 100, C::RIGHT, "language", "ja"},  // from auto (a window's none)
    };
    for (const auto& c : cases) {
        WindowMenu menu;
        menu.open();
        run(menu, {C::DOWN, C::CHOOSE});
        for (int i = 0; i < c.row; ++i) menu.command(C::DOWN, {});
        Options o;
        o.volume = c.volume;
        const MenuEffect e = menu.command(c.command, o);
        EXPECT_EQ(e.kind, MenuEffect::SETTING) << c.name;
        EXPECT_EQ(e.name, c.name);
        EXPECT_EQ(e.value, c.value) << c.name << " " << c.volume;
    }
}

TEST(WindowMenu, APressedKeyJoinsTheActionUnlessAnotherHasIt) {
    const struct {
        CaptureDevice device;
        std::string name;
        std::map<std::string, std::string> bindings;
        std::string set;  // the binding's new value; empty: nothing set
        std::optional<Action> clash;
    } cases[] = {
        {CaptureDevice::KEY, "S", {}, "Left, S", std::nullopt},
        {CaptureDevice::KEY, "f9", {}, "", Action::PAUSE},   // names in any case
        {CaptureDevice::KEY, "left", {}, "", std::nullopt},  // has it already
        {CaptureDevice::KEY, "F9", {{"key.pause", "P"}}, "Left, F9", std::nullopt},
        {CaptureDevice::KEY, "Q", {{"key.left", ""}}, "Q", std::nullopt},
        {CaptureDevice::PAD, "x", {}, "", Action::SPACE},
        {CaptureDevice::PAD, "leftshoulder", {}, "dpleft, leftshoulder", std::nullopt},
    };
    for (const auto& c : cases) {
        WindowMenu menu;
        menu.open();
        Options o;
        o.bindings = c.bindings;
        run(menu, {C::DOWN, C::DOWN, C::CHOOSE, C::CHOOSE}, o);  // Keys, the first row: left
        const MenuEffect e = menu.capture(c.device, c.name, o);
        EXPECT_EQ(e.kind, c.set.empty() ? MenuEffect::NONE : MenuEffect::SETTING) << c.name;
        if (!c.set.empty()) {
            EXPECT_EQ(e.name, c.device == CaptureDevice::KEY ? "key.left" : "pad.left");
            EXPECT_EQ(e.value, c.set);
        }
        EXPECT_EQ(menu.clash() ? std::optional(menu.clash()->other) : std::nullopt, c.clash)
            << c.name;
        EXPECT_EQ(menu.page(), MenuPage::KEYS);
    }
}

}  // namespace
