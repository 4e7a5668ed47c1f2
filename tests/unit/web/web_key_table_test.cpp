// The page's key table: the machine's keys and the window's pause and fullscreen switches from
// the bindings table, the gamepad's default buttons, and the page's own sound switches.
#include "frontend/web/web_key_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/common/bindings.h"
#include "frontend/web/web_keys.h"

namespace {

bool has(WebDevice device, const std::string& name, const std::string& action) {
    return std::any_of(web_bindings().begin(), web_bindings().end(), [&](const WebBinding& b) {
        return b.device == device && b.name == name && b.action == action;
    });
}

bool names_action(const std::string& action) {
    return std::any_of(web_bindings().begin(), web_bindings().end(),
                       [&](const WebBinding& b) { return b.action == action; });
}

}  // namespace

TEST(WebKeyTable, HoldsEveryMachineKeyAndTheSwitchesAPageHas) {
    for (const WebKey& key : web_keys()) {
        const auto row = std::find_if(action_table().begin(), action_table().end(),
                                      [&](const ActionRow& r) { return r.key == key.kind; });
        ASSERT_NE(row, action_table().end()) << key.name;
        EXPECT_TRUE(has(WebDevice::KEY, key.name, row->name)) << key.name;
    }
    EXPECT_TRUE(has(WebDevice::KEY, "ArrowUp", "up"));
    EXPECT_TRUE(has(WebDevice::KEY, "F9", "pause"));
    EXPECT_TRUE(has(WebDevice::KEY, "F11", "fullscreen"));
    EXPECT_TRUE(has(WebDevice::KEY, "F8", "mute"));
    // The browser keeps its screenshot key; replays are not played on the page.
    EXPECT_FALSE(names_action("screenshot"));
    EXPECT_FALSE(names_action("fast_forward"));
}

TEST(WebKeyTable, GamepadButtonsAreTheWindowsDefaults) {
    EXPECT_TRUE(has(WebDevice::PAD, "dpleft", "left"));
    EXPECT_TRUE(has(WebDevice::PAD, "a", "up"));
    EXPECT_TRUE(has(WebDevice::PAD, "back+start", "stop"));
    EXPECT_TRUE(has(WebDevice::PAD, "guide", "pause"));
}

TEST(WebKeyTable, TextHasOneTabSeparatedLinePerBinding) {
    const std::string text = web_bindings_text();
    EXPECT_EQ(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')),
              web_bindings().size());
    EXPECT_NE(text.find("key\tF9\tpause\n"), std::string::npos);
    EXPECT_NE(text.find("pad\tback+start\tstop\n"), std::string::npos);
}
